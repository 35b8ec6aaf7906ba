// Where the level-play window puts its box places and the groups above and below them, per
// screen shape and notch.
#include <gtest/gtest.h>

#include "game/windows/main_level_play_ui_layout.h"

namespace game {
namespace {

struct Case {
    const char* name;
    float height;  // of a 1080-wide UI root
    bool notch;    // one-ended, its rectangle pulled in by 85 (anchored y -42.5)
    float gridY, counterY;
    float gap, upY, downY;
};

// The template's groups sit at 95 and -100; they move only on screens taller than 16:9.
const Case kCases[] = {
    {"16:9", 1920, false, 0, 38, 40, 95, -100},
    {"16:9 notch", 1920, true, 0, 38, 40, 95, -100},
    {"18:9", 2160, false, 0, 38, 91.4286f, 197.8571f, -115.8571f},
    {"18:9 notch", 2160, true, 0, 38, 91.4286f, 240.3571f, -115.8571f},
    {"19.5:9", 2340, false, 0, 38, 95.7143f, 206.4286f, -124.4286f},
    {"19.5:9 notch", 2340, true, 0, 38, 95.7143f, 248.9286f, -124.4286f},
    {"20:9", 2400, false, 0, 38, 97.1429f, 209.2857f, -127.2857f},
    {"20:9 notch", 2400, true, 0, 38, 97.1429f, 251.7857f, -127.2857f},
    {"3:4", 1440, false, 0, 38, 40, 95, -100},
    {"3:4 notch", 1440, true, 0, 38, 40, 95, -100},
    // The upper group held below the top (and the notch), the lower one above the bottom.
    {"19.5:9 high grid, notch", 2340, true, 300, 200, 95.7143f, 111.7857f, -124.4286f},
    {"20:9 high grid", 2400, false, 250, 300, 97.1429f, 132.8571f, -127.2857f},
    {"19.5:9 low grid", 2340, false, -300, 38, 95.7143f, 206.4286f, 45.7143f},
};

TEST(LevelPlayLayout, GapPlacesAndGroupsPerScreenAndNotch) {
    for (const Case& c : kCases) {
        LevelPlayLayoutInput in;
        in.rootWidth = 1080;
        in.rootHeight = c.height;
        in.oneEndedNotch = c.notch;
        in.notchAnchoredY = -42.5f;
        in.gridY = c.gridY;
        in.counterParentY = c.counterY;
        in.upY = 95;
        in.downY = -100;
        LevelPlayLayout out = SolveLevelPlayLayout(in);
        EXPECT_NEAR(out.gap, c.gap, 1e-3) << c.name;
        EXPECT_NEAR(out.gridHeight, 2 * c.gap + 840, 1e-3) << c.name;
        EXPECT_NEAR(out.upY, c.upY, 1e-3) << c.name;
        EXPECT_NEAR(out.downY, c.downY, 1e-3) << c.name;
        ASSERT_EQ(out.places.size(), 10u) << c.name;
        for (int j = 0; j < 10; ++j) {
            EXPECT_FLOAT_EQ(out.places[std::size_t(j)].x, kBoxColumnX[std::size_t(j % 5)]);
            EXPECT_NEAR(out.places[std::size_t(j)].y, j < 5 ? c.gap + 280 : 0, 1e-3) << c.name;
        }
    }
}

TEST(LevelPlayLayout, FifteenPlacesPutTheThirdRowBelow) {
    LevelPlayLayoutInput in;
    in.rootHeight = 2340;
    in.places = 15;
    LevelPlayLayout out = SolveLevelPlayLayout(in);
    ASSERT_EQ(out.places.size(), 15u);
    for (int j = 10; j < 15; ++j) {
        EXPECT_FLOAT_EQ(out.places[std::size_t(j)].x, kBoxColumnX[std::size_t(j - 10)]);
        EXPECT_NEAR(out.places[std::size_t(j)].y, -(out.gap + 280), 1e-3);
    }
}

TEST(LevelPlayLayout, ExactlySixteenByNineIsNotTall) {
    LevelPlayLayoutInput in;
    in.rootWidth = 900;
    in.rootHeight = 1600;  // 1.7777778 to float precision
    in.upY = 12;
    in.downY = -34;
    LevelPlayLayout out = SolveLevelPlayLayout(in);
    EXPECT_FALSE(out.tall);
    EXPECT_EQ(out.gap, 40);
    EXPECT_EQ(out.upY, 12);
    EXPECT_EQ(out.downY, -34);
}

}  // namespace
}  // namespace game
