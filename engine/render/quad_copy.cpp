#include "engine/render/quad_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {
bool samePos(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
}  // namespace

bool quadCopy(const Vertex* v, float height, Vec2 offset, QuadCopy& out) {
    const Color c = v[0].color;
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == c)) return false;
    float xMin = v[0].pos.x, xMax = xMin, yMin = v[0].pos.y, yMax = yMin;
    for (int i = 1; i < 6; ++i) {
        xMin = std::min(xMin, v[i].pos.x), xMax = std::max(xMax, v[i].pos.x);
        yMin = std::min(yMin, v[i].pos.y), yMax = std::max(yMax, v[i].pos.y);
    }
    if (!(xMin < xMax) || !(yMin < yMax)) return false;
    // Every vertex on a corner; corners tell u by x alone and v by y alone.
    const Vec2 bl{xMin, yMin}, tr{xMax, yMax};
    float u[2] = {-1, -1}, w[2] = {-1, -1};  // u at xMin, xMax; v at yMax (top), yMin
    bool haveU[2] = {}, haveV[2] = {};
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = v[i].pos;
        const int xi = p.x == xMin ? 0 : p.x == xMax ? 1 : -1;
        const int yi = p.y == yMax ? 0 : p.y == yMin ? 1 : -1;
        if (xi < 0 || yi < 0) return false;
        if (haveU[xi] ? u[xi] != v[i].uv.x : false) return false;
        if (haveV[yi] ? w[yi] != v[i].uv.y : false) return false;
        u[xi] = v[i].uv.x, w[yi] = v[i].uv.y;
        haveU[xi] = haveV[yi] = true;
    }
    if (u[0] > u[1] || w[0] > w[1]) return false;  // flipped: the rasteriser samples otherwise
    // Each triangle three distinct corners, both holding the bottom-left and top-right ones
    // (the shared diagonal), and between them the other two corners.
    bool topLeft = false, bottomRight = false;
    for (int t = 0; t < 6; t += 3) {
        const Vec2 a = v[t].pos, b = v[t + 1].pos, d = v[t + 2].pos;
        if (samePos(a, b) || samePos(b, d) || samePos(a, d)) return false;
        bool hasBl = false, hasTr = false;
        for (int k = 0; k < 3; ++k) {
            const Vec2 p = v[t + k].pos;
            if (samePos(p, bl))
                hasBl = true;
            else if (samePos(p, tr))
                hasTr = true;
            else if (p.x == xMin)
                topLeft = true;
            else
                bottomRight = true;
        }
        if (!hasBl || !hasTr) return false;
    }
    if (!topLeft || !bottomRight) return false;
    // Snapped as the rasteriser snaps each vertex: truncated towards zero.
    out.x0 = static_cast<int>(xMin + offset.x);
    out.x1 = static_cast<int>(xMax + offset.x);
    out.y0 = static_cast<int>(height - (yMax + offset.y));
    out.y1 = static_cast<int>(height - (yMin + offset.y));
    out.uvMin = {u[0], w[0]};
    out.uvMax = {u[1], w[1]};
    out.color = c;
    return true;
}

namespace {
// A midpoint as the triangles are cut at.
Vertex midpoint(const Vertex& p, const Vertex& q) {
    return Vertex{(p.pos + q.pos) * 0.5f, Color::lerp(p.color, q.color, 0.5f), (p.uv + q.uv) * 0.5f,
                  p.uvBounds, p.shadow};
}

void cut(const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl, float maxSpan,
         std::vector<Vertex>& out) {
    if (tr.pos.x - bl.pos.x <= maxSpan && tr.pos.y - bl.pos.y <= maxSpan) {
        out.insert(out.end(), {bl, br, tr, bl, tr, tl});
        return;
    }
    const Vertex b = midpoint(bl, br), r = midpoint(br, tr), t = midpoint(tr, tl),
                 l = midpoint(tl, bl), c = midpoint(bl, tr);
    cut(bl, b, c, l, maxSpan, out);
    cut(b, br, r, c, maxSpan, out);
    cut(c, r, tr, t, maxSpan, out);
    cut(l, c, t, tl, maxSpan, out);
}
}  // namespace

void cutQuad(const Vertex* v, float maxSpan, std::vector<Vertex>& out) {
    float xMin = v[0].pos.x, xMax = xMin, yMin = v[0].pos.y, yMax = yMin;
    for (int i = 1; i < 6; ++i) {
        xMin = std::min(xMin, v[i].pos.x), xMax = std::max(xMax, v[i].pos.x);
        yMin = std::min(yMin, v[i].pos.y), yMax = std::max(yMax, v[i].pos.y);
    }
    const Vertex* corner[4] = {};  // bottom-left, bottom-right, top-right, top-left (y up)
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = v[i].pos;
        const int k = p.y == yMin ? (p.x == xMin ? 0 : 1) : (p.x == xMax ? 2 : 3);
        corner[k] = &v[i];
    }
    for (const Vertex* c : corner)
        if (!c) return;
    cut(*corner[0], *corner[1], *corner[2], *corner[3], maxSpan, out);
}

