/*
 * Cuts triangle lists against lines, convex polygons and uv rectangles, and builds the shapes and
 * quads used with them. Each clip takes one triangle at a time as a small polygon, trims it by
 * successive half-spaces, and fans what is left back into triangles. The clips append to their
 * output without clearing it, so the output must be a different vector from the input. Shapes may
 * wind either way, because the sign of their area turns the edge normals inward. Overloads without
 * buffers make temporary ones and forward to the others.
 */
#include "engine/render/geometry.h"

#include <cmath>

namespace eng {

namespace {

// Bounds and the shadow mark belong to the whole triangle: they are copied, not blended.
Vertex mix(const Vertex& a, const Vertex& b, float t) {
    return {a.pos + (b.pos - a.pos) * t, Color::lerp(a.color, b.color, t), a.uv + (b.uv - a.uv) * t,
            a.uvBounds, a.shadow};
}

// Sutherland-Hodgman against one half-space of a linear function; poly keeps where d >= 0.
template <class D>
void clipBy(std::vector<Vertex>& poly, D d, std::vector<Vertex>& scratch) {
    // Each edge p to q adds p when it is kept, then the crossing point when the ends lie on
    // different sides. That preserves the winding, and an empty polygon stays empty.
    scratch.clear();
    const std::size_t count = poly.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& p = poly[i];
        const Vertex& q = poly[(i + 1) % count];
        float dp = d(p), dq = d(q);
        if (dp >= 0) scratch.push_back(p);
        // The divisor cannot be 0, as one distance is negative and the other is not. With dp = 3
        // and dq = -1 the cut lies at t = 0.75, three quarters of the way to q.
        if ((dp >= 0) != (dq >= 0)) scratch.push_back(mix(p, q, dp / (dp - dq)));
    }
    // Swapping hands over the result without copying and leaves the old storage for the next cut.
    poly.swap(scratch);
}

// Against one half-plane; poly is replaced by the kept part.
void clipPoly(std::vector<Vertex>& poly, Vec2 a, Vec2 n, std::vector<Vertex>& scratch) {
    clipBy(
        poly, [&](const Vertex& v) { return Vec2::dot(v.pos - a, n); }, scratch);
}

// Relies on poly being convex: a quad gives triangles 0 1 2 and 0 2 3. Fewer than three points
// give nothing, so callers need no test for a triangle that was cut away.
void emitFan(const std::vector<Vertex>& poly, std::vector<Vertex>& out) {
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(poly[0]);
        out.push_back(poly[i]);
        out.push_back(poly[i + 1]);
    }
}

// Shoelace sum, positive for counter-clockwise with y up. Callers here need its sign, or its size
// to spot a collapsed shape, so it is not halved.
float twiceArea(const Convex& shape) {
    float area = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        Vec2 p = shape[i], q = shape[(i + 1) % shape.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area;
}

// Inward normal of edge i of a convex polygon whose winding gives sign s.
Vec2 inwardNormal(const Convex& shape, std::size_t i, float s) {
    // Turning the edge a quarter left points inward for counter-clockwise winding; s flips it for
    // clockwise. The length is not normalised: a cut uses the sign and the ratio of distances,
    // where it cancels out.
    Vec2 e = shape[(i + 1) % shape.size()] - shape[i];
    return Vec2{-e.y, e.x} * s;
}

// Inward normals of a convex polygon's edges, whatever its winding.
void inwardNormals(const Convex& shape, std::vector<Vec2>& normals) {
    const float s = twiceArea(shape) >= 0 ? 1.f : -1.f;
    normals.clear();
    for (std::size_t i = 0; i < shape.size(); ++i) normals.push_back(inwardNormal(shape, i, s));
}

}  // namespace

void clipHalfPlane(const std::vector<Vertex>& triangles, Vec2 a, Vec2 normal,
                   std::vector<Vertex>& out) {
    std::vector<Vertex> poly, scratch;
    // An incomplete triangle at the end of the list is ignored, here and in the other clips.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        poly.assign(triangles.begin() + t, triangles.begin() + t + 3);
        clipPoly(poly, a, normal, scratch);
        emitFan(poly, out);
    }
}

void clipToUvBounds(const std::vector<Vertex>& triangles, std::vector<Vertex>& out) {
    ClipBuffers buffers;
    clipToUvBounds(triangles, out, buffers);
}

