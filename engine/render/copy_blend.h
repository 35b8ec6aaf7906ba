// A quad's copy drawn straight into pixels the renderer owns (the software target's surface):
// the texels the stretch picks, modulated by the quad's colour and blended over what is there,
// by the same integer arithmetic the software renderer's own copy uses, so the pixels are the
// same; rows run as tight loops over bytes instead of the renderer's per-pixel blitter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/quad_copy.h"

namespace eng {

// RGBA rows, alpha last, pitch bytes apart (the target's and the textures' layout).
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
};

enum class CopyBlend { Replace, Blend, Add };

class CopyBlender {
public:
    // Pixel (x.dst + i, y.dst + j) gets texel (x.stretch[i], y.stretch[j]) with its colour
    // times rgba's, over the target's pixel as blend says. The axes lie on the target and
    // pick texels inside from.
    void copy(const PixelTarget& to, const TexelView& from, const CopyAxis& x, const CopyAxis& y,
              const std::uint8_t rgba[4], CopyBlend blend);

private:
    // One source row ready to lay over a target row: the modulated (for blending, also
    // alpha-multiplied) bytes, and per byte what keeps of the target's byte under it.
    std::vector<std::uint8_t> source_, keep_;
    std::vector<std::uint8_t> by_;  // the colour and alpha, repeated over a row
};

}  // namespace eng
