// The round windows' rules as tables: the ranking rows' brand cells, the day summary's show,
// its mark, spacing and date.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/kernel/global/random_helper.h"
#include "framework/media/time/local_clock.h"
#include "framework/media/time/time_helper.h"
#include "game/windows/brand_row.h"
#include "game/windows/day_summary_show.h"

namespace game::MainMenu {
namespace {

// Checks the helper functions behind the ranking rows and the day summary by direct calls, with no
// game running. The BrandRow tests seed the shared random helper first, so their repeated trials
// draw the same sequence on each run, and they check properties of the result instead of one fixed
// row. The DaySummaryShow tests compare exact results from tables of inputs.
TEST(BrandRow, CellsByTheWantedNumberOfDistinctLogos) {
    gf::RandomHelper::Seed(5);
    std::vector<int> all(13);
    for (int i = 0; i < 13; ++i) all[std::size_t(i)] = i + 1;
    // The full row is 1 to 13 in order; asking for 20 of 13 logos gives that same row.
    EXPECT_EQ(MakeBrandRow(13, 13), all);
    EXPECT_EQ(MakeBrandRow(20, 13), all);
    struct Case {
        int wanted, minDistinct;
    } cases[] = {{8, 7}, {3, 3}, {1, 1}};
    for (const Case& c : cases)
        for (int trial = 0; trial < 200; ++trial) {
            auto row = MakeBrandRow(c.wanted, 13);
            ASSERT_EQ(row.size(), 7u) << c.wanted;
            for (int v : row) ASSERT_TRUE(v >= 1 && v <= 13) << v;
            // The count is a lower bound: with 3 wanted, the seven cells must hold at least 3
            // different logos, and more would pass too.
            EXPECT_GE(int(std::set<int>(row.begin(), row.end()).size()), c.minDistinct);
        }
}

TEST(BrandRow, TheShuffleIsASingleCycle) {
    gf::RandomHelper::Seed(9);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
        ShuffleCycle(v);
        for (int i = 0; i < 8; ++i) ASSERT_NE(v[std::size_t(i)], i + 1) << "trial " << trial;
        // Following value -> position visits every place once.
        int at = 0, steps = 0;
        // Values count from 1 and places from 0, hence the minus one. Two separate loops of four
        // would also move every value, but would be back at place 0 after 4 steps instead of 8.
        // The limit of 10 ends a walk that never returns.
        do {
            at = v[std::size_t(at)] - 1;
            ++steps;
        } while (at != 0 && steps < 10);
        EXPECT_EQ(steps, 8);
    }
}

TEST(BrandRow, FixedRowLogosEightDistinctThenRandom) {
    gf::RandomHelper::Seed(4);
    for (int trial = 0; trial < 100; ++trial) {
        auto cells = RandomLogoCells(10, 8, 13);
        ASSERT_EQ(cells.size(), 10u);
        std::set<int> first(cells.begin(), cells.begin() + 8);
        // Eight cells equal to a set of eight values also means that none of them repeats.
        EXPECT_EQ(first, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        for (int j = 0; j < 8; ++j)
            EXPECT_NE(cells[std::size_t(j)], j + 1) << "moved from its place";
        for (int j = 8; j < 10; ++j)
            EXPECT_TRUE(cells[std::size_t(j)] >= 1 && cells[std::size_t(j)] <= 13);
    }
}

TEST(DaySummaryShow, PausesScrollsAndStops) {
    // Times go in as milliseconds and come out as seconds. In the first case 500 and 200 give a
    // 0.5 pause and a 0.2 scroll to row 1, then the third wait, 400, goes with 250 for row 2. With
    // two waits there is none for row 2, so the show ends at row 1.
    struct Case {
        std::vector<int> waits, scrolls;
        int rows;
        std::vector<ShowStep> steps;
    } cases[] = {
        // The second wait is never used.
        {{500, 300, 400}, {200, 250}, 8, {{0.5f, 1, 0.2f}, {0.4f, 2, 0.25f}}},
        {{500}, {200}, 8, {{0.5f, 1, 0.2f}}},
        {{500, 300}, {200, 250}, 8, {{0.5f, 1, 0.2f}}},
        // Scroll times run out after row 2.
        {{100, 0, 200, 300, 400}, {10, 20}, 8, {{0.1f, 1, 0.01f}, {0.2f, 2, 0.02f}}},
        // Rows run out: three served teas scroll to rows 1 and 2 only.
        {{100, 0, 200, 300, 400}, {10, 20, 30, 40}, 3, {{0.1f, 1, 0.01f}, {0.2f, 2, 0.02f}}},
        {{100, 0, 200}, {10, 20}, 1, {}},
        {{}, {10}, 8, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanDayShow(c.waits, c.scrolls, c.rows), c.steps);
}

TEST(DaySummaryShow, MarkFollowsTheRowUnderTheOriginHalvesToEven) {
    struct Case {
        float x, width;
        int row;
    } cases[] = {{-150, 100, 2}, {-250, 100, 2}, {-249, 100, 2}, {-251, 100, 3},
                 {50, 100, 0},   {-350, 100, 4}, {-120, 0, 0}};
    // The row is -x / width, rounded: 150 / 100 = 1.5 goes to 2, 2.5 also goes to 2, and 2.51 goes
    // to 3. A width of 0 gives row 0.
    for (const Case& c : cases) EXPECT_EQ(MarkIndex(c.x, c.width), c.row) << c.x;
}

TEST(DaySummaryShow, SpacingOnlyForAnotherWidth) {
    EXPECT_FALSE(SummarySpacing(960));
    EXPECT_FALSE(SummarySpacing(961));
    EXPECT_FALSE(SummarySpacing(959));
    auto wide = SummarySpacing(1080);
    ASSERT_TRUE(wide);
    // Half the difference from 960 goes into each of nine gaps: (1080 - 960) / 2 = 60. A
    // difference of one either way gives no spacing at all.
    EXPECT_EQ(*wide, std::vector<float>(9, 60.0f));
    EXPECT_EQ(SummarySpacing(962)->front(), 1.0f);
}

TEST(DaySummaryShow, DateOfTheLevelStart) {
    auto at = [](int y, int m, int d, int h) {
        return gf::TimeHelper::ToTimestampLong(gf::LocalClock::FromCivil(y, m, d, h, 30));
    };
    // Month and day are padded to two digits. The second date, at 23:30 on the last day of a year,
    // would show a conversion that slips into the next day.
    EXPECT_EQ(SummaryDate(at(2024, 3, 7, 9)), "2024.03.07");
    EXPECT_EQ(SummaryDate(at(2026, 12, 31, 23)), "2026.12.31");
}

}  // namespace
}  // namespace game::MainMenu