void clipToUvBounds(const std::vector<Vertex>& triangles, std::vector<Vertex>& out,
                    ClipBuffers& buffers) {
    std::vector<Vertex>& poly = buffers.poly;
    std::vector<Vertex>& scratch = buffers.scratch;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        // The first vertex speaks for the whole triangle, so all three must carry the same bounds.
        // They are copied out because poly is rewritten by each cut.
        const Vec4 b = triangles[t].uvBounds;
        if (b.z <= b.x || b.w <= b.y) {
            out.insert(out.end(), triangles.begin() + static_cast<std::ptrdiff_t>(t),
                       triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
            continue;
        }
        poly.assign(triangles.begin() + static_cast<std::ptrdiff_t>(t),
                    triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
        // Four cuts, for min u, max u, min v and max v. Positions and colours are interpolated
        // along with uv, so the glyph is trimmed in place rather than stretched.
        clipBy(
            poly, [&](const Vertex& v) { return v.uv.x - b.x; }, scratch);
        clipBy(
            poly, [&](const Vertex& v) { return b.z - v.uv.x; }, scratch);
        clipBy(
            poly, [&](const Vertex& v) { return v.uv.y - b.y; }, scratch);
        clipBy(
            poly, [&](const Vertex& v) { return b.w - v.uv.y; }, scratch);
        emitFan(poly, out);
    }
}

void clipInside(const std::vector<Vertex>& triangles, const Convex& shape,
                std::vector<Vertex>& out) {
    ClipBuffers buffers;
    clipInside(triangles, shape, out, buffers);
}

void clipInside(const std::vector<Vertex>& triangles, const Convex& shape, std::vector<Vertex>& out,
                ClipBuffers& buffers) {
    // Fewer than three points enclose nothing, so nothing is added; clipOutside answers the same
    // case by passing the triangles whole.
    if (shape.size() < 3) return;
    auto& normals = buffers.normals;
    inwardNormals(shape, normals);
    auto &poly = buffers.poly, &scratch = buffers.scratch;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        poly.assign(triangles.begin() + t, triangles.begin() + t + 3);
        // Stops as soon as the polygon is used up, since later edges cannot bring anything back.
        for (std::size_t e = 0; e < shape.size() && poly.size() >= 3; ++e)
            clipPoly(poly, shape[e], normals[e], scratch);
        emitFan(poly, out);
    }
}

void clipOutside(const std::vector<Vertex>& triangles, const Convex& shape,
                 std::vector<Vertex>& out) {
    ClipBuffers buffers;
    clipOutside(triangles, shape, out, buffers);
}

void clipOutside(const std::vector<Vertex>& triangles, const Convex& shape,
                 std::vector<Vertex>& out, ClipBuffers& buffers) {
    if (shape.size() < 3) {
        out.insert(out.end(), triangles.begin(), triangles.end());
        return;
    }
    auto& normals = buffers.normals;
    inwardNormals(shape, normals);
    // The outside splits into disjoint pieces: outside edge e and inside every earlier edge.
    auto &poly = buffers.poly, &piece = buffers.piece, &scratch = buffers.scratch;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        poly.assign(triangles.begin() + t, triangles.begin() + t + 3);
        for (std::size_t e = 0; e < shape.size() && poly.size() >= 3; ++e) {
            // The piece beyond edge e goes out, and poly shrinks to the near side before the next
            // edge is tried. This keeps pieces from overlapping, which would blend a translucent
            // graphic twice. A triangle around a whole square leaves four pieces, and the part
            // still in poly at the end is the hole itself, which is dropped.
            piece = poly;
            clipPoly(piece, shape[e], -normals[e], scratch);
            emitFan(piece, out);
            clipPoly(poly, shape[e], normals[e], scratch);
        }
    }
}

// Cuts a by each edge of b, so the result keeps a's winding. Squares spanning 0..2 and 1..3 on
// both axes give the one spanning 1..2.
Convex intersectConvex(const Convex& a, const Convex& b) {
    if (a.size() < 3 || b.size() < 3) return {};
    std::vector<Vec2> normals;
    inwardNormals(b, normals);
    std::vector<Vertex> poly, scratch;
    // The points borrow the vertex type to reuse the clipper; colour and uv stay empty and are
    // dropped again below.
    for (Vec2 p : a) poly.push_back({p, {}, {}});
    for (std::size_t e = 0; e < b.size() && poly.size() >= 3; ++e)
        clipPoly(poly, b[e], normals[e], scratch);
    Convex out;
    for (auto& v : poly) out.push_back(v.pos);
    return out.size() >= 3 ? out : Convex{};
}

Convex circleShape(Vec2 center, float radius, int segments) {
    Convex c;
    for (int i = 0; i < segments; ++i) {
        // Points run counter-clockwise from angle 0 and lie on the circle itself, so the polygon's
        // edges fall slightly inside it.
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        c.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
    }
    return c;
}

