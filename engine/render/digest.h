// A 64-bit digest of plain values (FNV-1a over bytes, a multiply-mix over words): short keys,
// no allocation.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

struct Digest {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        word(s.size());
    }
    // A whole word at a time (a stamp hashes hundreds of them a frame).
    void word(std::uint64_t v) {
        h = (h ^ v) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 32;
    }
    void real(float f) { word(std::bit_cast<std::uint32_t>(f)); }
    void pointer(const void* p) { word(reinterpret_cast<std::uintptr_t>(p)); }
    void vec(Vec2 v) { real(v.x), real(v.y); }
    void color(Color c) { real(c.r), real(c.g), real(c.b), real(c.a); }
    void rect(const Rect& r) { real(r.x), real(r.y), real(r.width), real(r.height); }
    // Never 0: a stamp of 0 means "unknown".
    std::uint64_t value() const { return h | 1; }
};

}  // namespace eng
