#include "engine/render/copy_blend.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// x / 255 exactly for x up to 255 * 255, in a form that vectorises on 16-bit lanes.
inline std::uint16_t div255(unsigned x) {
    return static_cast<std::uint16_t>((x + 1 + (x >> 8)) >> 8);
}

// The row's texels as picked, one pixel per four bytes.
void gatherRow(const std::uint8_t* texels, const int* picks, int n, std::uint8_t* out) {
    if (n > 0 && picks[n - 1] - picks[0] == n - 1) {  // one texel a pixel
        std::memcpy(out, texels + static_cast<std::ptrdiff_t>(picks[0]) * 4,
                    static_cast<std::size_t>(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i)
        std::memcpy(out + i * 4, texels + static_cast<std::ptrdiff_t>(picks[i]) * 4, 4);
}

void modulateRow(std::uint8_t* __restrict s, const std::uint8_t* __restrict by, int bytes) {
    for (int k = 0; k < bytes; ++k) s[k] = static_cast<std::uint8_t>(div255(s[k] * by[k]));
}

// Colours multiplied by their alpha, and what of the target's bytes each pixel keeps (the alpha
// byte blends by the same rule as the colours).
void premultiplyRow(std::uint8_t* __restrict s, std::uint8_t* __restrict keep, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint8_t* p = s + i * 4;
        const unsigned a = p[3];
        p[0] = static_cast<std::uint8_t>(div255(p[0] * a));
        p[1] = static_cast<std::uint8_t>(div255(p[1] * a));
        p[2] = static_cast<std::uint8_t>(div255(p[2] * a));
        std::uint8_t* q = keep + i * 4;
        q[0] = q[1] = q[2] = q[3] = static_cast<std::uint8_t>(255 - a);
    }
}

// Adding leaves the target's alpha as it was.
void premultiplyForAdd(std::uint8_t* s, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint8_t* p = s + i * 4;
        const unsigned a = p[3];
        p[0] = static_cast<std::uint8_t>(div255(p[0] * a));
        p[1] = static_cast<std::uint8_t>(div255(p[1] * a));
        p[2] = static_cast<std::uint8_t>(div255(p[2] * a));
        p[3] = 0;
    }
}

void blendRow(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
              const std::uint8_t* __restrict keep, int bytes) {
    for (int k = 0; k < bytes; ++k) d[k] = static_cast<std::uint8_t>(s[k] + div255(keep[k] * d[k]));
}

void addRow(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        const unsigned v = unsigned{s[k]} + d[k];
        d[k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
}

}  // namespace

void CopyBlender::copy(const PixelTarget& to, const TexelView& from, const CopyAxis& x,
                       const CopyAxis& y, const std::uint8_t rgba[4], CopyBlend blend) {
    const int n = x.pixels, bytes = n * 4;
    if (n <= 0 || y.pixels <= 0) return;
    source_.resize(static_cast<std::size_t>(bytes));
    keep_.resize(static_cast<std::size_t>(bytes));
    // Times 255 changes no byte: an unmodulated copy skips the step.
    const bool modulated = rgba[0] != 255 || rgba[1] != 255 || rgba[2] != 255 || rgba[3] != 255;
    if (modulated) {
        by_.resize(static_cast<std::size_t>(bytes));
        for (int k = 0; k < bytes; ++k) by_[static_cast<std::size_t>(k)] = rgba[k % 4];
    }
    int prepared = -1;  // the texel row source_ holds
    for (int j = 0; j < y.pixels; ++j) {
        const int row = y.stretch[static_cast<std::size_t>(j)];
        if (row != prepared) {
            gatherRow(from.pixels + static_cast<std::ptrdiff_t>(row) * from.pitch, x.stretch.data(),
                      n, source_.data());
            if (modulated) modulateRow(source_.data(), by_.data(), bytes);
            if (blend == CopyBlend::Blend) premultiplyRow(source_.data(), keep_.data(), n);
            if (blend == CopyBlend::Add) premultiplyForAdd(source_.data(), n);
            prepared = row;
        }
        std::uint8_t* d = to.pixels + static_cast<std::ptrdiff_t>(y.dst + j) * to.pitch + x.dst * 4;
        switch (blend) {
            case CopyBlend::Replace:
                std::memcpy(d, source_.data(), static_cast<std::size_t>(bytes));
                break;
            case CopyBlend::Blend:
                blendRow(d, source_.data(), keep_.data(), bytes);
                break;
            case CopyBlend::Add:
                addRow(d, source_.data(), bytes);
                break;
        }
    }
}

}  // namespace eng
