// The validator's language and scene rules over a copy of the real content: as authored it
// passes; each row breaks one rule and expects the error naming the file and the place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/data/json.h"
#include "game/registry/register_all.h"
#include "tests/tools/packer/rule_support.h"
#include "tools/packer/lang_check.h"
#include "tools/packer/layer_check.h"
#include "tools/packer/plan.h"
#include "tools/packer/scene_check.h"

namespace {

using packer::test::Has;

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

// Runs the packer's rule checks in-process over a throwaway tree and compares the error texts they
// collect. The fixture copies the content into its own folder, Check edits one JSON file there,
// builds a plan from the folder and feeds that plan to the language and scene rules. Tests of
// other rules, such as text formats and sorting layers, build their plan in a local lambda
// instead. Edits stay on disk, so the table-driven tests recreate the folder before each row.
const fs::path kContent = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";

class ContentRulesTest : public ::testing::Test {
protected:
    // root already has its value here, since default member initializers run before the
    // constructor body. Clearing it first removes what an aborted run may have left behind, and
    // the folder has to exist before the copy, which creates just the last directory of its target
    // path.
    ContentRulesTest() {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "root"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
    }
    ~ContentRulesTest() override { fs::remove_all(root); }

    // Paths are relative to the copy, so a test that reads, edits and writes back leaves the
    // authored content untouched.
    Tree Read(const std::string& rel) {
        std::ifstream in(root / rel);
        return Tree::parse(in);
    }
    void Write(const std::string& rel, const Tree& doc) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before a plan is made from the folder.
        std::ofstream(root / rel) << doc.dump(1);
    }

    // With an empty file name nothing is edited and edit is not called, which is why callers may
    // pass an empty function. Both rule sets write into one report, so a returned list can mix
    // language and scene errors.
    std::vector<std::string> Check(const std::string& file, const std::function<void(Tree&)>& edit,
                                   const std::vector<std::string>& codeKeys = {}) {
        if (!file.empty()) {
            Tree doc = Read(file);
            edit(doc);
            Write(file, doc);
        }
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        // Planning errors fail the test here and are not part of the returned list. The streamed
        // front() is evaluated only when the expectation fails, so it does not touch an empty
        // vector; the same holds for the other messages built this way.
        EXPECT_TRUE(errors.empty()) << errors.front();
        packer::TableReport report;
        packer::checkLanguages(plan, root, codeKeys, report);
        packer::checkScenes(plan, root, "proj_tesk", report);
        return report.errors;
    }

    // Walks one name per call: "Board/Boxes/Box3" looks for Board, then calls itself on that node
    // with "Boxes/Box3". A scene starts at its "roots", a template at its "children", so a
    // template path leaves out the template's own name: "Panel/Title", not
    // "settingUI/Panel/Title". Among siblings of one name the first wins. Callers dereference the
    // result directly, so their paths must follow the authored names. The pointer leads into the
    // tree and lasts only until the array holding it changes.
    static Tree* Find(Tree& node, const std::string& path) {
        auto slash = path.find('/');
        std::string head = path.substr(0, slash);
        Tree* list = node.contains("roots") ? &node["roots"] : &node["children"];
        for (auto& child : *list)
            if (child["name"] == head)
                return slash == std::string::npos ? &child : Find(child, path.substr(slash + 1));
        return nullptr;
    }
    // Removes the first component of that type and leaves the node alone if there is none.
    static void DropComponent(Tree& node, const std::string& type) {
        auto& list = node["components"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["type"] == type) {
                // Erasing invalidates the iterator, so the loop must end here.
                list.erase(it);
                return;
            }
    }
    // Splits at the last slash: "Board/Boxes/Box3/Lock" finds the parent "Board/Boxes/Box3" and
    // removes its child "Lock" with everything below it. The path needs a slash, so an object
    // among the scene's roots cannot be dropped this way.
    static void DropChild(Tree& scene, const std::string& path) {
        auto slash = path.rfind('/');
        Tree* parent = Find(scene, path.substr(0, slash));
        auto& list = (*parent)["children"];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["name"] == path.substr(slash + 1)) {
                list.erase(it);
                return;
            }
    }

    fs::path root = packer::test::PerTestDir("rules-");
};

constexpr const char* kLang = "bundles/tables/data/config/LanguageConfig.json";
constexpr const char* kMain = "bundles/scenes/ZuruRaraZodu.json";
constexpr const char* kLevel = "bundles/scenes/LevelScene.json";