std::uint32_t TexelView::at(int x, int y) const {
    std::uint32_t v;
    std::memcpy(&v, pixels + static_cast<std::ptrdiff_t>(y) * pitch + x * 4, 4);
    return v;
}

bool copyAxis(int p0, int p1, int first, int span, int limit, CopyAxis& out) {
    const int a = std::max(p0, 0), b = std::min(p1, limit);
    out.filler.clear();
    out.stretch.clear();
    if (b <= a || span <= 0) return false;
    // The filler spreads span texels over the whole quad, pixel centres sampled.
    const std::int64_t n = p1 - p0;
    for (int p = a; p < b; ++p)
        out.filler.push_back(first +
                             static_cast<int>((2 * (p - p0) + 1) * std::int64_t{span} / (2 * n)));
    out.dst = a;
    out.pixels = b - a;
    // Whole, the filler's own span stretched (its picks, but where 16.16 steps round); cut,
    // the texels picked over the pixels left.
    const bool whole = a == p0 && b == p1;
    out.src = whole ? first : out.filler.front();
    out.span = whole ? span : out.filler.back() - out.src + 1;
    if (out.pixels > 32767 || out.span > 32767) return false;
    // SDL's nearest stretch: 16.16 steps from the middle of the first pixel.
    const std::uint32_t inc =
        (static_cast<std::uint32_t>(out.span) << 16) / static_cast<std::uint32_t>(out.pixels);
    std::uint32_t pos = inc / 2;
    for (int j = 0; j < out.pixels; ++j, pos += inc)
        out.stretch.push_back(out.src + (out.span == out.pixels ? j : static_cast<int>(pos >> 16)));
    return true;
}

namespace {
// Pixel i shows the same texel pair as pixel i - 1: nothing new to compare.
bool repeats(const CopyAxis& a, std::size_t i) {
    return i > 0 && a.filler[i] == a.filler[i - 1] && a.stretch[i] == a.stretch[i - 1];
}
}  // namespace

bool copyShowsFillerTexels(const CopyAxis& x, const CopyAxis& y, const TexelView* texels) {
    const bool xDiffers = x.filler != x.stretch, yDiffers = y.filler != y.stretch;
    if (!xDiffers && !yDiffers) return true;
    if (!texels || !texels->pixels) return false;
    auto same = [&](std::size_t i, std::size_t j) {
        return texels->at(x.filler[i], y.filler[j]) == texels->at(x.stretch[i], y.stretch[j]);
    };
    // Columns picked otherwise, over every row, then rows picked otherwise, over every column.
    for (std::size_t i = 0; i < x.filler.size(); ++i) {
        if (x.filler[i] == x.stretch[i] || repeats(x, i)) continue;
        for (std::size_t j = 0; j < y.filler.size(); ++j)
            if (!repeats(y, j) && !same(i, j)) return false;
    }
    for (std::size_t j = 0; j < y.filler.size(); ++j) {
        if (y.filler[j] == y.stretch[j] || repeats(y, j)) continue;
        for (std::size_t i = 0; i < x.filler.size(); ++i)
            if (!repeats(x, i) && !same(i, j)) return false;
    }
    return true;
}

SourceTexels sourceTexels(const TexelView& t, const CopyAxis& x, const CopyAxis& y) {
    SourceTexels s{true, true, t.at(x.src, y.src)};
    for (int ty = y.src; ty < y.src + y.span; ++ty)
        for (int tx = x.src; tx < x.src + x.span; ++tx) {
            const std::uint32_t v = t.at(tx, ty);
            s.uniform = s.uniform && v == s.texel;
            s.opaque = s.opaque && (v >> 24) == 0xff;  // RGBA bytes: alpha last
            if (!s.uniform && !s.opaque) return s;
        }
    return s;
}

bool unseenTriangle(const Vertex* v, float width, float height, const std::uint8_t alpha[3]) {
    if (alpha[0] == 0 && alpha[1] == 0 && alpha[2] == 0) return true;
    // The filler truncates each corner to whole pixels and fills the pixel centres inside.
    float xMin = v[0].pos.x, xMax = xMin, yMin = v[0].pos.y, yMax = yMin;
    for (int i = 1; i < 3; ++i) {
        xMin = std::min(xMin, v[i].pos.x), xMax = std::max(xMax, v[i].pos.x);
        yMin = std::min(yMin, v[i].pos.y), yMax = std::max(yMax, v[i].pos.y);
    }
    return xMax < 1 || xMin >= width || height - yMin < 1 || height - yMax >= height;
}

}  // namespace eng
