// Saved string forms of orders and boxes, and the box records built from the settings.
#include <gtest/gtest.h>

#include "game/play/board/box_state.h"
#include "game/play/level/milk_tea_pro.h"

namespace game {
namespace {

// Checks the text forms in which orders and boxes are saved, the box records built from them with
// the settings' codes, and the JSON records that carry them. A parser works on the string list it
// is given: ReadDataInfos fills dataList from it and SaveDataInfos writes dataList back into the
// same list. Boxes from BuildBoxInfos share their state with the box parser, so a card pushed onto
// a box shows up in the saved text.
TEST(SavedForms, OrdersReadAndWriteThroughTheSavedList) {
    struct Case {
        const char* text;
        int id;
        std::vector<int> delivered;
        const char* written;
    };
    // A card that is no number reads as 0 and keeps its place, so "3/x/7" becomes 3, 0, 7. A bad
    // id also becomes 0, and a missing underscore is added on writing.
    const Case cases[] = {
        {"1005_", 1005, {}, "1005_"},
        {"1005_3/x/7", 1005, {3, 0, 7}, "1005_3/0/7"},
        {"1005", 1005, {}, "1005_"},
        {"abc_4", 0, {4}, "0_4"},
        {"", 0, {}, "0_"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> saved{c.text};
        MilkTeaProParser parser(saved);
        parser.ReadDataInfos();
        ASSERT_EQ(parser.dataList.size(), 1u) << c.text;
        EXPECT_EQ(parser.dataList[0].id, c.id) << c.text;
        EXPECT_EQ(parser.dataList[0].comFormulationIDs, c.delivered) << c.text;
        parser.SaveDataInfos();
        EXPECT_EQ(saved, std::vector<std::string>{c.written}) << c.text;
    }
}

// No ReadDataInfos here: an order added to an empty list must still make the caller's record grow
// by one entry.
TEST(SavedForms, ParserWritesIntoTheRecordItWasGiven) {
    std::vector<std::string> record;
    MilkTeaProParser parser(record);
    parser.dataList.emplace_back(1001);
    parser.dataList.back().comFormulationIDs = {1, 2};
    parser.SaveDataInfos();
    EXPECT_EQ(record, std::vector<std::string>{"1001_1/2"});
}

TEST(SavedForms, BoxOpenOnlyForOne) {
    struct Case {
        const char* text;
        bool open;
        std::vector<int> cards;
    };
    // Only the exact flag 1 opens a box, so 2 and x leave it closed. Cards are read whatever the
    // flag says, with their order and duplicates kept, and a text without an underscore has no
    // cards.
    const Case cases[] = {{"1_", true, {}},    {"1_4/4/5", true, {4, 4, 5}},
                          {"0_2", false, {2}}, {"x_2", false, {2}},
                          {"2_", false, {}},   {"1", true, {}}};
    for (const Case& c : cases) {
        BoxStateData s = BoxStateData::FromString(c.text);
        EXPECT_EQ(s.isUnlock, c.open) << c.text;
        EXPECT_EQ(s.cardIDs, c.cards) << c.text;
    }
    EXPECT_EQ((BoxStateData{true, {7, 3}}).ToString(), "1_7/3");
    EXPECT_EQ((BoxStateData{false, {}}).ToString(), "0_");
}

TEST(BoxCodes, RulesComeFromTheSettingsAndFlagsFromTheRecord) {
    std::vector<std::string> saved{"1_3/3", "0_"};
    BoxStateParser parser(saved);
    parser.ReadDataInfos();
    // Seven codes meet two saved entries, so five new records are added to the parser's list. Code
    // 0 is open from the start, a positive code waits for an order with that number as its
    // parameter, -1 waits for a video and -2 for a pass.
    auto infos = BuildBoxInfos(parser, {0, 0, 0, 2, -1, -2, -3});
    ASSERT_EQ(infos.size(), 7u);
    EXPECT_TRUE(infos[0].IsUnlock());
    EXPECT_EQ(infos[0].CardIDs(), (std::vector<int>{3, 3}));
    EXPECT_FALSE(infos[1].IsUnlock());  // the saved flag wins over code 0
    EXPECT_TRUE(infos[2].IsUnlock());   // a new record: open for code 0
    EXPECT_EQ(infos[3].boxUnlockState, BoxUnlockState::ComOrderUnlock);
    EXPECT_EQ(infos[3].unlockParam, 2);
    EXPECT_FALSE(infos[3].IsUnlock());
    EXPECT_EQ(infos[4].boxUnlockState, BoxUnlockState::VideoUnlock);
    EXPECT_EQ(infos[5].boxUnlockState, BoxUnlockState::PassUnlock);
    EXPECT_EQ(infos[6].unlockParam, -3);  // waits for an order that never comes
    EXPECT_EQ(parser.dataList.size(), 7u);
    // The board edits the stack in place and the save writes it.
    infos[2].CardIDs().push_back(9);
    // A match of both state and parameter opens the box, which the saved "1_" below confirms. The
    // next box waits for a video, so the same call leaves it closed.
    EXPECT_TRUE(infos[3].CheckUnlock(BoxUnlockState::ComOrderUnlock, 2));
    EXPECT_FALSE(infos[4].CheckUnlock(BoxUnlockState::ComOrderUnlock, 2));
    parser.SaveDataInfos();
    EXPECT_EQ(saved[2], "1_9");
    EXPECT_EQ(saved[3], "1_");
}

TEST(BoxCodes, SavedEntriesBeyondTheSettingsStay) {
    std::vector<std::string> saved{"1_1", "1_2", "0_5"};
    BoxStateParser parser(saved);
    parser.ReadDataInfos();
    // Two codes build two boxes, but the third saved entry stays in the parser's list and is
    // written back unchanged.
    auto infos = BuildBoxInfos(parser, {0, 0});
    EXPECT_EQ(infos.size(), 2u);
    parser.SaveDataInfos();
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2], "0_5");
}

TEST(BoxCodes, RemoveTopCardAndGuideEntries) {
    BoxInfo info(std::make_shared<BoxStateData>(BoxStateData{true, {1, 2, 3}}),
                 BoxUnlockState::None, 0);
    // Cards come off the back: removing 2 from 1, 2, 3 leaves 1.
    info.RemoveTopCard(2);
    EXPECT_EQ(info.CardIDs(), std::vector<int>{1});
    info.AddCard({4, 4});
    // A count of 0 takes the whole stack, here 1, 4, 4, and not nothing.
    info.RemoveTopCard(0);
    EXPECT_TRUE(info.CardIDs().empty());

    auto ok = ParseGuideCardEntry("2_7_4");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->box, 2);
    EXPECT_EQ(ok->id, 7);
    EXPECT_EQ(ok->count, 4);
    // An entry needs exactly three whole numbers. A negative box, a count of 0 and an empty part
    // between underscores are all refused.
    for (const char* bad : {"", "1_2", "1_2_3_4", "a_1_2", "1_2_x", "-1_2_3", "1_2_0", "1__2"})
        EXPECT_FALSE(ParseGuideCardEntry(bad)) << bad;
}

}  // namespace
}  // namespace game

