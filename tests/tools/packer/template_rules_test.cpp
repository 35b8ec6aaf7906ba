// The window and item templates against what their classes bind, over a copy of the real
// content: as authored they pass; each row breaks one rule and expects its error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/data/json.h"
#include "tools/packer/plan.h"
#include "tools/packer/template_check.h"

namespace {

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

const fs::path kContent = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";
const std::string kWindows = "bundles/templates/UI/MainMenu/";

class TemplateRulesTest : public ::testing::Test {
protected:
    void Fresh() {
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kContent / "bundles", root / "bundles", fs::copy_options::recursive);
    }
    std::vector<std::string> Check(const std::string& file,
                                   const std::function<void(Tree&)>& edit) {
        Fresh();
        if (!file.empty()) {
            Tree doc;
            {
                std::ifstream in(root / file);
                doc = Tree::parse(in);
            }
            edit(doc);
            std::ofstream(root / file) << doc.dump(1);
        }
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        packer::TableReport report;
        packer::checkGameTemplates(plan, root, report);
        return report.errors;
    }
    ~TemplateRulesTest() override { fs::remove_all(root); }

    static Tree& Outlets(Tree& node) {
        for (auto& c : node["components"])
            if (c["type"] == "UIOutlet") return c["fields"]["OutletInfos"];
        throw std::runtime_error("no outlets");
    }
    static Tree* Find(Tree& node, const std::string& name) {
        if (node.contains("name") && node["name"] == name) return &node;
        if (node.contains("children"))
            for (auto& c : node["children"])
                if (Tree* t = Find(c, name)) return t;
        return nullptr;
    }

    fs::path root =
        fs::path(::testing::TempDir()) /
        ("tpl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

bool Has(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(TemplateRulesTest, AuthoredTemplatesPass) {
    auto errors = Check("", {});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TemplateRulesTest, EachBrokenRuleIsNamed) {
    struct Case {
        const char* name;
        std::string file;
        std::function<void(Tree&)> edit;
        std::string expected;
    } cases[] = {
        {"outlet missing", kWindows + "LevelTipsUI.json",
         [](Tree& t) {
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
             for (auto& o : Outlets(t))
                 if (o["Name"] == "unLockBtn") o["ComponentType"] = "Button";
         },
         "outlet \"unLockBtn\" is a Button, not a UIVideoBtn"},
        {"tap catcher without its pass-through", kWindows + "mainLevelPlayUI.json",
         [](Tree& t) {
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
             Tree* places = Find(t, "cardsContent");
             auto& kids = (*places)["children"];
             for (auto it = kids.begin(); it != kids.end(); ++it)
                 if ((*it)["name"] == "Place9") {
                     kids.erase(it);
                     break;
                 }
         },
         "\"cardsContent\" holds 9 items with outlets, not 10"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto errors = Check(c.file, c.edit);
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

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
