// The game's tables as authored pass; each broken reference is refused with its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/data/json.h"
#include "tests/tools/packer/rule_support.h"
#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace {

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

// The authored tables. The fixture copies them and BrokenReferencesAreRefused restores from them,
// so no test may write here.
const fs::path kTables = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content" /
                         "bundles" / "tables" / "data" / "config";

// Gives every test its own copy of the tables and atlases, which CheckWith edits, plans and
// checks. An edit stays on disk until the test ends or overwrites it, so a test that runs several
// edits has to restore the table or replace the same value.
class TableCheckTest : public ::testing::Test {
protected:
    // Clears what an interrupted run may have left before it copies. The tables are copied file by
    // file; the atlases lie three levels above kTables, from config through data and tables to
    // bundles.
    TableCheckTest() {
        fs::remove_all(root);
        fs::create_directories(root / "bundles/tables/data/config");
        for (auto& e : fs::directory_iterator(kTables))
            fs::copy_file(e.path(), root / "bundles/tables/data/config" / e.path().filename());
        // Language images name atlases: the content's atlases come along.
        fs::copy(kTables.parent_path().parent_path().parent_path() / "atlases",
                 root / "bundles/atlases", fs::copy_options::recursive);
    }
    ~TableCheckTest() override { fs::remove_all(root); }

