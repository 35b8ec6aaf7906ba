// The simulated area ranking: replay from midnight, minute steps, the day change, the player's
// counted completion, the order of equal areas, the area of the device country and the query
// answer.
#include "game/play/ranking/rank_control.h"

#include <numeric>

#include "framework/media/time/time_helper.h"
#include "game/play/level/level_control.h"
#include "game/play/ranking/rank_manager.h"
#include "tests/game/play/log_capture.h"
#include "tests/game/play/ranking/rank_fixture.h"

namespace game::test {
namespace {

// Sets the area tables, the time bands and the clock by hand, then checks the counts the ranking
// makes from them. InitAreas replays the day from midnight up to the clock and OnRefreshTick
// carries it on, while a full query answer can take the place of the local numbers for a time.
// Tables and clock must be set before InitAreas, as the replay reads them. The ranking is one
// shared instance, so its data is cleared before each test.
class RankTest : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        rank().Data() = RankData{};
    }
    static RankControl& rank() { return RankControl::I(); }
    static int LocalSum() {
        int s = 0;
        for (const auto& a : rank().localRankInfos) s += a.passNum;
        return s;
    }
    // Leaves nothing to chance: one band up to 23:59 brings exactly 2 challenges a minute all day,
    // and a pass range of 50 to 50 turns half of them into passes.
    static void TwoFlatAreas() {
        Areas({{1, "cn", {50, 50}}, {2, "us", {50, 50}}});
        Bands({{23, 59, 2, 2}});
        PassRange(50, 50);
    }
};

TEST_F(RankTest, ReplayFromMidnightCountsEveryMinuteByBandAndRate) {
    TwoFlatAreas();
    ClockAt(2026, 3, 7, 10, 0);
    rank().InitAreas();
    // From 00:00 to 10:00 are 600 minutes, at 2 a minute 1200 challenges, and half of them pass.
    EXPECT_EQ(rank().curChallNum, 1200);
    EXPECT_EQ(rank().curTotalPassNum, 600);
    EXPECT_EQ(LocalSum(), 600);
    EXPECT_EQ(rank().lastHour, 10);
    EXPECT_EQ(rank().lastMinute, 0);
}

TEST_F(RankTest, SameSeedSameNumbers) {
    Areas({{1, "cn", {10, 90}}, {2, "us", {5, 40}}, {3, "jp", {1, 3}}});
    Bands({{6, 59, 0, 1}, {12, 59, 1, 3}, {23, 59, 2, 4}});
    PassRange(30, 50);
    ClockAt(2026, 3, 7, 18, 30);
    auto run = [] {
        // The seed is set in each run, and InitAreas must also start from zero, or the second run
        // would add to the first.
        gf::RandomHelper::Seed(11);
        rank().InitAreas();
        std::vector<int> out{rank().curChallNum, rank().curTotalPassNum};
        for (const auto& a : rank().localRankInfos) out.push_back(a.passNum);
        return out;
    };
    auto first = run();
    EXPECT_EQ(run(), first);
    EXPECT_GT(first[0], 0);
    // The first two numbers are the totals, the rest are the passes by area, which must add up to
    // the second.
    EXPECT_EQ(std::accumulate(first.begin() + 2, first.end(), 0), first[1]);
}

TEST_F(RankTest, OneStepPerClockMinuteAndBandsByTheirEnd) {
    TwoFlatAreas();
    // The helper has already added a band for the whole day, which has to go before the two below
    // can apply.
    Tables().dicRefreshTimeRule.Clear();
    Bands({{9, 59, 1, 1}, {23, 59, 3, 3}});
    ClockAt(2026, 3, 7, 9, 59, 10);
    rank().InitAreas();
    int start = rank().curChallNum_local;
    // 09:59 is minute 599 of the day, so there are 599 steps of 1; the seconds add nothing.
    EXPECT_EQ(start, 599);
    ClockAt(2026, 3, 7, 9, 59, 40);
    rank().OnRefreshTick();
    EXPECT_EQ(rank().curChallNum_local, start) << "second tick in the same minute";
    ClockAt(2026, 3, 7, 10, 0, 5);
    rank().OnRefreshTick();
    EXPECT_EQ(rank().curChallNum_local, start + 3) << "minute 600 lies in the second band";
    EXPECT_EQ(rank().curChallNum, rank().curChallNum_local);
}