// The baseline for the rows below: while it passes, an error they see comes from their own edit.
// The two keys stand in for those the game's code would hand over.
TEST_F(ContentRulesTest, AuthoredContentPasses) {
    auto errors = Check("", {}, {"guide_1007", "Tip_NoBox"});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The edits address rows by position, and the first expected text also names the key of row 0, so
// reordering the start of the authored table means adapting these cases.
TEST_F(ContentRulesTest, LanguageRowsAndKeys) {
    struct Case {
        const char* name;
        std::function<void(Tree&)> edit;
        std::string expected;
    } cases[] = {
        {"carried column empty", [](Tree& d) { d["Datas"][0]["zh_tw"] = ""; },
         "LanguageConfig.json: row 0 \"ui_common_confirm\": \"zh_tw\" is empty"},
        {"carried column missing", [](Tree& d) { d["Datas"][1].erase("en"); }, "\"en\" is empty"},
        {"placeholder lost",
         [](Tree& d) {
             // en and zh_cn both get {0} and zh_tw gets none, so zh_tw is the one column that
             // disagrees with en.
             d["Datas"][0]["en"] = "OK {0}";
             d["Datas"][0]["zh_cn"] = "{0}确认";
             d["Datas"][0]["zh_tw"] = "確認";
         },
         "\"zh_tw\" has other placeholders than \"en\""},
        {"key twice", [](Tree& d) { d["Datas"][2]["id"] = d["Datas"][1]["id"]; },
         "the key is used twice"},
        {"id not a text", [](Tree& d) { d["Datas"][3]["id"] = 7; }, "row 3: \"id\" is a text"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's damage is still in the folder. Without a fresh copy its errors would
        // mix with this row's and could hide a rule that no longer fires.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "root"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
        auto errors = Check(kLang, c.edit);
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

// The edit empties a column of row 0, where an empty zh_tw is an error above; the choice of column
// alone makes the difference.
TEST_F(ContentRulesTest, UncarriedLanguagesMayStayEmpty) {
    // The project carries zh_cn, zh_tw and en; the other columns are not shipped.
    auto errors = Check(kLang, [](Tree& d) { d["Datas"][0]["ja"] = ""; });
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ContentRulesTest, KeysOfCodeAndTemplatesNeedRows) {
    // No file changes here; the missing key arrives through codeKeys, and the error therefore
    // names the game's code as its place instead of a file.
    auto errors = Check("", {}, {"no_such_key"});
    EXPECT_TRUE(Has(errors, "the game's code: text key \"no_such_key\" has no row"));

    fs::create_directories(root / "bundles/templates/UI/Probe");
    // The key sits on a child object, so the expected place "Label/Title" shows that the check
    // descends into children and builds the path from the template's root name.
    std::ofstream(root / "bundles/templates/UI/Probe/Label.json") << R"({"name": "Label",
        "components": [{"type": "RectTransform"}],
        "children": [{"name": "Title", "components": [
            {"type": "UILangText", "fields": {"key": "probe_title"}}]}]})";
    // No code keys are passed this time, which leaves the new template as the source of the error.
    errors = Check("", {});
    EXPECT_TRUE(
        Has(errors, "templates/UI/Probe/Label.json: Label/Title: text key \"probe_title\""));
}

TEST_F(ContentRulesTest, AWindowLabelWithWordsNeedsALanguageKey) {
    const std::string file = "bundles/templates/UI/MainMenu/settingUI.json";
    struct Case {
        const char* name;
        std::function<void(Tree&)> edit;
        std::string expected;  // empty: passes
    } cases[] = {
        {"a Chinese label without its key",
         [](Tree& d) { DropComponent(*Find(d, "Panel/Title"), "UILangText"); },
         "templates/UI/MainMenu/settingUI.json: settingUI/Panel/Title: the label \"设置\" has "
         "no language key"},
        {"an English label without a key",
         [](Tree& d) {
             Tree& title = *Find(d, "Panel/Title");
             // Removing the component first leaves a plain label. The title reference stays valid
             // because the erase changes the array inside it, not the one that holds it.
             DropComponent(title, "UILangText");
             for (auto& c : title["components"])
                 if (c["type"] == "Text") c["fields"]["text"] = "Settings";
         },
         "settingUI/Panel/Title: the label \"Settings\" has no language key"},
        {"a symbol needs none",
         [](Tree& d) {
             // Signs and digits without a letter count as no words, so this label passes though
             // its language component is gone.
             Tree& title = *Find(d, "Panel/Title");
             DropComponent(title, "UILangText");
             for (auto& c : title["components"])
                 if (c["type"] == "Text") c["fields"]["text"] = "× ▶ 8/8";
         },
         ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "root"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
        auto errors = Check(file, c.edit);
        // An empty expectation demands a list with no errors at all, so the rest of the copied
        // content has to be intact as well.
        if (c.expected.empty())
            EXPECT_TRUE(errors.empty()) << errors.front();
        else
            EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

TEST_F(ContentRulesTest, EveryKeyTheGameCodeNamesHasARow) {
    // Takes the list from the game itself rather than repeating it here, so a key added there is
    // checked against the table without a change to this test.
    const auto keys = game::CodeTextKeys();
    auto errors = Check("", {}, keys);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The windows' formats are among them, not only the fixed texts.
    for (const char* key : {"failRemindUI_logoText", "orignalStartUI_ReportText", "Tip_NoBox"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    // Shows that the passing check above really looks at these keys: once the row of one of them
    // is gone, that key must be reported.
    errors = Check(
        kLang,
        [](Tree& d) {
            auto& rows = d["Datas"];
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if ((*it)["id"] == "failRemindUI_logoText") {
                    // The return is needed because the erase has invalidated the iterator.
                    rows.erase(it);
                    return;
                }
        },
        keys);
    EXPECT_TRUE(Has(errors, "the game's code: text key \"failRemindUI_logoText\" has no row"))
        << (errors.empty() ? "no error" : errors.front());
}

TEST_F(ContentRulesTest, FormattedTextsHoldThePlaceholdersTheCodeFills) {
    std::vector<packer::CodeTextFormat> formats;
    // Turns the game's pairs of key and arguments into the packer's own struct, which is the form
    // the check takes.
    for (auto& [key, args] : game::CodeTextFormats()) formats.push_back({key, args});
    // Makes a new plan at every call, so it sees the folder as it is at that moment, and runs the
    // format rule alone.
    auto check = [&] {
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        packer::TableReport report;
        packer::checkTextFormats(plan, root, formats, report);
        return report.errors;
    };
    EXPECT_TRUE(check().empty()) << check().front();
    struct Case {
        const char* name;
        std::function<void(Tree&)> row;
        std::string expected;
    } cases[] = {
        {"the second number lost in every column",
         [](Tree& r) {
             // All three columns lose {1} together and still agree with one another. Comparing
             // translations would not notice; comparing [{0}] with the [{0} {1}] that the code
             // fills does.
             for (const char* c : {"zh_cn", "zh_tw", "en"}) r[c] = "{0}";
         },
         "\"orignalStartUI_ReportText\": \"en\" holds [{0}] where the game's code fills [{0} "
         "{1}]"},
        {"a stray brace",
         [](Tree& r) {
             // Both placeholders are present, so the lone closing brace is the sole cause of the
             // error.
             for (const char* c : {"zh_cn", "zh_tw", "en"}) r[c] = "{0} {1} }";
         },
         "\"orignalStartUI_ReportText\": \"zh_cn\" has a brace that is no placeholder"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "root"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
        Tree doc = Read(kLang);
        // Finds the row by its key, so the order of the table does not matter here.
        for (auto& r : doc["Datas"])
            if (r["id"] == "orignalStartUI_ReportText") c.row(r);
        Write(kLang, doc);
        auto errors = check();
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

TEST_F(ContentRulesTest, DeviceProfilesStartTheGame) {
    // The fixture copies just "bundles" and "root", so the profiles have to be added before a
    // check can look at them.
    fs::copy(kContent / "device", root / "device", fs::copy_options::recursive);
    EXPECT_TRUE(Check("", {}).empty()) << Check("", {}).front();
    // Runs after the unedited profiles have passed, so the error can be put down to the changed
    // name.
    auto errors = Check("device/default-profile.json",
                        [](Tree& p) { p["startGame"]["gameName"] = "proj_other"; });
    EXPECT_TRUE(Has(errors,
                    "device/default-profile.json: startGame.gameName \"proj_other\" is "
                    "not the game \"proj_tesk\""))
        << (errors.empty() ? "no error" : errors.front());
}

// Each edit takes away or alters one thing the scene must have, or adds one it must not. The
// GameEntry edits reach for components[0], so they rely on that component staying first in the
// authored scene.
TEST_F(ContentRulesTest, ScenesHoldWhatTheCodeFinds) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Tree&)> edit;
        std::string expected;
    } cases[] = {
        {"wrong game name", kMain,
         [](Tree& s) { (*Find(s, "GameEntry"))["components"][0]["fields"]["AppName"] = "other"; },
         "GameEntry: AppName \"other\" is not the game \"proj_tesk\""},
        {"game id out of range", kMain,
         [](Tree& s) { (*Find(s, "GameEntry"))["components"][0]["fields"]["gameId"] = 9001; },
         "gameId lies in 3000..5000"},
        {"no event system", kMain, [](Tree& s) { DropChild(s, "GameEntry/EventSystem"); },
         "object \"GameEntry/EventSystem\" is missing"},
        {"no UI camera", kMain,
         [](Tree& s) { DropComponent(*Find(s, "UICanvas/UICamera"), "Camera"); },
         "object \"UICanvas/UICamera\" needs a Camera component"},
        {"canvas untagged", kMain, [](Tree& s) { (*Find(s, "UICanvas"))["tag"] = "Untagged"; },
         "\"UICanvas\" is tagged \"GFUICanvas\""},
        {"code-made object authored", kMain,
         [](Tree& s) {
             // A root object with nothing but this name is enough to break the rule.
             s["roots"].push_back(Tree{{"name", "HttpManager"}});
         },
         "object \"HttpManager\": the code makes \"HttpManager\" itself"},
        {"no magnet slot", kLevel, [](Tree& s) { DropChild(s, "Board/MagnetSlots/Slot2"); },
         "object \"Board/MagnetSlots/Slot2\" is missing"},
        {"box without lock", kLevel, [](Tree& s) { DropChild(s, "Board/Boxes/Box3/Lock"); },
         "LevelScene.json: object \"Board/Boxes/Box3/Lock\" is missing"},
        {"no audio pruner", kLevel,
         [](Tree& s) { DropComponent(*Find(s, "Board/AudioPruner"), "AudioSpecialDeal"); },
         "\"Board/AudioPruner\" needs a AudioSpecialDeal component"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "root"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
        auto errors = Check(c.file, c.edit);
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

TEST_F(ContentRulesTest, SortingLayersAreOnesTheRendererKnows) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Tree&)> edit;
        std::string expected;
    } cases[] = {
        {"a window canvas misspelt", "bundles/templates/UI/MainMenu/NewTitleUI.json",
         [](Tree& t) {
             // "UITips" is one letter off the valid "UITip", and the expected text also pins the
             // list of layers offered as the alternatives.
             for (auto& c : (*Find(t, "Panel/titleBg"))["components"])
                 if (c["type"] == "Canvas") c["fields"]["sortingLayerName"] = "UITips";
         },
         "NewTitleUI.json: NewTitleUI/Panel/titleBg: Canvas.sortingLayerName \"UITips\" is not a "
         "sorting layer (Default, UIWindow, UIPopup, UITip, Top)"},
        {"a layer of the root in other case", "bundles/templates/UI/UIRoot.json",
         [](Tree& t) {
             // A lambda cannot call itself by name, so it is held in a std::function that it
             // captures by reference. The search goes depth first, changes the first layer name it
             // meets and passes true upwards to stop there.
             std::function<bool(Tree&)> first = [&](Tree& node) {
                 for (auto& c : node["components"])
                     if (c["fields"].contains("sortingLayerName")) {
                         // Differs from "UIPopup" in case alone, so the error proves that names
                         // are compared exactly.
                         c["fields"]["sortingLayerName"] = "uipopup";
                         return true;
                     }
                 if (node.contains("children"))
                     for (auto& child : node["children"])
                         if (first(child)) return true;
                 return false;
             };
             // A failed assertion leaves this lambda, not the test; the loop below goes on and
             // checks the unchanged file.
             ASSERT_TRUE(first(t));
         },
         "UIRoot.json: "},
    };
    auto authored = [&] {
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        packer::TableReport report;
        packer::checkSortingLayers(plan, root, report);
        return report.errors;
    };
    EXPECT_TRUE(authored().empty()) << authored().front();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "root"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
        // Edits the file by hand because Check would run the language and scene rules, not this
        // one.
        Tree doc = Read(c.file);
        c.edit(doc);
        Write(c.file, doc);
        auto errors = authored();
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
        // Needed for the second row, whose expected text is a bare file name that another error in
        // that file would match too.
        EXPECT_TRUE(Has(errors, "is not a sorting layer"));
    }
}

}  // namespace
