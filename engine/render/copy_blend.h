// A quad's copy drawn straight into pixels the renderer owns (the software target's surface):
// the texels the stretch picks, modulated by the quad's colour and blended over what is there,
// by the same integer arithmetic the software renderer's own copy uses, so the pixels are the
// same; rows run as tight loops over bytes instead of the renderer's per-pixel blitter.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/quad_copy.h"

namespace eng {

// Rows of four bytes a pixel, pitch bytes apart: red, green, blue, alpha (the textures' layout
// and the headless target's), or with blue first (a window's surface; its last byte unused).
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    bool blueFirst = false;
    // Only pixels [x0, x1) x [y0, y1) are drawn; each shows what it shows in the whole copy.
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
    } clip;
};

enum class CopyBlend { Replace, Blend, Add };

// Which texel each pixel of a copy shows: pixel (x + i, y + j) shows texel (columns[i], rows[j]).
struct CopyPicks {
    int x = 0, y = 0;
    std::span<const int> columns, rows;
};

class CopyBlender {
public:
    // The picked texels with their colour times rgba's, over the target's pixels as blend says.
    // The picks lie on the target and inside from.
    void copy(const PixelTarget& to, const TexelView& from, const CopyPicks& picks,
              const std::uint8_t rgba[4], CopyBlend blend);

private:
    // One texel row as picked and modulated, and per byte what multiplies it and what of the
    // target's byte stays under it.
    std::vector<std::uint32_t> source_, times_, keep_;
    std::vector<std::uint8_t> by_;  // the colour and alpha, repeated over a row
};

}  // namespace eng