TEST_F(RankTest, NewDateResetsAtTheFirstTickEvenWhenMidnightIsMissed) {
    TwoFlatAreas();
    ClockAt(2026, 3, 7, 23, 59, 55);
    rank().InitAreas();
    ASSERT_GT(rank().curChallNum, 0);
    ClockAt(2026, 3, 8, 0, 0, 5);
    rank().OnRefreshTick();
    // The first tick on the new date only resets and counts no minute.
    EXPECT_EQ(rank().curChallNum, 0);
    EXPECT_EQ(LocalSum(), 0);
    ClockAt(2026, 3, 8, 0, 2, 1);
    rank().OnRefreshTick();
    // A tick makes one step however many minutes have gone by: from 00:00 to 00:02 it adds 2, not
    // 4.
    EXPECT_EQ(rank().curChallNum, 2) << "one minute's challenges";
}

TEST_F(RankTest, ExactMidnightZeroesAndStops) {
    TwoFlatAreas();
    ClockAt(2026, 3, 7, 12, 0);
    rank().InitAreas();
    ClockAt(2026, 3, 8, 0, 0, 0);
    rank().OnRefreshTick();
    EXPECT_EQ(rank().curChallNum, 0);
    EXPECT_EQ(rank().curTotalPassNum, 0);
}

TEST_F(RankTest, PlayerCompletionCountsOncePerDayOfTheLevelStart) {
    TwoFlatAreas();
    // Within the first minute the replay has nothing to count, so the passes below are the
    // player's alone.
    ClockAt(2026, 3, 7, 0, 0, 30);
    rank().InitAreas();
    rank().Data().playerSelectAreaID = 2;
    // Moves only the start of the level. The clock stays on the 7th, so the day a completion
    // counts for can only come from this start.
    auto startAt = [](int day, int hour, int minute) {
        LevelControl::I().Data().orderStartTim =
            gf::TimeHelper::ToTimestampLong(gf::LocalClock::FromCivil(2026, 3, day, hour, minute));
    };
    startAt(7, 23, 59);  // completed at 00:01 the next day: counts for the 7th
    rank().RecordPlayerComChallage();
    EXPECT_EQ(rank().GetPassNum(2), 1);
    startAt(7, 8, 0);  // the same day again
    rank().RecordPlayerComChallage();
    EXPECT_EQ(rank().GetPassNum(2), 1);
    startAt(8, 0, 5);
    rank().RecordPlayerComChallage();
    EXPECT_EQ(rank().GetPassNum(2), 2);
    int r = 0;
    ASSERT_TRUE(rank().GetPlayerAreaRank(r));
    // Area 2 has two passes and area 1 none, so it is first.
    EXPECT_EQ(r, 1);
    rank().Data().playerSelectAreaID = 99;  // not an area: nothing counts
    startAt(9, 1, 0);
    rank().RecordPlayerComChallage();
    EXPECT_EQ(rank().curTotalPassNum, 2);
    // Without a known area the call returns false and also sets the rank to 0, overwriting the 1
    // from before.
    EXPECT_FALSE(rank().GetPlayerAreaRank(r));
    EXPECT_EQ(r, 0);
}

TEST_F(RankTest, EqualAreasKeepTableOrder) {
    Areas({{5, "a", {1, 1}}, {3, "b", {1, 1}}, {9, "c", {1, 1}}, {1, "d", {1, 1}}});
    ClockAt(2026, 3, 7, 0, 0, 30);
    rank().InitAreas();
    // Areas 9 and 1 tie at 4, areas 5 and 3 at 0. Sorting ties by id would put 1 before 9 and 3
    // before 5, so the order below needs a stable sort.
    rank().areaRankInfos[2].passNum = 4;  // area 9
    rank().areaRankInfos[3].passNum = 4;  // area 1
    rank().SortAreas();
    EXPECT_EQ(rank().curRankAreaID, (std::vector<int>{9, 1, 5, 3}));
}