#include "game/play/board/box_data.h"
#include "game/play/level/level_data.h"
#include "tests/game/play/log_capture.h"

namespace game {
namespace {

TEST(SavedRecords, BrokenTextsReadAsDefaultsWithAWarning) {
    test::LogCapture log;
    // The first text is not valid JSON; the other two are valid but hold no object. Each gives a
    // default record and one warning, hence the counts of 3 below.
    for (const char* text : {"{broken", "[1,2]", "\"text\""}) {
        LevelData level = LevelData::FromJson(text);
        EXPECT_TRUE(level.isComLevel) << text;
        EXPECT_EQ(level.firstLevelFirstOder, 1) << text;
        EXPECT_TRUE(BoxData::FromJson(text).boxStateInfo.empty()) << text;
    }
    EXPECT_EQ(log.Warnings("LevelManager存档数据损坏"), 3);
    EXPECT_EQ(log.Warnings("BoxManager存档数据损坏"), 3);
    // Members of the wrong type keep their defaults; the rest is read.
    LevelData mixed = LevelData::FromJson(
        R"({"isComLevel":false,"waitCardNum":"many","curOrderIndex":3,"milkteaProInfo":["1001_",7]})");
    EXPECT_FALSE(mixed.isComLevel);
    EXPECT_EQ(mixed.waitCardNum, 0);
    EXPECT_EQ(mixed.curOrderIndex, 3);
    // Inside a list only the entry of the wrong type is dropped, so 7 goes and "1001_" stays.
    EXPECT_EQ(mixed.milkteaProInfo, std::vector<std::string>{"1001_"});
    EXPECT_TRUE(LevelData::FromJson("").isComLevel);
}

TEST(SavedRecords, EachHalfOfTheBoardsPairCarriesTheOther) {
    BoxData d;
    d.boxStateInfo = {"1_2/2", "0_"};
    d.settleSerial = 5;
    d.pairLevel = LevelData{};
    d.pairLevel->curOrderIndex = 3;
    d.pairLevel->settleSerial = 5;
    // The level inside a box record brings its own copy of the boxes, which must be gone after the
    // round trip; otherwise the two records would nest in each other.
    d.pairLevel->pairBoxStateInfo = std::vector<std::string>{"not kept"};
    BoxData back = BoxData::FromJson(d.ToJson());
    ASSERT_TRUE(back.pairLevel);
    EXPECT_EQ(back.pairLevel->curOrderIndex, 3);
    EXPECT_FALSE(back.pairLevel->pairBoxStateInfo) << "the copy holds no copy of its own";
    EXPECT_EQ(back.boxStateInfo, d.boxStateInfo);

    LevelData l;
    l.pairBoxStateInfo = std::vector<std::string>{"1_2/2", "0_"};
    EXPECT_EQ(LevelData::FromJson(l.ToJson()).pairBoxStateInfo, l.pairBoxStateInfo);
    // A record of an earlier build has no copy (and the boxes of the write before).
    EXPECT_FALSE(LevelData::FromJson(R"({"settleSerial":4})").pairBoxStateInfo);
    EXPECT_EQ(BoxData::FromJson(R"({"settleSerial":5,"prevBoxStateInfo":["1_"]})").prevBoxStateInfo,
              std::vector<std::string>{"1_"});
}

}  // namespace
}  // namespace game
