// The window and item templates against what their classes bind, over a copy of the real
// content: as authored they pass; each row breaks one rule and expects its error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/data/json.h"
#include "tests/tools/packer/rule_support.h"
#include "tools/packer/plan.h"
#include "tools/packer/template_check.h"

namespace {

using packer::test::Has;

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

// Two parent_path() calls climb two levels, so a define of /src/tests/data gives /src/content.
// With a slash at the end of the define the first call would strip just that slash and the path
// would stop one level too low.
const fs::path kContent = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";
// Relative to the content root, so the same string works under kContent and under the copy. File
// names are joined to it by plain string addition, which is why it must keep its closing slash.
const std::string kWindows = "bundles/templates/UI/MainMenu/";

// Fixture that damages a private copy of the content and runs the checker on it. Check does a
// whole round: fresh copy, one edit, plan, check. The static helpers find the spot to damage
// inside a parsed template and return references or pointers into that tree, so an edit through
// them changes the document Check writes back.
class TemplateRulesTest : public ::testing::Test {
protected:
    // Rebuilds the copy from nothing, so that damage done by an earlier round cannot leak into the
    // next one. remove_all accepts a folder that does not exist yet, which is the case on the
    // first call. Both parts are needed, since the cases edit files under bundles as well as under
    // builtin.
    void Fresh() {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "builtin"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
    }
    // Returns the errors of the template checker alone; errors from making the plan are reported
    // as test failures instead. `file` is relative to the content root. An empty `file` means no
    // edit, and then `edit` is not called and may itself be empty.
    std::vector<std::string> Check(const std::string& file,
                                   const std::function<void(Tree&)>& edit) {
        // Has to come before the edit: it wipes the folder, so a later call would undo the damage.
        Fresh();
        if (!file.empty()) {
            Tree doc;
            {
                // The inner block closes the input stream before the same path is opened for
                // writing below.
                std::ifstream in(root / file);
                doc = Tree::parse(in);
            }
            edit(doc);
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before makePlan reads the folder.
            std::ofstream(root / file) << doc.dump(1);
        }
        std::vector<std::string> errors;
        // Planned after the edit, so the plan sees the damaged content. An edit must leave the
        // file acceptable to the planner, or the expectation below fails for a reason other than
        // the rule under test.
        auto plan = packer::makePlan(root, {}, errors);
        // The streamed part is evaluated just when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        packer::TableReport report;
        packer::checkGameTemplates(plan, root, report);
        return report.errors;
    }
    // gtest builds a new fixture for each test, so the copy goes away when its test ends, also
    // after a failure.
    ~TemplateRulesTest() override { fs::remove_all(root); }

    // Looks at the components of this node itself, not at its children; for a nested row, pass the
    // result of Find. The throw makes a case fail loudly when its template no longer has outlets.
    static Tree& Outlets(Tree& node) {
        for (auto& c : node["components"])
            if (c["type"] == "UIOutlet") return c["fields"]["OutletInfos"];
        throw std::runtime_error("no outlets");
    }
    // Serves two kinds of list: child objects carry "name", outlet entries carry "Name". It
    // removes the first match and leaves at once, because erasing invalidates the iterator.
    // Throwing on no match keeps a case from running on undamaged content.
    static void Drop(Tree& list, const std::string& name) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["name"] == name || (*it)["Name"] == name) {
                list.erase(it);
                return;
            }
        throw std::runtime_error("nothing named " + name);
    }
    static void DropOutlet(Tree& node, const std::string& name) { Drop(Outlets(node), name); }
    // Removes the first component of the type from this object and leaves any outlet entry that
    // refers to the object in place, so the checker still reaches it and finds the component gone.
    static void DropComponent(Tree& node, const std::string& type) {
        auto& comps = node["components"];
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if ((*it)["type"] == type) {
                comps.erase(it);
                return;
            }
        throw std::runtime_error("no component " + type);
    }
    // A field of a component on the first object of that name.
    static Tree& Field(Tree& root, const std::string& object, const std::string& type,
                       const std::string& field) {
        // Just the first object Find meets is searched; a later one of the same name is not tried,
        // even if it has the component.
        for (auto& c : (*Find(root, object))["components"])
            if (c["type"] == type) return c["fields"][field];
        throw std::runtime_error("no " + type + " on " + object);
    }
    // Depth first, parent before children, so with duplicate names the one met first in that order
    // wins. The contains() tests keep the search from adding empty keys to nodes without a name or
    // children. Null tells the caller one level up to go on with the next child.
    static Tree* Find(Tree& node, const std::string& name) {
        if (node.contains("name") && node["name"] == name) return &node;
        if (node.contains("children"))
            for (auto& c : node["children"])
                if (Tree* t = Find(c, name)) return t;
        return nullptr;
    }

    fs::path root = packer::test::PerTestDir("tpl-");
};

