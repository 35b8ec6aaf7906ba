/*
 * Checks the Bezier and flat-quad helpers against values worked out by hand, calling the static
 * functions directly with no fixture or engine set-up.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/ui/widgets/utility_math_helper.h"

namespace gf {
namespace {

using M = UtilityMathHelper;

TEST(UtilityMathHelper, BezierAndQuadTable) {
    eng::Vec3 p0{0, 0, 0}, p1{4, 8, 0}, p2{8, 0, 4};
    EXPECT_EQ(M::BesierTwo(p0, p1, p2, 0), p0);
    EXPECT_EQ(M::BesierTwo(p0, p1, p2, 1), p2);
    // At t = 0.5 the weights (1-t)², 2t(1-t) and t² are 0.25, 0.5 and 0.25, which gives the point
    // (4, 4, 1).
    EXPECT_EQ(M::BesierTwo(p0, p1, p2, 0.5f), p0 * 0.25f + p1 * 0.5f + p2 * 0.25f);
    // At each end one term of the derivative drops out: (8, 16, 0) at t = 0 and (8, -16, 8) at t =
    // 1.
    EXPECT_EQ(M::BesierTwoTan(p0, p1, p2, 0), (p1 - p0) * 2);
    EXPECT_EQ(M::BesierTwoTan(p0, p1, p2, 1), (p2 - p1) * 2);
    EXPECT_EQ(M::BesierOne(p0, p1, 0.25f), (eng::Vec3{1, 2, 0}));
    // The quad on the x-z plane, corners in the game's order; y takes no part; edges are out.
    std::vector<eng::Vec3> quad{{0, 0, 10}, {0, 0, 0}, {10, 0, 10}, {10, 0, 0}};
    struct Case {
        eng::Vec3 p;
        bool inside;
    } cases[] = {{{5, 0, 5}, true},
                 {{5, 99, 5}, true},
                 {{15, 0, 5}, false},
                 {{0, 0, 5}, false},
                 {{0, 0, 0}, false}};
    for (auto& c : cases) EXPECT_EQ(M::IsInsideQuad(c.p, quad), c.inside) << c.p.x << "," << c.p.z;
    // One corner inside is enough: (20, 20) lies outside on x-z, but (2, 3) lies within.
    EXPECT_TRUE(M::GetIntersectRect(quad, {{20, 0, 20}, {2, 0, 3}}));
    EXPECT_FALSE(M::GetIntersectRect(quad, {{20, 0, 20}}));
}

}  // namespace
}  // namespace gf
