// Two triangles that SDL's software rasteriser fills as an axis-aligned rectangle, with a
// texture mapping neither rotated nor flipped and one colour, can be drawn as one copy of the
// texture (or one filled rectangle) instead: the same pixels for a fraction of the cost.
#pragma once

#include "engine/render/geometry.h"

namespace eng {

struct QuadCopy {
    // Target pixels, y down, as the rasteriser snaps them: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 uvMin, uvMax;  // uv at the top-left and the bottom-right corner
    Color color;
};

// v: six vertices (two triangles) in y-up target pixels moved by offset; height: the target's.
// Only the triangulation whose diagonal runs from the bottom-left to the top-right corner
// qualifies: the rasteriser fills the other one with different edges.
bool quadCopy(const Vertex* v, float height, Vec2 offset, QuadCopy& out);

// The source rectangle that a nearest-texel stretch of it onto the quad's pixels samples the
// same texels as the triangle rasteriser, which spans one texel less than the uv range covers.
// False when that rectangle leaves the texture.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
};
bool copySource(const QuadCopy& q, int textureWidth, int textureHeight, TexelRect& out);

// Whether SDL's nearest stretch of span texels onto pixels (16.16 steps from the middle of the
// first pixel) picks, pixel by pixel, the texel the triangle filler picks: it rounds down where
// a pixel centre falls exactly on (or just past) a texel boundary.
bool stretchMatchesFiller(int span, int pixels);

}  // namespace eng
