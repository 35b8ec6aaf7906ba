#include "engine/render/quad_copy.h"

#include <algorithm>
#include <cstdint>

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

bool copySource(const QuadCopy& q, int tw, int th, TexelRect& out) {
    const int u0 = static_cast<int>(q.uvMin.x * static_cast<float>(tw));
    const int u1 = static_cast<int>(q.uvMax.x * static_cast<float>(tw));
    const int v0 = static_cast<int>(q.uvMin.y * static_cast<float>(th));
    const int v1 = static_cast<int>(q.uvMax.y * static_cast<float>(th));
    out = {u0, v0, std::max(1, u1 - u0 - 1), std::max(1, v1 - v0 - 1)};
    return u0 >= 0 && v0 >= 0 && out.x + out.w <= tw && out.y + out.h <= th;
}

bool stretchMatchesFiller(int span, int pixels) {
    if (span == pixels) return true;  // a plain blit: texel x for pixel x, as the filler picks
    if (span <= 0 || pixels <= 0 || span > 32767 || pixels > 32767) return false;
    const std::uint32_t inc =
        (static_cast<std::uint32_t>(span) << 16) / static_cast<std::uint32_t>(pixels);
    std::uint32_t pos = inc / 2;
    for (std::int64_t x = 0; x < pixels; ++x, pos += inc)
        if (static_cast<std::int64_t>(pos >> 16) != (2 * x + 1) * span / (2 * pixels)) return false;
    return true;
}

}  // namespace eng