// The baseline for the table below: since the untouched copy gives no errors, an error in a row
// comes from that row's edit.
TEST_F(TemplateRulesTest, AuthoredTemplatesPass) {
    auto errors = Check("", {});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TemplateRulesTest, EachBrokenRuleIsNamed) {
    // One row of damage: `name` labels a failure, `file` is the path Check opens, `edit` changes
    // its parsed tree and `expected` is the text looked for among the errors. The file edited need
    // not be the one the error names: a changed material or table is reported through the window
    // that uses it.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(Tree&)> edit;
        std::string expected;
    } cases[] = {
        {"outlet missing", kWindows + "LevelTipsUI.json",
         [](Tree& t) {
             // Takes away just the outlet entry; the button object stays in the tree. The loop
             // must stop after the erase, which invalidates its iterator.
             auto& list = Outlets(t);
             for (auto it = list.begin(); it != list.end(); ++it)
                 if ((*it)["Name"] == "goOn") {
                     list.erase(it);
                     break;
                 }
         },
         "LevelTipsUI.json: outlet \"goOn\" (Button) is missing"},
        {"outlet twice", kWindows + "LevelTipsUI.json",
         [](Tree& t) { Outlets(t).push_back(Outlets(t)[0]); }, "is listed twice"},
        {"wrong kind", kWindows + "FailRemindUI.json",
         [](Tree& t) {
             // The entry keeps its name and changes its declared kind, so the checker finds the
             // outlet and objects to the type and not to a missing name.
             for (auto& o : Outlets(t))
                 if (o["Name"] == "unLockBtn") o["ComponentType"] = "Button";
         },
         "outlet \"unLockBtn\" is a Button, not a UIVideoBtn"},
        {"tap catcher without its pass-through", kWindows + "mainLevelPlayUI.json",
         [](Tree& t) {
             // The outlet entry is left alone and a companion component is taken from its object,
             // so this breaks the rule on what else the object must carry.
             Tree* mask = Find(t, "imgMagentMask");
             auto& comps = (*mask)["components"];
             for (auto it = comps.begin(); it != comps.end(); ++it)
                 if ((*it)["type"] == "EventPermeate") {
                     comps.erase(it);
                     break;
                 }
         },
         "outlet \"imgMagentMask\": its object also needs a EventPermeate"},
        {"a box place fewer", kWindows + "mainLevelPlayUI.json",
         [](Tree& t) {
             // The authored window has ten places, as many as initBoxState has entries. Dropping
             // one gives 9 against 10; the next row leaves the window alone and lengthens the
             // table, giving 10 against 11. Together they show the number is read from the table
             // and not fixed in the checker.
             Tree* places = Find(t, "cardsContent");
             auto& kids = (*places)["children"];
             for (auto it = kids.begin(); it != kids.end(); ++it)
                 if ((*it)["name"] == "Place9") {
                     kids.erase(it);
                     break;
                 }
         },
         "\"cardsContent\" holds 9 items with outlets, not 10"},
        {"box places fewer than initBoxState", "bundles/tables/data/config/SettingConfig.json",
         [](Tree& t) { t["initBoxState"].push_back(0); },
         "\"cardsContent\" holds 10 items with outlets, not 11 (the boxes of initBoxState)"},
        {"collection tab fewer than stars + 1", kWindows + "IllustrateUI.json",
         [](Tree& t) {
             // The tab and its list entry go together, so the list still matches the tabs and the
             // count is what breaks: three tabs left where three stars + 1 ask for four. The next
             // row does the reverse, keeping four tabs and cutting the list to three.
             Drop((*Find(t, "grade"))["children"], "tab3");
             // Index 3 is the last of the four entries, so the others keep their positions.
             Field(t, "grade", "gradeGroup", "gradeItems").erase(3);
         },
         "\"grade\" holds 3 items with outlets, not 4 (the milk-tea stars + 1)"},
        {"tab list shorter than the tabs", kWindows + "IllustrateUI.json",
         [](Tree& t) { Field(t, "grade", "gradeGroup", "gradeItems").erase(0); },
         "gradeGroup.gradeItems of \"grade\": 3 entries, at least 4"},
        {"collection detail picture missing", kWindows + "IllustrateUI.json",
         [](Tree& t) { DropOutlet(t, "detailSprite"); },
         "IllustrateUI.json: outlet \"detailSprite\" (Image) is missing"},
        {"title frame without its canvas", kWindows + "NewTitleUI.json",
         [](Tree& t) { DropComponent(*Find(t, "titleBg"), "Canvas"); },
         "NewTitleUI.json: outlet \"titleBg\": its object has no Canvas"},
        {"seven order images", kWindows + "finishTodayOrderUI.json",
         [](Tree& t) { Field(t, "order", "imageGroup", "imageGroups").erase(7); },
         "imageGroup.imageGroups of \"order\": 7 entries, at least 8"},
        {"area list content of another kind", kWindows + "chooseProvinceUI.json",
         [](Tree& t) {
             // Relabels the entry without touching the object, as the checker compares the
             // declared kind with the one the class binds.
             for (auto& o : Outlets(t))
                 if (o["Name"] == "content") o["ComponentType"] = "GameObject";
         },
         "outlet \"content\" is a GameObject, not a RectTransform"},
        {"collection cell without its brand picture",
         "bundles/templates/ui/items/illustrateteaitem.json",
         [](Tree& t) { DropOutlet(t, "activeBrandSprite"); },
         "illustrateteaitem.json: outlet \"activeBrandSprite\" (RawImage) is missing"},
        {"card without its finger", "bundles/templates/Prefabs/card.json",
         [](Tree& t) { t["components"][0]["fields"]["finger"] = "Nowhere"; },
         "card.json: Card.finger names no object"},
        {"card name on a sprite", "bundles/templates/Prefabs/card.json",
         [](Tree& t) { t["components"][0]["fields"]["texName"] = "Face/Icon"; },
         "Card.texName: \"Face/Icon\" has no MeshText"},
        {"guide animation named in other case", "bundles/templates/Effect/UI/tesk_effect_PZhb.json",
         [](Tree& t) { t["name"] = "tesk_effect_pzhb"; },
         "tesk_effect_PZhb.json: the root is named \"tesk_effect_pzhb\", not \"tesk_effect_PZhb\""},
        {"ranking row with eight logos", kWindows + "orignalStartUI.json",
         [](Tree& t) {
             // An upper bound, unlike the list lengths in the other rows: the authored seven logos
             // are the most allowed, and repeating the first makes eight. The error also gives the
             // path of the row inside the window, since the rule belongs to the row's own class.
             auto& logos = Field(t, "brandsLogo", "RawImageGroup", "rawImages");
             logos.push_back(logos[0]);
         },
         "row LeftRect/ListFrame/listScroll/dynamicList/Row: RawImageGroup.rawImages of "
         "\"brandsLogo\": 8 entries, at most 7"},
        {"ranking list without its row", kWindows + "orignalStartUI.json",
         [](Tree& t) { Field(t, "dynamicList", "DynamicList", "prefabItem") = ""; },
         "\"dynamicList\": DynamicList.prefabItem is not set"},
        {"day-summary row without its date", kWindows + "PizaFinishTodayOrderUI.json",
         [](Tree& t) { DropOutlet(*Find(t, "Row"), "texDate"); },
         "row List/Viewport/Content/Row: outlet \"texDate\" (Text) is missing"},
        {"day-summary positions fewer than orders", kWindows + "PizaFinishTodayOrderUI.json",
         [](Tree& t) { Drop((*Find(t, "objPosNode"))["children"], "Pos7"); },
         "the children of \"objPosNode\": 7 entries, at least 8 (the orders of OrdersConfig)"},
        {"day-summary position without its mark", kWindows + "PizaFinishTodayOrderUI.json",
         [](Tree& t) { (*Find(t, "Pos2")).erase("children"); },
         "the first child of \"Pos2\" is not a Image"},
        {"trash without its close clip", kWindows + "mainLevelPlayUI.json",
         [](Tree& t) { Field(t, "gartbage", "ClipPlayer", "clips").erase(2); },
         "\"gartbage\": the clip player lacks clip \"tesk_eff_garbage03\""},
        {"cup glow without its noise control", "bundles/materials/UI/CupGlow.json",
         [](Tree& t) { t["vectors"].erase("_Noise_Ctrl"); },
         "mainLevelPlayUI.json: \"img_huo\": material lacks the vector \"_Noise_Ctrl\""},
        {"cup glow without a material", kWindows + "mainLevelPlayUI.json",
         [](Tree& t) {
             // Erases the key itself, so the image has no material at all. The row before keeps
             // the reference and damages the material file, which gives a different error.
             for (auto& c : (*Find(t, "img_huo"))["components"])
                 if (c["type"] == "Image") c["fields"].erase("material");
         },
         "\"img_huo\": its image has no material"},
        {"guide mask of a plain effect", "bundles/materials/Guide/GuideMask.json",
         [](Tree& t) { t["effect"] = "default"; },
         "ForceGuideUI.json: \"guide_mask\": material has effect \"default\", not \"holeMask\""},
        {"guide mask keyword the code never switches", "bundles/materials/Guide/GuideMask.json",
         [](Tree& t) { t["keywords"].push_back("GuideStar"); },
         "keyword \"GuideStar\" is not one the code switches"},
        {"guide mask without its second centre", "bundles/materials/Guide/GuideMask.json",
         [](Tree& t) { t["vectors"].erase("_Center1"); }, "material lacks the vector \"_Center1\""},
        {"guide mask without its radius", "bundles/materials/Guide/GuideMask.json",
         [](Tree& t) { t["floats"].erase("_R"); }, "material lacks the float \"_R\""},
        {"guide mask whose tap catcher lets nothing through", kWindows + "ForceGuideUI.json",
         [](Tree& t) { DropComponent(*Find(t, "Catcher"), "EventPermeate"); },
         "ForceGuideUI.json: GuideView.guideEventPermeate: \"guide_mask/Catcher\" has no "
         "EventPermeate"},
        {"landscape logout without its agreement toggle", "builtin/templates/LogoutUIH.json",
         [](Tree& t) { DropOutlet(t, "ToggleChoise"); },
         "builtin/templates/LogoutUIH.json: outlet \"ToggleChoise\" (Toggle) is missing"},
        {"UI root without its tip layer", "bundles/templates/UI/UIRoot.json",
         [](Tree& t) { Drop(t["children"], "UITip"); },
         "UIRoot.json: the root has no child \"UITip\""},
        {"UI root without its notch adaptor", "bundles/templates/UI/UIRoot.json",
         [](Tree& t) { DropComponent(t, "AdaptiveBangs"); },
         "UIRoot.json: the root has no component \"AdaptiveBangs\""},
        {"confirm dialog without its reconnect button", "builtin/templates/UI/ConfirmUI.json",
         [](Tree& t) { DropOutlet(t, "btnReconnect"); },
         "builtin/templates/UI/ConfirmUI.json: outlet \"btnReconnect\" (Button) is missing"},
        {"anti-addiction notice without its line", "builtin/templates/AntiAddiction.json",
         [](Tree& t) { t["components"][3]["fields"]["AntiAddictionTxt"] = ""; },
         "AntiAddiction.json: AntiAddiction.AntiAddictionTxt names no object"},
    };
    // Rows are independent, because each call of Check starts from a fresh copy; they can be
    // reordered or added anywhere.
    for (auto& c : cases) {
        // All rows fail at the same expectation, so the trace is what tells which one it was.
        SCOPED_TRACE(c.name);
        auto errors = Check(c.file, c.edit);
        // Other errors beside the expected one are allowed, as one edit may break several rules.
        // On failure the first error found is shown as a hint.
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

// Done by hand and not through Check, which edits a file that exists and cannot take one away. The
// file must be gone before the plan is made, so that the plan does not list it.
TEST_F(TemplateRulesTest, AMissingWindowTemplateIsNamed) {
    Fresh();
    fs::remove(root / (kWindows + "RestarCertainUI.json"));
    std::vector<std::string> errors;
    auto plan = packer::makePlan(root, {}, errors);
    packer::TableReport report;
    packer::checkGameTemplates(plan, root, report);
    EXPECT_TRUE(
        Has(report.errors, "templates/UI/MainMenu/RestarCertainUI.json: the template is missing"))
        << (report.errors.empty() ? "no error" : report.errors.front());
}

}  // namespace