    // The table is named without its extension: "AudioConfig" reads AudioConfig.json from the
    // copy, not from the authored content.
    Tree Read(const std::string& table) {
        std::ifstream in(root / "bundles/tables/data/config" / (table + ".json"));
        return Tree::parse(in);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before the plan is made.
    void Write(const std::string& table, const Tree& doc) {
        std::ofstream(root / "bundles/tables/data/config" / (table + ".json")) << doc.dump(1);
    }
    // Changes one table, then checks them all.
    packer::TableReport CheckWith(const std::string& table,
                                  const std::function<void(Tree&)>& edit) {
        // An empty table name skips the edit and checks the files as they lie, so the edit may
        // then be empty too. With a name, the edit must be callable.
        if (!table.empty()) {
            Tree doc = Read(table);
            edit(doc);
            Write(table, doc);
        }
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        // The plan has to succeed even with a broken table: the fault is to be found by
        // checkGameTables, whose report is what the tests look at.
        EXPECT_TRUE(errors.empty());
        return packer::checkGameTables(plan, root);
    }
    // Returns a reference into doc, so an assignment through it changes the table that CheckWith
    // then writes. Rows are found by id, not by position. A missing id throws, so a case whose row
    // has left the tables fails loudly and doesn't pass on an unchanged table.
    static Tree& Row(Tree& doc, int id) {
        for (auto& r : doc["Datas"])
            if (r["id"] == id) return r;
        throw std::runtime_error("no row " + std::to_string(id));
    }
    // True if one line contains part. Order and other lines don't matter, so a case still holds
    // when its edit causes further errors.
    static bool Has(const std::vector<std::string>& lines, const std::string& part) {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path root = packer::test::PerTestDir("tables-");
};

TEST_F(TableCheckTest, AuthoredTablesPass) {
    // Warnings must be absent as well as errors, so a warning seen in another test comes from that
    // test's edit.
    auto report = CheckWith("", {});
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

TEST_F(TableCheckTest, LanguageImagesNameAtlasesAndSprites) {
    // Each pair holds a sprite name, then an atlas name. The first row has a real atlas without
    // that sprite; the second names an atlas that doesn't exist.
    struct Case {
        Tree pair;
        std::string expected;
    } cases[] = {
        {Tree::array({"sign_xx", "KitLang"}), "atlas \"KitLang\" has no sprite \"sign_xx\""},
        {Tree::array({"sign_zh", "NoAtlas"}), "atlas \"NoAtlas\" does not exist"},
    };
    for (auto& c : cases) {
        // Both rounds write the same cell, the "en" of the first row, so the second pair replaces
        // the first and the table needs no restoring in between.
        auto report =
            CheckWith("MLanguageImageConfig", [&](Tree& d) { d["Datas"][0]["en"] = c.pair; });
        EXPECT_TRUE(Has(report.errors, c.expected)) << c.expected;
    }
}

TEST_F(TableCheckTest, BrokenReferencesAreRefused) {
    // The table is the one file the edit changes; the error may still name another, as when a
    // language key or a sound is looked up elsewhere.
    struct Case {
        const char* label;
        std::string table;
        std::function<void(Tree&)> edit;
        std::string expected;
    };
    // Each row breaks one rule and expects the text that tells it apart. The packed strings are
    // read by position: in guideCardData "8_1_5" is refused for box 8 and "1_77_5" for formulation
    // 77, so the box comes first and the formulation second. Ranges are tested from outside, such
    // as VideFlag 3 against 0..2 and showType -1 below 0. "row N" in an error counts from 0, while
    // "row 1001" in the language case is an id.
    const std::vector<Case> cases = {
        {"dangling formulation id", "MilkTeaConfig",
         [](Tree& d) {
             // Only 99 is expected in the error, so the message has to single out the dangling id
             // and not the whole list.
             Row(d, 1002)["formulationIDs"] = {2, 99};
         },
         "MilkTeaConfig.json: milk tea 1002: formulation 99 does not exist"},
        {"order star without milk teas", "OrdersConfig",
         [](Tree& d) {
             // The number before the underscore is the star: "4_60" asks for star 4, which the
             // error then names.
             Row(d, 8)["starWeight"] = {"2_40", "4_60"};
         },
         "OrdersConfig.json: order 8: star 4 has no milk tea"},
        {"guide milk tea missing", "SettingConfig", [](Tree& d) { d["guideMilkID"] = 4242; },
         "guideMilkID: milk tea 4242 does not exist"},
        {"guide cards in a locked box", "SettingConfig",
         [](Tree& d) { d["guideCardData"][0] = "8_1_5"; }, "box 8 is not open"},
        {"guide cards of an unknown kind", "SettingConfig",
         [](Tree& d) { d["guideCardData"][1] = "1_77_5"; }, "formulation 77 does not exist"},
        {"fallback milk tea missing", "MilkTeaConfig", [](Tree& d) { Row(d, 1001)["id"] = 1099; },
         "milk tea 1001 (the fallback order) is missing"},
        {"duplicate id", "BrandsConfig", [](Tree& d) { Row(d, 2)["id"] = 1; },
         "id 1 is used twice"},
        {"unknown field", "TitleConfigConfig", [](Tree& d) { Row(d, 1)["sequense"] = 1; },
         "unknown field \"sequense\""},
        {"wrong field type", "OrdersConfig", [](Tree& d) { Row(d, 1)["oneFoodReward"] = "thirty"; },
         "is not a number"},
        {"order ids with a gap", "OrdersConfig", [](Tree& d) { Row(d, 3)["id"] = 9; },
         "3 is missing"},
        {"guide target box locked", "GuideConfig",
         [](Tree& d) { Row(d, 1001)["guideTarParam"] = 9; },
         "target 9 is neither an open box nor 101..104"},
        {"no cn area", "RankCountryConfig", [](Tree& d) { Row(d, 1)["countryCode"] = "xx"; },
         "the area \"cn\" is needed"},
        {"time bands end early", "RefreshTimeRuleConfig",
         [](Tree& d) {
             // Row 6 is the last band. Ending it at [22, 0] leaves the rest of the day up to [23,
             // 59] uncovered.
             Row(d, 6)["refreshTimeRange"] = {22, 0};
         },
         "the last band ends at [23, 59]"},
        {"title sequence twice", "TitleConfigConfig", [](Tree& d) { Row(d, 3)["sequence"] = 2; },
         "sequence 2 is used twice"},
        {"decimal text", "SettingConfig", [](Tree& d) { d["cardUpT"] = "fast"; },
         "cardUpT: \"fast\" is not a number"},
        {"array form", "BrandsConfig", [](Tree& d) { d = d["Datas"]; },
         "a table is {\"Datas\": [rows]}"},
        {"sound id missing", "AudioConfig",
         [](Tree& d) {
             // Erases by position, not by id: index 4 is the fifth row, sound 1005. The order is
             // the one the rows further down rely on, where 1004 is row 3 and 1006 is row 5.
             auto& rows = d["Datas"];
             rows.erase(rows.begin() + 4);
         },
         "AudioConfig.json: sound 1005 is missing"},
        {"music that does not loop", "AudioConfig", [](Tree& d) { Row(d, 1002)["Ptype"] = 1; },
         "sound 1002: the music is a looping Music sound"},
        {"unknown voice", "AudioConfig", [](Tree& d) { Row(d, 1004)["VoiceType"] = 3; },
         "sound 1004: VoiceType is 1 (music) or 2 (sound)"},
        {"unknown sound kind", "AudioConfig", [](Tree& d) { Row(d, 1009)["Ptype"] = 5; },
         "sound 1009: Ptype lies in 1..4"},
        {"clip named with its extension", "AudioConfig",
         [](Tree& d) { Row(d, 1009)["ResPath"] = "Audio/Once/click.wav"; },
         "names its clip without an extension"},
        {"sound id twice", "AudioConfig", [](Tree& d) { Row(d, 1010)["id"] = 1011; },
         "id 1011 is used twice"},
        {"unknown effect kind", "EffectConfig",
         [](Tree& d) {
             // Replaces all rows by a single one, so the case doesn't depend on what the authored
             // table holds. The outer braces give the array, the next the row, the inner ones its
             // members; type 7 lies outside 0..3.
             d["Datas"] = Tree::array({{{"id", 1}, {"type", 7}, {"res", "x"}}});
         },
         "effect 1: type lies in 0..3"},
        {"video flag out of range", "VideoBtnConfig", [](Tree& d) { Row(d, 101)["VideFlag"] = 3; },
         "VideoBtnConfig.json: button 101: VideFlag lies in 0..2"},
        {"video show type out of range", "VideoBtnConfig",
         [](Tree& d) { Row(d, 102)["showType"] = -1; }, "button 102: showType lies in 0..2"},
        {"video click sound unknown", "VideoBtnConfig", [](Tree& d) { Row(d, 103)["AudioId"] = 5; },
         "button 103: AudioId 5 is not a sound of AudioConfig"},
        {"video button id twice", "VideoBtnConfig", [](Tree& d) { Row(d, 104)["id"] = 105; },
         "id 105 is used twice"},
        {"video row field misspelt", "VideoBtnConfig",
         [](Tree& d) { Row(d, 106)["ReportLabel"] = "x"; }, "unknown field \"ReportLabel\""},
        {"sound without its clip path", "AudioConfig",
         [](Tree& d) { Row(d, 1004)["ResPath"] = ""; },
         "AudioConfig.json: row 3: \"ResPath\" is empty"},
        {"sound column left out", "AudioConfig", [](Tree& d) { Row(d, 1006).erase("Vol"); },
         "AudioConfig.json: row 5: \"Vol\" is missing"},
        {"video report label empty", "VideoBtnConfig",
         [](Tree& d) { Row(d, 105)["ReportLable"] = ""; },
         "VideoBtnConfig.json: row 4: \"ReportLable\" is empty"},
        {"video column left out", "VideoBtnConfig",
         [](Tree& d) { Row(d, 101).erase("Video_param2"); },
         "VideoBtnConfig.json: row 0: \"Video_param2\" is missing"},
        {"text key without a language row", "MilkTeaConfig",
         [](Tree& d) { Row(d, 1001)["name"] = "milktea_nowhere_name"; },
         "row 1001: name \"milktea_nowhere_name\" has no LanguageConfig row"},
    };
    for (const auto& c : cases) {
        // Each case starts from the authored tables.
        fs::copy_file(kTables / (c.table + ".json"),
                      root / "bundles/tables/data/config" / (c.table + ".json"),
                      fs::copy_options::overwrite_existing);
        // Checks all the tables, not just the edited one, so a reference from another table into
        // this one is covered as well.
        auto report = CheckWith(c.table, c.edit);
        EXPECT_TRUE(Has(report.errors, c.expected))
            << c.label << ": " << (report.errors.empty() ? "no error" : report.errors.front());
        // Restores the table once more after the check. The copy at the top of the loop covers
        // only the next case's own table, so without this a broken MilkTeaConfig would still be
        // there when an OrdersConfig case runs.
        fs::copy_file(kTables / (c.table + ".json"),
                      root / "bundles/tables/data/config" / (c.table + ".json"),
                      fs::copy_options::overwrite_existing);
    }
}

// Two faults go into one check, an absent table and a shortage of milk teas, which shows that the
// missing table doesn't stop the others from being checked.
TEST_F(TableCheckTest, MissingTableIsReportedAndShortStarsWarn) {
    fs::remove(root / "bundles/tables/data/config/GuideConfig.json");
    auto report = CheckWith("MilkTeaConfig", [](Tree& d) {
        // Leave star 3 with one milk tea for the five orders that ask for it.
        Tree kept = Tree::array();
        // Keeps every row of another rank and, of rank 3, only 3001. The rows are gathered in a
        // new array because erasing while walking over them would upset the loop.
        for (auto& r : d["Datas"])
            if (r["startRank"] != 3 || r["id"] == 3001) kept.push_back(r);
        d["Datas"] = kept;
    });
    EXPECT_TRUE(Has(report.errors, "GuideConfig.json: the table is missing"));
    // One milk tea for five orders is a warning. A star with none is an error, as the OrdersConfig
    // case above expects.
    EXPECT_TRUE(Has(report.warnings, "star 3 has 1 milk teas for 5 orders"));
}

TEST_F(TableCheckTest, VideoButtonsNeedARowAndAShowingRowWarnsOtherwise) {
    // The fixture copies no templates, so the folder has to be made before the panel can be
    // written.
    fs::create_directories(root / "bundles/templates/UI");
    // Places two buttons: 101, which has a row, and 999, which has none. The two component types
    // show that both are searched for a videoID.
    std::ofstream(root / "bundles/templates/UI/VideoPanel.json") << R"({"name": "VideoPanel",
        "children": [{"name": "a", "components": [{"type": "UIVideoBtn", "fields": {"videoID": 101}}]},
                     {"name": "b", "components": [{"type": "ModelVideoBtn", "fields": {"videoID": 999}}]}]})";
    auto report = CheckWith("VideoBtnConfig", [](Tree& d) {
        // No template here places button 107, so hiding it is only worth a warning.
        Row(d, 107)["showType"] = 0;
        Row(d, 108)["AudioId"] = 1009;  // a sound of the table
    });
    // Neither edit may count as an error of the table: the hidden row is unplaced, and 1009 is a
    // sound AudioConfig has.
    EXPECT_FALSE(Has(report.errors, "VideoBtnConfig.json"));
    EXPECT_FALSE(Has(report.errors, "video button 101"));
    EXPECT_TRUE(
        Has(report.errors,
            "VideoPanel.json: ModelVideoBtn names video button 999, which VideoBtnConfig lacks"));
    EXPECT_TRUE(
        Has(report.warnings, "button 107: showType 0 (Condition) is shown by no game window"));
}

TEST_F(TableCheckTest, AHiddenRowUnderAPlacedButtonIsRefused) {
    fs::create_directories(root / "bundles/templates/UI");
    // The panel places button 107, the same row the edit below hides.
    std::ofstream(root / "bundles/templates/UI/VideoPanel.json") << R"({"name": "VideoPanel",
        "children": [{"name": "a", "components": [{"type": "UIVideoBtn", "fields": {"videoID": 107}}]}]})";
    // The same edit as in the test above. There the button wasn't placed and a warning was enough;
    // here it is placed, and the result is an error.
    auto report = CheckWith("VideoBtnConfig", [](Tree& d) { Row(d, 107)["showType"] = 0; });
    EXPECT_TRUE(Has(report.errors,
                    "VideoBtnConfig.json: button 107: showType 0 (Condition) hides "
                    "the button the templates place"));
    // The error takes the place of the warning, so the button isn't reported twice.
    EXPECT_FALSE(Has(report.warnings, "button 107"));
}

TEST_F(TableCheckTest, OtherContentIsNotChecked) {
    // With both of these tables gone the content no longer counts as this game's, and the other
    // tables left in the folder raise no error. Removing GuideConfig alone, as above, is reported
    // as a missing table.
    fs::remove(root / "bundles/tables/data/config/MilkTeaConfig.json");
    fs::remove(root / "bundles/tables/data/config/OrdersConfig.json");
    auto report = CheckWith("", {});
    EXPECT_TRUE(report.errors.empty());
}

}  // namespace
