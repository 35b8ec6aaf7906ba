// Sprites the game's code names, and the ones its tables name, against a copy of the real
// content: as authored they are all in the atlases the code loads; each row breaks one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/data/json.h"
#include "game/registry/register_all.h"
#include "tests/tools/packer/rule_support.h"
#include "tools/packer/plan.h"
#include "tools/packer/sprite_check.h"
#include "tools/packer/table_check.h"

namespace {

using packer::test::Has;

namespace fs = std::filesystem;
using Tree = gf::JsonTree;

// The content folder beside the tests: two levels up from the test data folder, then content. It
// is only copied from; the edits work on the copy.
const fs::path kContent = fs::path(GF_TEST_DATA_DIR).parent_path().parent_path() / "content";

// Owns a scratch folder named after the running test. Check fills it and the destructor removes
// it, whether or not the test passed.
class SpriteRulesTest : public ::testing::Test {
protected:
    ~SpriteRulesTest() override { fs::remove_all(root); }

    // A fresh copy, changed by edit, checked with the code's own sprite table.
    std::vector<std::string> Check(const std::function<void(const fs::path& atlases)>& edit) {
        // The old copy goes first, so a renamed or deleted file of the previous case doesn't
        // linger. The root is created before the copy because fs::copy makes the target folder
        // itself but not its missing parents.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(kContent / "bundles", root / "bundles", fs::copy_options::recursive);
        if (edit) edit(root / "bundles/atlases");
        std::vector<std::string> errors;
        auto plan = packer::makePlan(root, {}, errors);
        // An edit has to leave a plan that can still be made; the faults are meant to show up in
        // the checks below, not here.
        EXPECT_TRUE(errors.empty()) << errors.front();
        std::vector<packer::CodeSpriteRef> refs;
        for (auto& s : game::CodeSprites()) refs.push_back({s.atlas, s.sprite, s.place});
        // One report goes through both checks: the tables' sprites are checked first, then
        // checkCodeSprites receives the same report, so the returned errors can come from either.
        packer::TableReport report = packer::checkGameTables(plan, root);
        packer::checkCodeSprites(plan, root, refs, report);
        return report.errors;
    }
    // Removes the "asset" member from an atlas.json, which leaves the pictures in place but takes
    // away the data-asset form of the atlas. It is static, so the case lambdas can call it without
    // capturing the fixture.
    static void DropAssetForm(const fs::path& atlasJson) {
        Tree doc;
        {
            // The inner block closes the input before the same file is opened again for writing.
            std::ifstream in(atlasJson);
            doc = Tree::parse(in);
        }
        doc.erase("asset");
        std::ofstream(atlasJson) << doc.dump(1);
    }

    fs::path root = packer::test::PerTestDir("sprites-");
};

TEST_F(SpriteRulesTest, EverySpriteTheCodeNamesIsInItsAtlas) {
    // An empty edit checks the content exactly as copied.
    auto errors = Check({});
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The table names the day summary's eight rows and the four collection tabs at least.
    EXPECT_GE(game::CodeSprites().size(), 20u);
}

TEST_F(SpriteRulesTest, EachMissingSpriteIsNamedWithItsPlace) {
    // Each edit receives the copy's atlases folder. The expected text is part of one error, and
    // where it ends early the rest of the line is left open.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> edit;
        std::string expected;
    } cases[] = {
        {"a tab picture in other case",
         [](const fs::path& a) {
             // Changes only the case of the first letter. The picture is still there under the
             // other spelling, which is why the error can quote the name the atlas does have.
             fs::rename(a / "IllustrateUI/di_fl03.svg", a / "IllustrateUI/Di_fl03.svg");
         },
         "atlases/IllustrateUI: sprite \"di_fl03\", named by the game's code "
         "(gradeItem::setItem(star)), is not in the atlas (it has \"Di_fl03\"; names are "
         "case-sensitive)"},
        {"the last day-summary number gone",
         [](const fs::path& a) { fs::remove(a / "finishTodayOrderUI/img_num8.svg"); },
         "atlases/finishTodayOrderUI: sprite \"img_num8\", named by the game's code "
         "(PizzaComItem::OnRenderer)"},
        {"an atlas the code loads packed only for templates",
         [](const fs::path& a) { DropAssetForm(a / "IllustrateUI/atlas.json"); },
         "atlases/IllustrateUI: the game's code (gradeItem::setItem) loads atlas "
         "\"UIAtlas/IllustrateUI.asset\""},
        {"the flag atlas without its data asset",
         [](const fs::path& a) { DropAssetForm(a / "CountryFlg/atlas.json"); },
         "RankCountryConfig.json: area 1: atlas \"UIAtlas/CountryFlg.asset\" is not in the "
         "content"},
        {"a card face of a formulation gone",
         [](const fs::path& a) { fs::remove(a / "formulationIcon/kapian_buding.svg"); },
         "FormulationConfig.json: formulation"},
        {"a milk-tea picture in other case",
         [](const fs::path& a) {
             // Directory order isn't fixed, so any one picture may be hit; that is why the
             // expected text stops before the milk tea's id. atlas.json is passed over, as
             // renaming it would break the atlas itself.
             for (auto& e : fs::directory_iterator(a / "milkTea"))
                 if (e.path().extension() != ".json") {
                     std::string n = e.path().filename().string();
                     // toupper needs an unsigned char value: a negative char would be outside its
                     // range. A file abc.svg becomes Abc.svg.
                     n[0] = char(std::toupper(static_cast<unsigned char>(n[0])));
                     fs::rename(e.path(), a / "milkTea" / n);
                     // One renamed picture is enough, and stopping here also avoids walking on
                     // through a folder that has just been changed.
                     break;
                 }
         },
         "MilkTeaConfig.json: milk tea"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto errors = Check(c.edit);
        // Has looks through all errors, since one edit may cause several; the printed first error
        // is only a hint when none of them fits.
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no error" : errors.front());
    }
}

}  // namespace
