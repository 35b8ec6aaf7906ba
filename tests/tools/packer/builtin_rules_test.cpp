// The built-in resources and the framework's text table over a copy of the real content: as
// authored they pass; each row breaks one rule and expects the error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/data/json.h"
#include "tests/tools/packer/rule_support.h"
#include "tools/packer/builtin_check.h"
#include "tools/packer/plan.h"

namespace {

using packer::test::Has;

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

// The content folder is found from the test data directory, two levels up.
const fs::path kContent = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";
const std::string kTexts = "builtin/tables/Config/GFLanguageConfig.json";

// Gives each check a fresh copy of the real content, which an edit may break before the plan is
// made and the built-ins are checked.
class BuiltinRulesTest : public ::testing::Test {
public:
    ~BuiltinRulesTest() override { fs::remove_all(root); }

    void Texts(const std::function<void(Tree&)>& edit) const {
        Tree rows;
        {
            // The inner block closes the file before it is opened again for writing, which empties
            // it.
            std::ifstream in(root / kTexts);
            rows = Tree::parse(in);
        }
        edit(rows);
        // The temporary stream is flushed and closed at the end of this statement, so the check
        // that follows reads the whole file.
        std::ofstream(root / kTexts) << rows.dump(1);
    }
    static Tree& Row(Tree& rows, const std::string& id) {
        for (auto& r : rows)
            if (r["id"] == id) return r;
        // Throwing makes a case fail when its row has left the real table, instead of editing
        // nothing.
        throw std::runtime_error("no row " + id);
    }

    std::vector<std::string> Check(const std::function<void(BuiltinRulesTest&)>& edit) {
        // Copied anew on each call, so one case's damage cannot reach the next.
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* part : {"bundles", "builtin"})
            fs::copy(kContent / part, root / part, fs::copy_options::recursive);
        if (edit) edit(*this);
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        // Planning has to succeed even on the damaged copy; the expected error must come from
        // checkBuiltins.
        EXPECT_TRUE(errors.empty()) << errors.front();
        packer::TableReport report;
        packer::checkBuiltins(plan, root, report);
        return report.errors;
    }

    fs::path root = packer::test::PerTestDir("builtin-");
};

TEST_F(BuiltinRulesTest, AuthoredBuiltinsPass) {
    // An empty function means no edit, so this is the real content as it stands.
    auto errors = Check({});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuiltinRulesTest, EachBrokenRuleIsNamed) {
    using T = BuiltinRulesTest;
    // The duplicate-key case appends a copy of the first row, so the row number in its expected
    // text depends on the table's length and changes when rows are added.
    struct Case {
        const char* name;
        std::function<void(T&)> edit;
        std::string expected;
    } cases[] = {
        {"loading mask gone",
         [](T& t) { fs::remove(t.root / "builtin/templates/UI/LoadingUI.json"); },
         "builtin: the built-in template \"UI/LoadingUI\" is missing"},
        {"default font gone",
         [](T& t) { fs::remove(t.root / "builtin/fonts/Font/SIMHEI.font.json"); },
         "the built-in font \"Font/SIMHEI\" is missing"},
        {"a key twice", [](T& t) { t.Texts([](Tree& r) { r.push_back(Tree(r[0])); }); },
         "GFLanguageConfig.json: row 34 \"Iap.AlreadyBuy\": the key is used twice"},
        {"a carried column empty",
         [](T& t) { t.Texts([](Tree& r) { Row(r, "Sdk_Policy")["ZH_TW"] = ""; }); },
         "\"Sdk_Policy\": \"ZH_TW\" is empty"},
        {"a placeholder lost",
         [](T& t) { t.Texts([](Tree& r) { Row(r, "Sdk_And")["EN"] = "and {0}"; }); },
         "\"Sdk_And\": \"ZH_CN\" has other placeholders than \"EN\""},
        {"a key the framework asks for gone",
         [](T& t) {
             t.Texts([](Tree& r) {
                 for (auto it = r.begin(); it != r.end(); ++it)
                     if ((*it)["id"] == "Sdk_NoAdsTips") {
                         // Erasing invalidates the iterator, so the loop must be left at once.
                         r.erase(it);
                         return;
                     }
             });
         },
         "GFLanguageConfig.json: text key \"Sdk_NoAdsTips\", which the framework asks for, has "
         "no row"},
        {"a logout text without its row",
         [](T& t) {
             // The same removal, but the expected message names the table by its path without the
             // extension.
             t.Texts([](Tree& r) {
                 for (auto it = r.begin(); it != r.end(); ++it)
                     if ((*it)["id"] == "Logout.quitGame") {
                         r.erase(it);
                         return;
                     }
             });
         },
         "text key \"Logout.quitGame\" has no row in Config/GFLanguageConfig"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An edit that throws ends the whole test here, while a missing message lets the later
        // cases run.
        auto errors = Check(c.edit);
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

}  // namespace
