// The collection: milk teas collected once under their star, titles at most one per order,
// one uncollected brand per completed level, the run's served milk teas, and the saved record.
#include "game/play/collection/illustrate_control.h"

#include "game/play/collection/illustrate_data.h"
#include "tests/game/play/log_capture.h"
#include "tests/game/play/ranking/rank_fixture.h"

namespace game::test {
namespace {

// Drives the collection through OnComOneOrder on small hand-made tables. One served tea can touch
// the collected list, the star groups, the obtainable title, the run's order list and, when it
// ends a level, the brands. The controller is one shared instance, so each test starts from a
// blank record. The order in the setup matters: tables first, then the record, then OnInit, which
// derives the star groups and the uncollected brands from both.
class CollectionTest : public TablesFixture {
protected:
    void SetUp() override {
        TablesFixture::SetUp();
        // Six milk teas of two stars; three titles needing 0, 3 and 6 teas; three brands.
        for (int i = 1; i <= 6; ++i) Tea(100 + i, i <= 4 ? 1 : 2);
        // The bare subscript is used for its side effect: it creates the entry for the star, with
        // nothing in it yet.
        for (int s : {1, 2}) Tables().milkTeaStarValue[s];
        Title(1, 1, 0);
        Title(2, 2, 3);
        Title(3, 3, 6);
        for (int b = 1; b <= 3; ++b) {
            gf::BrandsConfig row;
            row.id = b;
            row.brandIndex = b;
            Tables().dicBrands.TryAdd(b, row);
        }
        ctl().Data() = IllustrateData{};
        ctl().OnInit();
    }
    void TearDown() override {
        // The controller is shut down while the tables it was started with still exist.
        ctl().OnDispose();
        TablesFixture::TearDown();
    }
    static IllustrateControl& ctl() { return IllustrateControl::I(); }
    static void Tea(int id, int star) {
        gf::MilkTeaConfig t;
        t.id = id;
        t.startRank = star;
        t.name = "tea_" + std::to_string(id);
        Tables().dicMilkTea.TryAdd(id, t);
    }
    static void Title(int id, int sequence, int need) {
        gf::TitleConfigConfig t;
        t.id = id;
        t.sequence = sequence;
        t.needNum = need;
        Tables().dicTitleConfig.TryAdd(id, t);
        // Keeps the index from sequence to id in step with the table row added above.
        Tables().titleDic[sequence] = id;
    }
    static void Serve(int id, bool levelDone = false) { ctl().OnComOneOrder(id, levelDone); }
};

TEST_F(CollectionTest, ServingTwiceCollectsOnceUnderItsStar) {
    Serve(105);
    Serve(105);
    EXPECT_EQ(ctl().curGetMilkNum(), 1);
    ASSERT_NE(ctl().getStarRankToDic(2), nullptr);
    EXPECT_EQ(ctl().getStarRankToDic(2)->size(), 1u);
    EXPECT_EQ(ctl().getStarRankToDic(1)->size(), 0u);
    // A star without an entry gives null, whereas star 1, known but with nothing collected, gives
    // an empty list.
    EXPECT_EQ(ctl().getStarRankToDic(7), nullptr);
    // The run's list records every serving, repeats included, unlike the collection.
    EXPECT_EQ(ctl().curOrderId(), (std::vector<int>{105, 105}));
    ASSERT_TRUE(ctl().curConfig());
    EXPECT_EQ(ctl().curConfig()->id, 105);
}

TEST_F(CollectionTest, TitlesRiseAtMostOnePerOrder) {
    struct Step {
        // Different teas after each step: 1, 2, 3, 3, 4, 5, 6, 6. Title 2 needs three and title 3
        // needs six, so a repeated tea brings neither closer.
        int tea;
        int canGet;
    } steps[] = {{101, 1}, {102, 1}, {103, 2}, {103, 2}, {104, 2}, {105, 2}, {106, 3}, {101, 3}};
    for (const Step& s : steps) {
        Serve(s.tea);
        EXPECT_EQ(ctl().curCanGetTitleSequence(), s.canGet) << "after " << s.tea;
    }
    ctl().GetTitle();
    // Title 3 is obtainable as well, but one call claims only the next title, from 1 to 2.
    EXPECT_EQ(ctl().curGetTitleSequence(), 2);
    ASSERT_TRUE(ctl().GetTitleConfig(3));
    EXPECT_EQ(ctl().GetTitleConfig(3)->needNum, 6);
    EXPECT_FALSE(ctl().GetTitleConfig(4));
}

TEST_F(CollectionTest, EachCompletedLevelDrawsOneUncollectedBrand) {
    for (int level = 1; level <= 3; ++level) {
        Serve(101, true);
        ASSERT_TRUE(ctl().curBrandsConfig()) << level;
        EXPECT_EQ(int(ctl().getHasLockBrands().size()), level);
        // Every draw moves one brand out of the uncollected ids, so the two lists together stay at
        // three.
        EXPECT_EQ(int(ctl().lockedBrandIds.size()), 3 - level);
    }
    // The draw order is random, so a sorted copy is compared; the record itself is not reordered.
    auto brands = ctl().getHasLockBrands();
    std::sort(brands.begin(), brands.end());
    EXPECT_EQ(brands, (std::vector<int>{1, 2, 3}));
    Serve(102, true);
    // With no brand left the current one is empty; the brand of the level before is not shown
    // again.
    EXPECT_FALSE(ctl().curBrandsConfig()) << "all brands collected";
    EXPECT_EQ(ctl().getHasLockBrands().size(), 3u);
    Serve(102, false);
    EXPECT_FALSE(ctl().isLatestOrder());
}

TEST_F(CollectionTest, TheNinthOrderOfARunStartsTheListAgain) {
    // Serves 101 to 106, then 101 and 102 again. Repeats count towards the eight that the list can
    // hold.
    for (int i = 0; i < 8; ++i) Serve(101 + i % 6);
    EXPECT_EQ(ctl().curOrderId().size(), 8u);
    Serve(106);
    EXPECT_EQ(ctl().curOrderId(), (std::vector<int>{106}));
}

TEST_F(CollectionTest, UnknownMilkTeaIsLoggedAndChangesNothing) {
    LogCapture log;
    // Even as the last order of a level, an unknown id is turned away before anything is recorded.
    Serve(999, true);
    EXPECT_EQ(ctl().curGetMilkNum(), 0);
    EXPECT_TRUE(ctl().curOrderId().empty());
    EXPECT_EQ(log.Count("999表示的Id不存在", eng::LogLevel::Info), 1);
}

TEST_F(CollectionTest, StartSortsTheSavedTeasAndDropsCollectedBrands) {
    // Shutting down, changing the record and initialising again stands for a new start with a
    // saved game.
    ctl().OnDispose();
    ctl().Data().hasUnLockMilkTea = {105, 101, 103};
    ctl().Data().hasUnLockBrands = {2};
    ctl().OnInit();
    EXPECT_EQ(ctl().Data().hasUnLockMilkTea, (std::vector<int>{101, 103, 105}));
    EXPECT_EQ(ctl().getStarRankToDic(1)->size(), 2u);
    EXPECT_EQ(ctl().lockedBrandIds, (std::vector<int>{1, 3}));
}

TEST_F(CollectionTest, GmCollectsEverything) {
    // One tea is collected beforehand, so a total of 6, not 7, shows that it is not added twice.
    Serve(101);
    ctl().GM_UnlockAll();
    EXPECT_EQ(ctl().curGetMilkNum(), 6);
    // One call climbs from the first title to the last, without the step per order that serving
    // has.
    EXPECT_EQ(ctl().curCanGetTitleSequence(), 3);
    EXPECT_TRUE(ctl().lockedBrandIds.empty());
    EXPECT_EQ(ctl().getHasLockBrands().size(), 3u);
}

TEST(IllustrateRecord, RoundTripAndBrokenTexts) {
    IllustrateData d;
    d.hasUnLockMilkTea = {1001, 2002};
    d.curGetTitleSequence = 2;
    d.canGetTitleSequence = 3;
    d.hasUnLockBrands = {4};
    d.curOrderId = {1001, 1001};
    IllustrateData back = IllustrateData::FromJson(d.ToJson());
    // Comparing the written texts covers every saved field at once.
    EXPECT_EQ(back.ToJson(), d.ToJson());
    LogCapture log;
    struct Case {
        const char* text;
        // Text that is not a JSON object costs one warning. An object with a field of the wrong
        // type costs none; that field just keeps its default.
        int warnings;
    } cases[] = {{"", 0}, {"not json", 1}, {"[1]", 1}, {"{\"curOrderId\":\"x\"}", 0}};
    for (const Case& c : cases) {
        // The capture counts on across the cases, so each one is judged by the difference.
        int before = log.AllWarningsAndErrors();
        IllustrateData r = IllustrateData::FromJson(c.text);
        EXPECT_EQ(r.curGetTitleSequence, 1) << c.text;
        EXPECT_EQ(r.canGetTitleSequence, 1) << c.text;
        EXPECT_TRUE(r.curOrderId.empty()) << c.text;
        EXPECT_EQ(log.AllWarningsAndErrors() - before, c.warnings) << c.text;
    }
    // Of ten orders the last eight are kept, matching the limit while playing. Entries that are
    // not whole numbers, here "2" and 3.5, are dropped and the rest of the list survives.
    IllustrateData longRun = IllustrateData::FromJson(
        "{\"curOrderId\":[1,2,3,4,5,6,7,8,9,10],\"hasUnLockMilkTea\":[1,\"2\",3.5,4]}");
    EXPECT_EQ(longRun.curOrderId, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(longRun.hasUnLockMilkTea, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace game::test
