// Draw item positions ordered by (camera depth, layer, order, sequence), in time linear in
// the items: a stable radix sort over the keys' bytes that skips every byte all keys share, so
// a board of cards sorting on a handful of orders costs a pass or two, not n log n compares.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class KeyOrder {
public:
    void clear();
    void add(float depth, int layer, int order, std::uint64_t sequence);
    // Positions in key order; equal keys in the order added. The buffers are kept, so a
    // sort allocates nothing once they have grown to the items.
    const std::vector<std::uint32_t>& sort();

private:
    static constexpr std::size_t kWords = 5;  // depth, layer, order, sequence high, low
    std::vector<std::array<std::uint32_t, kWords>> keys_;
    std::vector<std::uint32_t> order_, spare_;
    bool sequenceRises_ = true;
};

}  // namespace eng
