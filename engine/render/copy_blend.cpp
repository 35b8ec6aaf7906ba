#include "engine/render/copy_blend.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace eng {

namespace {

static_assert(std::endian::native == std::endian::little, "a pixel's alpha byte read as its top");

// x / 255 exactly for x up to 255 * 255, in a form that vectorises on 16-bit lanes.
inline std::uint16_t div255(unsigned x) {
    return static_cast<std::uint16_t>((x + 1 + (x >> 8)) >> 8);
}

// The row's texels as picked, one pixel per four bytes.
void gatherRow(const std::uint8_t* texels, const int* picks, int n, std::uint8_t* out) {
    if (picks[n - 1] - picks[0] == n - 1) {  // rising picks: one texel a pixel
        std::memcpy(out, texels + static_cast<std::ptrdiff_t>(picks[0]) * 4,
                    static_cast<std::size_t>(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i)
        std::memcpy(out + i * 4, texels + static_cast<std::ptrdiff_t>(picks[i]) * 4, 4);
}

// Red and blue exchanged in each pixel of a row, for a target that holds blue first.
void swapRedBlue(std::uint8_t* s, int n) {
    for (int i = 0; i < n; ++i) std::swap(s[i * 4], s[i * 4 + 2]);
}

void modulateRow(std::uint8_t* __restrict s, const std::uint8_t* __restrict by, int bytes) {
    for (int k = 0; k < bytes; ++k) s[k] = static_cast<std::uint8_t>(div255(s[k] * by[k]));
}

// Per byte of the row: what the texel's byte is multiplied by (its pixel's alpha for colours;
// for the alpha byte 255 when blending, which keeps it, 0 when adding, which leaves the target's
// alpha as it was), and what of the target's byte stays under it.
void alphaRows(const std::uint32_t* __restrict s, int n, bool add, std::uint32_t* __restrict times,
               std::uint32_t* __restrict keep) {
    const std::uint32_t alphaByte = add ? 0 : 0xff000000u;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = s[i] >> 24;
        times[i] = (a | a << 8 | a << 16) | alphaByte;
        const std::uint32_t k = 255 - a;
        keep[i] = k | k << 8 | k << 16 | k << 24;
    }
}

// Texels multiplied by their alpha over what stays of the target (the alpha byte by the same
// rule as the colours).
void blendRow(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
              const std::uint8_t* __restrict times, const std::uint8_t* __restrict keep,
              int bytes) {
    for (int k = 0; k < bytes; ++k)
        d[k] = static_cast<std::uint8_t>(div255(s[k] * times[k]) + div255(keep[k] * d[k]));
}

void addRow(std::uint8_t* __restrict d, const std::uint8_t* __restrict s,
            const std::uint8_t* __restrict times, int bytes) {
    for (int k = 0; k < bytes; ++k) {
        const unsigned v = div255(s[k] * times[k]) + unsigned{d[k]};
        d[k] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
}

}  // namespace

void CopyBlender::copy(const PixelTarget& to, const TexelView& from, const CopyPicks& whole,
                       const std::uint8_t rgba[4], CopyBlend blend) {
    // Cut to the clip by the picks themselves, so a clipped pixel shows the unclipped texel.
    const int columns = static_cast<int>(whole.columns.size());
    const int rowCount = static_cast<int>(whole.rows.size());
    const int i0 = std::max(0, to.clip.x0 - whole.x), i1 = std::min(columns, to.clip.x1 - whole.x);
    const int j0 = std::max(0, to.clip.y0 - whole.y), j1 = std::min(rowCount, to.clip.y1 - whole.y);
    if (i1 <= i0 || j1 <= j0) return;
    const CopyPicks picks{
        whole.x + i0, whole.y + j0,
        whole.columns.subspan(static_cast<std::size_t>(i0), static_cast<std::size_t>(i1 - i0)),
        whole.rows.subspan(static_cast<std::size_t>(j0), static_cast<std::size_t>(j1 - j0))};
    const int n = static_cast<int>(picks.columns.size()), bytes = n * 4;
    if (n <= 0 || picks.rows.empty()) return;
    const auto count = static_cast<std::size_t>(n);
    source_.resize(count);
    times_.resize(count);
    keep_.resize(count);
    auto* source = reinterpret_cast<std::uint8_t*>(source_.data());
    const auto* times = reinterpret_cast<const std::uint8_t*>(times_.data());
    const auto* keep = reinterpret_cast<const std::uint8_t*>(keep_.data());
    // Times 255 changes no byte: an unmodulated copy skips the step.
    const bool modulated = rgba[0] != 255 || rgba[1] != 255 || rgba[2] != 255 || rgba[3] != 255;
    if (modulated) {
        by_.resize(static_cast<std::size_t>(bytes));
        const int red = to.blueFirst ? 2 : 0, blue = 2 - red;
        const std::uint8_t order[4] = {rgba[red], rgba[1], rgba[blue], rgba[3]};
        for (int k = 0; k < bytes; ++k) by_[static_cast<std::size_t>(k)] = order[k % 4];
    }
    int prepared = -1;  // the texel row source_ holds
    for (std::size_t j = 0; j < picks.rows.size(); ++j) {
        const int row = picks.rows[j];
        if (row != prepared) {
            gatherRow(from.pixels + static_cast<std::ptrdiff_t>(row) * from.pitch,
                      picks.columns.data(), n, source);
            if (to.blueFirst) swapRedBlue(source, n);
            if (modulated) modulateRow(source, by_.data(), bytes);
            if (blend != CopyBlend::Replace)
                alphaRows(source_.data(), n, blend == CopyBlend::Add, times_.data(), keep_.data());
            prepared = row;
        }
        std::uint8_t* d =
            to.pixels + (picks.y + static_cast<std::ptrdiff_t>(j)) * to.pitch + picks.x * 4;
        switch (blend) {
            case CopyBlend::Replace:
                std::memcpy(d, source, static_cast<std::size_t>(bytes));
                break;
            case CopyBlend::Blend:
                blendRow(d, source, times, keep, bytes);
                break;
            case CopyBlend::Add:
                addRow(d, source, times, bytes);
                break;
        }
    }
}

}  // namespace eng