TEST_F(RankTest, DeviceCountryPicksTheArea) {
    Areas({{1, "cn", {1, 1}}, {2, "US", {1, 1}}});
    // HK, TW and MO belong to the area cn, and case does not matter, as us finds US. An unknown or
    // empty code gives 0, no area.
    struct Case {
        const char* code;
        int area;
    } cases[] = {{"HK", 1}, {"tw", 1}, {"Mo", 1}, {"cn", 1}, {"us", 2}, {"xx", 0}, {"", 0}};
    for (const Case& c : cases) {
        RankManager m;
        m.AfterGetPlayerCountry(c.code);
        EXPECT_EQ(m.data.playerSelectAreaID, c.area) << c.code;
    }
}

TEST_F(RankTest, QueryAnswerNeedsOneEntryPerArea) {
    TwoFlatAreas();
    ClockAt(2026, 3, 7, 10, 0);
    rank().InitAreas();
    int localTotal = rank().curTotalPassNum;
    RankRequestDataArray shortList{{{1, 10, 5}}};
    rank().OnQueryRankResponse(shortList);
    EXPECT_EQ(rank().curTotalPassNum, localTotal) << "one entry for two areas is no answer";
    // Each entry holds area, challenges and passes. Fractions are cut off, not rounded: 40.9
    // passes count as 40, which gives 117 in total, and the challenges come to 400.
    RankRequestDataArray full{{{1, 100.7, 40.9}, {2, 300, 77}}};
    rank().OnQueryRankResponse(full);
    EXPECT_EQ(rank().GetPassNum(1), 40);
    EXPECT_EQ(rank().GetPassNum(2), 77);
    EXPECT_EQ(rank().curTotalPassNum, 117);
    EXPECT_EQ(rank().curChallNum, 400);
    EXPECT_EQ(rank().curRankAreaID, (std::vector<int>{2, 1}));
    // A tick after an answer keeps the answer; the next one without goes back to the local run.
    rank().OnRefreshTick();
    EXPECT_EQ(rank().curTotalPassNum, 117);
    rank().OnRefreshTick();
    EXPECT_EQ(rank().curTotalPassNum, localTotal);
    LogCapture log;
    rank().OnQueryRankResponse(full);
    // No answer brings the local numbers back at once, without a tick, and logs it. The count of
    // one shows that the full answer before it logged no such line.
    rank().OnQueryRankResponse(std::nullopt);
    EXPECT_EQ(rank().curTotalPassNum, localTotal);
    EXPECT_EQ(log.Count("使用本地排行数据", eng::LogLevel::Info), 1);
}

TEST(RankResponse, ParsesBoundedAndTyped) {
    // An answer with an empty list, 0, is not the same as no answer, -1. Bad entries are dropped
    // one by one: of "1", 7, 2.5 and 3 only the last has a whole number as its area, and
    // 99999999999 does not fit in a 32-bit int.
    struct Case {
        const char* text;
        int entries;  // -1: no answer
    } cases[] = {
        {"", -1},
        {"[1,2]", -1},
        {"{\"list\":3}", -1},
        {"{\"list\":[]}", 0},
        {"{\"list\":[{\"areaId\":1,\"dailyChallenge\":5,\"dailySuccess\":2}]}", 1},
        {"{\"list\":[{\"areaId\":\"1\"},7,{\"areaId\":2.5},{\"areaId\":3}]}", 1},
        {"{\"list\":[{\"areaId\":99999999999}]}", 0},
    };
    for (const Case& c : cases) {
        auto parsed = ParseRankResponse(c.text);
        EXPECT_EQ(parsed ? int(parsed->list.size()) : -1, c.entries) << c.text;
    }
    // A bad count, unlike a bad area, does not cost the entry: it reads as 0.
    auto bad = ParseRankResponse("{\"list\":[{\"areaId\":3,\"dailySuccess\":\"x\"}]}");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->list[0].dailySuccess, 0);
    std::string many = "{\"list\":[";
    for (int i = 0; i < 50; ++i)
        many += std::string(i ? "," : "") + "{\"areaId\":" + std::to_string(i) + "}";
    // The second argument caps the list: 50 entries go in, 34 are kept.
    EXPECT_EQ(ParseRankResponse(many + "]}", 34)->list.size(), 34u);
}

}  // namespace
}  // namespace game::test
