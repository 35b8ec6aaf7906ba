// The draw list's order: the radix order of the keys must be exactly the stable order of
// (depth, layer, order, sequence), whatever the signs, and whichever bytes the keys share.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

#include "engine/render/key_order.h"

namespace {

struct Key {
    float depth;
    int layer, order;
    std::uint64_t sequence;
};

// Entry i of the result is the index in keys of the item that comes i-th. The reference comes from
// a comparison sort, so it shares no method with a radix sort.
std::vector<std::uint32_t> expected(const std::vector<Key>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    // Starting from 0, 1, 2 and so on, the stable sort leaves wholly equal keys in the order they
    // were added.
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Key &x = keys[a], &y = keys[b];
        // The first field that differs decides. As floats -0 and 0 are equal, so depth 0 with
        // layer 0 comes before depth -0 with layer 1, though the bits of the two zeros differ.
        return std::tie(x.depth, x.layer, x.order, x.sequence) <
               std::tie(y.depth, y.layer, y.order, y.sequence);
    });
    return order;
}

TEST(KeyOrder, MatchesTheStableOrderOfTheWholeKey) {
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    struct Case {
        const char* what;
        int n;
        bool risingSequence;
        std::function<Key(int)> key;
    } cases[] = {
        {"a board: orders in the low byte", 450, true,
         [&](int i) {
             return Key{0, 0, pick(0, 29), std::uint64_t(i)};
         }},
        {"negative orders and layers", 300, true,
         [&](int i) {
             // Orders up to 70000 either way need more than 16 bits, so the higher bytes count
             // too.
             return Key{0, pick(-3, 3), pick(-70000, 70000), std::uint64_t(i)};
         }},
        {"camera depths of both signs, zero both ways", 200, true,
         [&](int i) {
             const float depths[] = {-2.5f, -0.f, 0.f, 1.f, 100.f};
             return Key{depths[pick(0, 4)], pick(0, 1), pick(0, 3), std::uint64_t(i)};
         }},
        {"sequences out of order and past 32 bits", 300, false,
         [&](int) {
             // Only 3 * 40 = 120 different keys are possible for 300 items, so some are wholly
             // equal and must keep the order they were added in.
             return Key{0, 0, pick(0, 2),
                        (std::uint64_t(pick(0, 3)) << 32) + std::uint64_t(pick(0, 9))};
         }},
        {"all alike", 50, true,
         [&](int i) {
             return Key{1, 2, 3, std::uint64_t(i)};
         }},
        {"one", 1, true,
         [&](int) {
             return Key{0, 0, 0, 0};
         }},
        {"none", 0, true,
         [&](int) {
             return Key{0, 0, 0, 0};
         }},
    };
    eng::KeyOrder sorter;  // one sorter for every case: what one sort leaves must not matter
    for (auto& c : cases) {
        std::vector<Key> keys;
        sorter.clear();
        for (int i = 0; i < c.n; ++i) {
            // The list and the sorter get the keys in the same order, because both results are
            // indices into it.
            keys.push_back(c.key(i));
            sorter.add(keys.back().depth, keys.back().layer, keys.back().order,
                       keys.back().sequence);
        }
        EXPECT_EQ(sorter.sort(), expected(keys)) << c.what;
    }
}

}  // namespace
