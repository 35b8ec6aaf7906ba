#include "engine/render/key_order.h"

#include <bit>
#include <numeric>
#include <utility>

namespace eng {

namespace {

// Unsigned words that compare as the numbers do.
std::uint32_t orderedFloat(float f) {
    if (f == 0) f = 0;  // -0 sorts with +0
    const auto u = std::bit_cast<std::uint32_t>(f);
    return (u & 0x80000000u) ? ~u : u | 0x80000000u;
}

std::uint32_t orderedInt(int i) {
    return static_cast<std::uint32_t>(i) ^ 0x80000000u;
}

}  // namespace

void KeyOrder::clear() {
    keys_.clear();
    sequenceRises_ = true;
}

void KeyOrder::add(float depth, int layer, int order, std::uint64_t sequence) {
    if (!keys_.empty()) {
        const auto& last = keys_.back();
        const std::uint64_t before = std::uint64_t{last[3]} << 32 | last[4];
        sequenceRises_ = sequenceRises_ && before < sequence;
    }
    keys_.push_back({orderedFloat(depth), orderedInt(layer), orderedInt(order),
                     static_cast<std::uint32_t>(sequence >> 32),
                     static_cast<std::uint32_t>(sequence)});
}

const std::vector<std::uint32_t>& KeyOrder::sort() {
    const std::size_t n = keys_.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    if (n < 2) return order_;
    // Added in sequence order (as sources add), the stable sort of the first three words
    // already leaves equal ones by sequence.
    const std::size_t words = sequenceRises_ ? 3 : kWords;
    spare_.resize(n);
    // Only the bytes some keys differ in are sorted on (a board's keys differ in the order's
    // low byte alone), one counting pass and one scatter each.
    std::array<std::uint32_t, kWords> differs{};
    const auto& first = keys_[0];
    for (const auto& k : keys_)
        for (std::size_t w = 0; w < words; ++w) differs[w] |= k[w] ^ first[w];
    std::array<std::uint32_t, 256> count;
    for (std::size_t w = words; w-- > 0;)
        for (int shift = 0; shift < 32; shift += 8) {
            if ((differs[w] >> shift & 0xffu) == 0) continue;
            count.fill(0);
            for (const auto& k : keys_) ++count[k[w] >> shift & 0xffu];
            std::uint32_t at = 0;
            for (auto& c : count) at += std::exchange(c, at);
            for (std::uint32_t i : order_) spare_[count[keys_[i][w] >> shift & 0xffu]++] = i;
            order_.swap(spare_);
        }
    return order_;
}

}  // namespace eng
