/*
 * Compares each easing curve in a table with reference values at the quarter points, and checks
 * the exact end values, the clamping of time and the parsing of curve names. A new curve is
 * covered by adding a row to the table, which the first test walks.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/motion/ease.h"

namespace {

using eng::Ease;

struct Row {
    Ease ease;
    std::array<float, 3> at;  // eased progress at 0.25, 0.5, 0.75
};

// Reference values from the textbook formulas (back overshoot 1.70158, elastic period 0.3).
const Row kTable[] = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InOutElastic, {0.011969f, 0.500000f, 0.988031f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
};

TEST(Ease, ValuesAtFixedTimes) {
    for (const Row& row : kTable) {
        // The enum's number is added to a failure message, since the assertions are shared by all
        // rows.
        SCOPED_TRACE(static_cast<int>(row.ease));
        EXPECT_EQ(eng::evaluate(row.ease, 0.f), 0.f);
        EXPECT_EQ(eng::evaluate(row.ease, 1.f), 1.f);
        // The table is rounded to six decimals, so these compare within a tolerance, while the
        // ends above must be exact. InOutQuad at 0.25, for example, expects 2 * 0.25 * 0.25 =
        // 0.125.
        EXPECT_NEAR(eng::evaluate(row.ease, 0.25f), row.at[0], 2e-5f);
        EXPECT_NEAR(eng::evaluate(row.ease, 0.5f), row.at[1], 2e-5f);
        EXPECT_NEAR(eng::evaluate(row.ease, 0.75f), row.at[2], 2e-5f);
    }
}

TEST(Ease, ClampsOutsideTheUnitRange) {
    // Time is clamped, not the result: OutBack still passes 1 inside the range, as its 1.087697 at
    // 0.5 shows.
    EXPECT_EQ(eng::evaluate(Ease::OutBack, -0.5f), 0.f);
    EXPECT_EQ(eng::evaluate(Ease::InBack, 1.5f), 1.f);
}

TEST(Ease, ParsesNames) {
    Ease e{};
    EXPECT_TRUE(eng::parseEase("outBack", e));
    EXPECT_EQ(e, Ease::OutBack);
    EXPECT_TRUE(eng::parseEase("inOutSine", e));
    EXPECT_EQ(e, Ease::InOutSine);
    // Names are case-sensitive and start in lower case.
    EXPECT_FALSE(eng::parseEase("OutBack", e));
    EXPECT_FALSE(eng::parseEase("", e));
}

}  // namespace