Convex roundedRectShape(Vec2 center, Vec2 half, float radius, int cornerSegments) {
    // Limits the radius to the shorter half side: half (4, 2) with radius 10 becomes 2, giving
    // round ends. Neither half may be negative, since clamp needs an upper bound no lower than 0.
    radius = std::clamp(radius, 0.f, std::min(half.x, half.y));
    if (radius <= 0)
        return {{center.x - half.x, center.y - half.y},
                {center.x + half.x, center.y - half.y},
                {center.x + half.x, center.y + half.y},
                {center.x - half.x, center.y + half.y}};
    Convex c;
    // Arc centres relative to the middle, from bottom right counter-clockwise. The order must
    // match the start angles below, which begin at -90 degrees and advance 90 per corner.
    const Vec2 corners[4] = {{half.x - radius, -half.y + radius},
                             {half.x - radius, half.y - radius},
                             {-half.x + radius, half.y - radius},
                             {-half.x + radius, -half.y + radius}};
    for (int k = 0; k < 4; ++k) {
        float start = -kPi / 2 + static_cast<float>(k) * kPi / 2;
        // Both ends of the arc are included, so the straight sides run from one arc's last point
        // to the next one's first. Eight segments make nine points a corner, 36 in all;
        // cornerSegments is a divisor and must be at least 1.
        for (int i = 0; i <= cornerSegments; ++i) {
            float a =
                start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(cornerSegments);
            c.push_back(center + corners[k] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return c;
}

bool pointInConvex(Vec2 p, const Convex& shape) {
    if (shape.size() < 3) return false;
    const float area = twiceArea(shape);
    if (std::fabs(area) < 1e-6f) return false;  // a collapsed shape (scale 0) holds no point
    const float s = area >= 0 ? 1.f : -1.f;
    // Points exactly on an edge count as inside, matching the clipper's rule of keeping distance
    // 0.
    for (std::size_t e = 0; e < shape.size(); ++e)
        if (Vec2::dot(p - shape[e], inwardNormal(shape, e, s)) < 0) return false;
    return true;
}

float triangleArea(const std::vector<Vertex>& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vec2 a = t[i].pos, b = t[i + 1].pos, c = t[i + 2].pos;
        // The absolute value is taken per triangle, so opposite windings add up instead of
        // cancelling, and overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

Slices makeSlices(const Rect& r, Vec4 border, Vec2 uvMin, Vec2 uvMax, Vec4 uvBorder) {
    Slices s{};
    // Borders larger than the rect shrink in proportion so the corners never overlap.
    float bx = border.x + border.z, by = border.y + border.w;
    // Left and right borders of 40 on a width of 60 scale by 0.75 to 30 each, so x[1] meets x[2]
    // and the middle column has no width. The uv borders are not scaled, so corner art is squeezed
    // rather than cropped. Testing for a positive sum avoids dividing by zero.
    float kx = bx > r.width && bx > 0 ? r.width / bx : 1.f;
    float ky = by > r.height && by > 0 ? r.height / by : 1.f;
    s.x[0] = r.x;
    s.x[1] = r.x + border.x * kx;
    s.x[2] = r.xMax() - border.z * kx;
    s.x[3] = r.xMax();
    s.y[0] = r.y;
    s.y[1] = r.y + border.y * ky;
    s.y[2] = r.yMax() - border.w * ky;
    s.y[3] = r.yMax();
    s.u[0] = uvMin.x;
    s.u[1] = uvMin.x + uvBorder.x;
    s.u[2] = uvMax.x - uvBorder.z;
    s.u[3] = uvMax.x;
    // v runs down from the top: the bottom row of the rect is uvMax.y.
    s.v[0] = uvMax.y;
    // Uses the bottom border, because index 0 is the bottom row in both y and v; the top border is
    // added to uvMin.y for the same reason.
    s.v[1] = uvMax.y - uvBorder.y;
    s.v[2] = uvMin.y + uvBorder.w;
    s.v[3] = uvMin.y;
    return s;
}

void addQuad(std::vector<Vertex>& out, const Vertex& bl, const Vertex& br, const Vertex& tr,
             const Vertex& tl) {
    // One by one: an initializer list would copy all six through a temporary first.
    out.push_back(bl);
    // Both triangles share the diagonal from bl to tr and keep the quad's winding. The four
    // vertices must not be elements of out, because growing it would leave the later references
    // dangling.
    out.push_back(br);
    out.push_back(tr);
    out.push_back(tr);
    out.push_back(tl);
    out.push_back(bl);
}

}  // namespace eng
