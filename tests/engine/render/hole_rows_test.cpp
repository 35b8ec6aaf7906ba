// A dark rectangle with holes cut on whole pixel rows covers every pixel outside the holes
// exactly once: no lighter hairline where pieces meet, no darker one where they overlap.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/hole_rows.h"
#include "engine/render/render.h"

namespace {

struct Holes {
    const char* what;
    std::vector<eng::Convex> shapes;
};

TEST(HoleRows, CoverEveryPixelOutsideTheHolesOnce) {
    eng::log::setConsole(false);
    const int w = 180, h = 240;
    eng::Renderer r({.headless = true, .width = w, .height = h});
    ASSERT_TRUE(r.ok());
    // The shade is translucent so that coverage can be counted; an opaque one would look the same
    // drawn once or twice.
    const eng::Color shade{0, 0, 0, 0.6f};
    std::vector<eng::Vertex> rect;
    eng::addQuad(rect, {{0, 0}, shade, {}}, {{float(w), 0}, shade, {}},
                 {{float(w), float(h)}, shade, {}}, {{0, float(h)}, shade, {}});
    // The last circle would reach x 205 and y -15, past the 180 wide rectangle, so the cut has to
    // stop at the rectangle's edges.
    const Holes cases[] = {
        {"circle", {eng::circleShape({90.3f, 120.7f}, 41.6f)}},
        {"rounded rectangle", {eng::roundedRectShape({70.2f, 150.4f}, {50.5f, 30.25f}, 12)}},
        {"two rectangles",
         {eng::roundedRectShape({40.3f, 60.6f}, {25.1f, 18.2f}, 0),
          eng::roundedRectShape({130.7f, 190.2f}, {30.3f, 22.6f}, 8)}},
        {"overlapping holes", {eng::circleShape({80, 100}, 30), eng::circleShape({110, 110}, 28)}},
        {"a hole past the edge", {eng::circleShape({170, 20}, 35)}},
    };
    for (const Holes& c : cases) {
        eng::DrawBatch batch{nullptr, nullptr, {}};
        // ASSERT returns from the whole test, so a refused cut also skips the cases after it.
        ASSERT_TRUE(eng::cutHolesInRows(rect, c.shapes, float(h), batch.vertices)) << c.what;
        r.clear({1, 1, 1, 1});
        r.drawBatch(batch);
        const auto px = r.readPixels();
        int shaded = 0, clear = 0, wrong = 0;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                // Pixel rows run down from the top while the shapes have y up: row 0 has its
                // centre at y 239.5 and row 239 at 0.5.
                const eng::Vec2 centre{float(x) + 0.5f, float(h - row) - 0.5f};
                bool inHole = false;
                for (auto& s : c.shapes) inHole = inHole || eng::pointInConvex(centre, s);
                // One channel of the four is enough, since black over white stays grey.
                const std::uint8_t v = px[(std::size_t(row) * w + std::size_t(x)) * 4];
                // White under 60 % black: about 102 once, 41 twice; 255 uncovered.
                if (inHole ? v == 255 : v >= 96 && v <= 108) {
                    ++(inHole ? clear : shaded);
                } else {
                    ++wrong;
                    if (wrong <= 3)
                        ADD_FAILURE() << c.what << ": pixel " << x << "," << row << " is " << int(v)
                                      << (inHole ? " inside a hole" : " outside");
                }
            }
        EXPECT_EQ(wrong, 0) << c.what;
        // Both counts must be large, so that a case cannot pass with no hole cut or nearly nothing
        // drawn; the target has 43200 pixels.
        EXPECT_GT(clear, 1000) << c.what;
        EXPECT_GT(shaded, 20000) << c.what;
    }
}

TEST(HoleRows, LeaveWhatIsNotOnePlainRectangleToTheCaller) {
    const eng::Color c{0, 0, 0, 0.5f};
    std::vector<eng::Vertex> tilted, out;
    // Edges (10, 2) and (-2, 10) are perpendicular, so this is a true rectangle and only its tilt
    // rules it out.
    eng::addQuad(tilted, {{0, 0}, c, {}}, {{10, 2}, c, {}}, {{8, 12}, c, {}}, {{-2, 10}, c, {}});
    EXPECT_FALSE(eng::cutHolesInRows(tilted, {eng::circleShape({4, 5}, 2)}, 20, out));
    // A refusal adds no vertices, so the caller can draw the shape another way without removing
    // pieces first.
    EXPECT_TRUE(out.empty());
}

}  // namespace
