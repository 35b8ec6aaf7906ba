/*
 * Cuts convex holes out of a single-colour quad and emits what is left as axis-aligned quads.
 * quadCopy first snaps the rectangle to whole pixels and rejects other shapes. Each pixel row is
 * then intersected with the holes, and the gaps between their spans become that row's visible
 * spans. Consecutive rows with equal spans grow one band, which is written out when the spans
 * change or the rows end.
 */
#include "engine/render/hole_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/render/quad_copy.h"

namespace eng {

namespace {

struct Span {
    int x0, x1;  // pixel columns x0 .. x1 - 1
    bool operator==(const Span&) const = default;
};

// The columns whose centres lie inside the convex shape on the row centred at y (y-up).
bool rowInside(const Convex& shape, float y, Span& out) {
    float lo = 0, hi = 0;
    bool any = false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const Vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
        // The half-open test counts a vertex lying exactly on the row once, and skips horizontal
        // edges, so the division below never sees zero.
        if ((a.y > y) == (b.y > y)) continue;  // the edge does not cross the row
        const float x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
        lo = any ? std::min(lo, x) : x;
        hi = any ? std::max(hi, x) : x;
        any = true;
    }
    if (!any) return false;
    // A column counts when its centre x + 0.5 lies in [lo, hi]: lo 2.2 and hi 5.5 give columns 2
    // to 5, so {2, 6}.
    out = {static_cast<int>(std::ceil(lo - 0.5f)), static_cast<int>(std::floor(hi - 0.5f)) + 1};
    return out.x1 > out.x0;
}

}  // namespace

bool cutHolesInRows(const std::vector<Vertex>& rect, const std::vector<Convex>& holes, float height,
                    std::vector<Vertex>& out) {
    QuadCopy q;
    if (rect.size() != 6 || !quadCopy(rect.data(), height, {}, q)) return false;
    // Returning here also keeps u and v from dividing by zero.
    if (q.x1 <= q.x0 || q.y1 <= q.y0) return true;  // covers no pixel centre
    const Color c = q.color;
    // uv along the snapped quad, as the rasteriser spreads it over the pixels.
    auto u = [&](int x) {
        // Measured from the whole quad, not the piece, so pieces meeting at a column share the
        // same u there.
        return q.uvMin.x + (q.uvMax.x - q.uvMin.x) * static_cast<float>(x - q.x0) /
                               static_cast<float>(q.x1 - q.x0);
    };
    auto v = [&](int row) {
        return q.uvMin.y + (q.uvMax.y - q.uvMin.y) * static_cast<float>(row - q.y0) /
                               static_cast<float>(q.y1 - q.y0);
    };
    auto piece = [&](int x0, int x1, int r0, int r1) {
        // Rows r0 .. r1 - 1 counted down from the top; the vertices are y-up.
        const float yTop = height - static_cast<float>(r0),
                    yBottom = height - static_cast<float>(r1);
        const float fx0 = static_cast<float>(x0), fx1 = static_cast<float>(x1);
        addQuad(out, {{fx0, yBottom}, c, {u(x0), v(r1)}}, {{fx1, yBottom}, c, {u(x1), v(r1)}},
                {{fx1, yTop}, c, {u(x1), v(r0)}}, {{fx0, yTop}, c, {u(x0), v(r0)}});
    };
    std::vector<Span> row, band, holesOnRow;
    int bandStart = q.y0;
    auto flush = [&](int end) {
        for (const Span& s : band) piece(s.x0, s.x1, bandStart, end);
    };
    for (int r = q.y0; r < q.y1; ++r) {
        const float y = height - (static_cast<float>(r) + 0.5f);
        holesOnRow.clear();
        for (const Convex& h : holes) {
            Span s;
            if (h.size() >= 3 && rowInside(h, y, s)) holesOnRow.push_back(s);
        }
        std::sort(holesOnRow.begin(), holesOnRow.end(),
                  [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        row.clear();
        int x = q.x0;
        for (const Span& s : holesOnRow) {
            if (s.x0 > x) row.push_back({x, std::min(s.x0, q.x1)});
            // max, because holes may overlap: after span 2..8, a nested 3..5 must not pull x back.
            x = std::max(x, s.x1);
            if (x >= q.x1) break;
        }
        if (x < q.x1) row.push_back({x, q.x1});
        std::erase_if(row, [](const Span& s) { return s.x1 <= s.x0; });
        if (r == q.y0) {
            band = row;
        } else if (row != band) {
            // Flush before replacing band and bandStart, since it reads both.
            flush(r);
            band = row;
            bandStart = r;
        }
    }
    flush(q.y1);
    return true;
}

}  // namespace eng
