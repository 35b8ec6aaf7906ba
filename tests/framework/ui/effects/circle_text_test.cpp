#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/meshtext/mesh_text.h"
#include "framework/ui/effects/circle_text.h"

namespace gf {
namespace {

using C = Line2CirArcTransformator::C;

TEST(CircleText, ArcMapTable) {
    struct Case {
        double length, radius;
    } cases[] = {{100, 50}, {200, 50}, {40, 500}};
    for (auto& c : cases) {
        Line2CirArcTransformator m({-c.length / 2, 0}, {c.length / 2, 0}, {0, -c.radius}, {0, 0});
        auto near = [](C a, C b) { return std::abs(a - b) < 1e-3; };
        EXPECT_TRUE(near(m.Map(m.A1()), m.B1())) << c.length;
        EXPECT_TRUE(near(m.Map(m.A()), m.B())) << c.length;
        EXPECT_TRUE(near(m.Map(m.LineMidPoint()), C(0, 0))) << c.length;
        // Every image lies on the circle.
        for (double x = -c.length / 2; x <= c.length / 2; x += c.length / 8)
            EXPECT_NEAR(std::abs(m.Map({x, 0}) - m.O()), c.radius, 1e-3) << x;
        // The other constructor, from the ends: a centre at the radius from both, and the ends
        // still map onto each other.
        Line2CirArcTransformator e(m.A1(), m.A(), m.B(), m.B1(), c.radius,
                                   c.length > c.radius * 3.1415927);
        EXPECT_NEAR(std::abs(e.O() - m.B()), c.radius, 1e-3) << c.length;
        EXPECT_NEAR(std::abs(e.O() - m.B1()), c.radius, 1e-3) << c.length;
        EXPECT_TRUE(near(e.Map(e.A1()), e.B1())) << c.length;
        EXPECT_TRUE(near(e.Map(e.A()), e.B())) << c.length;
    }
    // 200 on radius 50 wraps over more than half the circle: the ends sit below the centre.
    Line2CirArcTransformator wide({-100, 0}, {100, 0}, {0, -50}, {0, 0});
    EXPECT_LT(wide.B().imag(), -50);
    EXPECT_LT(wide.B1().imag(), -50);
}

TEST(CircleText, CharactersStandOnTheCircleAndCells) {
    eng::Player player({.headless = true, .logToFile = false});
    auto obj = eng::Object::create("Curve");
    auto& text = obj->add<eng::MeshText>();
    text.setFontSize(10);
    text.size = {100, 20};
    text.setText("ABCDE");
    auto& curve = obj->add<MeshTextOnACircleCurve>();
    curve.radius = 30;
    curve.Bend();
    ASSERT_EQ(text.characterCount(), 5);
    // The middle character lands at the top, upright; the outer ones lean outward.
    auto& m = text.meshInfo(0);
    auto& mid = text.characterInfo()[2];
    auto i = static_cast<std::size_t>(mid.vertexIndex);
    EXPECT_NEAR(m.vertices[i].y, m.vertices[i + 3].y, 0.2f);  // BL and BR about level
    auto& first = text.characterInfo()[0];
    auto f = static_cast<std::size_t>(first.vertexIndex);
    EXPECT_LT(m.vertices[f].y, m.vertices[f + 3].y);  // the baseline rises towards the top
    // Cells of a five-column sheet.
    auto& t = obj->add<gf::Test>();
    struct Cell {
        int index;
        float x, y;
    } cells[] = {{1, 0.112f, 0.64f}, {5, 1.072f, 0.64f}, {6, 0.112f, 0.40f}};
    for (auto& c : cells) {
        t.index = c.index;
        EXPECT_NEAR(t.GetCellRect().x, c.x, 1e-5) << c.index;
        EXPECT_NEAR(t.GetCellRect().y, c.y, 1e-5) << c.index;
    }
}

}  // namespace
}  // namespace gf
