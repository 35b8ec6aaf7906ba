// Two triangles that SDL's software rasteriser fills as an axis-aligned rectangle, with a
// texture mapping neither rotated nor flipped and one colour, can be drawn as one copy of the
// texture (or one filled rectangle) instead: the same pixels for a fraction of the cost.
#pragma once

#include <cstdint>
#include <vector>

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

// The quads the triangles of a quad (quadCopy's kind) bigger than maxSpan either way are cut
// into for the filler, halved at their midpoints until each fits: six vertices each, the same
// diagonal, the same vertex values.
void cutQuad(const Vertex* six, float maxSpan, std::vector<Vertex>& out);

// Texels as the software renderer holds them: RGBA rows, pitch bytes apart.
struct TexelView {
    const std::uint8_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
    std::uint32_t at(int x, int y) const;
};

// One axis of a quad drawn as a copy: the target pixels it covers on the target and the texels
// the stretch spreads over them, with, per pixel, the texel the triangle filler picks and the
// one the stretch picks.
struct CopyAxis {
    int dst = 0, pixels = 0;
    int src = 0, span = 0;
    std::vector<int> filler, stretch;
};

// An axis of a quad over target pixels [p0, p1) sampling texels first .. first + span (the
// filler's reach), cut to the target's [0, limit). False when nothing of it is on the target.
bool copyAxis(int p0, int p1, int first, int span, int limit, CopyAxis& out);

// Whether every pixel of the copy shows the texel the filler shows there: picks that differ
// count only when texels are known and the two picked texels are equal.
bool copyShowsFillerTexels(const CopyAxis& x, const CopyAxis& y, const TexelView* texels);

// What the texels of a copy's source hold: every one opaque, every one the same.
struct SourceTexels {
    bool opaque = false, uniform = false;
    std::uint32_t texel = 0;  // the first one
};
SourceTexels sourceTexels(const TexelView& texels, const CopyAxis& x, const CopyAxis& y);

// Whether a triangle leaves every pixel as it was: none of its pixel centres on the target, or
// its colour's alpha zero at each corner (alphas as bytes, blending or adding).
bool unseenTriangle(const Vertex* three, float width, float height, const std::uint8_t alpha[3]);

}  // namespace eng
