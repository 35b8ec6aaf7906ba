// Screen-space triangles and the polygon clipping that masks, fills and hole effects are made of.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

// One vertex as the renderer draws it: screen pixels with the origin at the bottom-left.
struct Vertex {
    Vec2 pos;
    Color color;
    Vec2 uv;  // texture coordinates, v down from the top row
    // The outline effect: the glyph's own uv rectangle (min u, min v, max u, max v; empty when
    // max <= min) outside which it samples nothing, and whether the vertex is a shadow copy.
    Vec4 uvBounds{};
    bool shadow = false;
};

// A convex polygon in screen pixels, counter-clockwise or clockwise.
using Convex = std::vector<Vec2>;

// Working storage a caller keeps from clip to clip, so clipping allocates nothing once it has
// grown to the shapes at hand.
struct ClipBuffers {
    std::vector<Vertex> poly, piece, scratch;
    std::vector<Vec2> normals;
};

// Triangles (3 vertices each) clipped to the inside of a convex polygon; attributes interpolate.
void clipInside(const std::vector<Vertex>& triangles, const Convex& shape,
                std::vector<Vertex>& out);
void clipInside(const std::vector<Vertex>& triangles, const Convex& shape, std::vector<Vertex>& out,
                ClipBuffers& buffers);
// Triangles minus the inside of a convex polygon (what a reverse mask and a hole leave).
void clipOutside(const std::vector<Vertex>& triangles, const Convex& shape,
                 std::vector<Vertex>& out);
void clipOutside(const std::vector<Vertex>& triangles, const Convex& shape,
                 std::vector<Vertex>& out, ClipBuffers& buffers);
// Triangles cut to where their uv lies inside each triangle's own uvBounds (triangles without
// bounds pass whole): what keeps a widened glyph quad from showing its atlas neighbours.
void clipToUvBounds(const std::vector<Vertex>& triangles, std::vector<Vertex>& out);
void clipToUvBounds(const std::vector<Vertex>& triangles, std::vector<Vertex>& out,
                    ClipBuffers& buffers);
// Keeps the side of the line through a and b where dot(p - a, normal) >= 0.
void clipHalfPlane(const std::vector<Vertex>& triangles, Vec2 a, Vec2 normal,
                   std::vector<Vertex>& out);

// A convex polygon approximating a circle, or a rounded rectangle (radius 0: sharp corners).
Convex circleShape(Vec2 center, float radius, int segments = 48);
Convex roundedRectShape(Vec2 center, Vec2 halfSize, float radius, int cornerSegments = 8);

bool pointInConvex(Vec2 p, const Convex& shape);
// The overlap of two convex polygons (empty when they do not overlap).
Convex intersectConvex(const Convex& a, const Convex& b);
// Signed area of triangles' total, for tests and culling.
float triangleArea(const std::vector<Vertex>& triangles);

// The 9-slice grid of a sprite drawn over a rectangle: 4 x and 4 y positions plus uvs.
struct Slices {
    float x[4], y[4];  // rect positions, bottom to top
    float u[4], v[4];  // texture coordinates (v from the top)
};
// rect: target (bottom-left min); border: left, bottom, right, top in target units;
// uv: sprite region uvMin (left, top) .. uvMax; uvBorder: the same borders in uv units.
Slices makeSlices(const Rect& rect, Vec4 border, Vec2 uvMin, Vec2 uvMax, Vec4 uvBorder);
// Appends quad (a b c d counter-clockwise from bottom-left) as two triangles.
void addQuad(std::vector<Vertex>& out, const Vertex& bl, const Vertex& br, const Vertex& tr,
             const Vertex& tl);

}  // namespace eng
