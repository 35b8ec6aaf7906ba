/*
 * Runs the font swap over one window in three languages and checks that font and effect material
 * change only under Korean. Each row sets the static language, calls the tool on the root, then
 * compares the pointers the texts hold.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/render/effects.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/widgets/font_deal_tool.h"

namespace {

std::shared_ptr<eng::Material> named(const std::string& name) {
    auto m = eng::makeMaterial("outline");
    m->name = name;
    return m;
}

// Restores the static language on every exit from the test, including an early return from a
// failed ASSERT, so later tests don't inherit Korean.
struct LangGuard {
    gf::ELangType saved = gf::LangModule::LangTypeStatic;
    ~LangGuard() { gf::LangModule::LangTypeStatic = saved; }
};

TEST(FontDealTool, SwapsFontAndEffectMaterialOnlyForKorean) {
    LangGuard guard;
    eng::Player player({.headless = true, .logToFile = false});
    auto root = eng::Object::create("Window");
    auto hidden = eng::Object::create("Hidden", root.get());
    hidden->setActive(false);
    auto& worldText = hidden->add<eng::MeshText>();
    auto& plain = eng::Object::create("Plain", root.get())->add<eng::MeshText>();
    auto outline = named("CardOutline"), outlineKo = named("CardOutline_KO");
    worldText.setSharedMaterial(outline);
    auto other = named("Other");
    plain.setSharedMaterial(other);

    // No tool: nothing happens.
    gf::FontDealTool::ChangeFontIfAny(*root);
    EXPECT_EQ(worldText.font(), nullptr);

    auto& tool = eng::Object::create("FontDealTool")->add<gf::FontDealTool>();
    ASSERT_EQ(gf::FontDealTool::I(), &tool);
    auto ko = std::make_shared<eng::Font>();
    tool.tMP_FontAssetKO = eng::AssetRef<eng::Font>(ko);
    // The listed name matches worldText's material but not plain's, so only worldText should
    // change material.
    tool.materialEffName = {"CardOutline"};
    tool.materialEffKO = {eng::AssetRef<eng::Material>(outlineKo)};

    struct Case {
        gf::ELangType lang;
        bool swapped;
    } cases[] = {
        {gf::ELangType::EN, false}, {gf::ELangType::ZH_CN, false}, {gf::ELangType::KO, true}};
    // The rows share the same texts, so KO comes last: EN and ZH_CN must find nothing swapped yet.
    for (auto& c : cases) {
        gf::LangModule::LangTypeStatic = c.lang;
        gf::FontDealTool::ChangeFontIfAny(*root);
        // worldText sits under an inactive object, so this also proves the swap reaches hidden
        // children.
        EXPECT_EQ(worldText.font() == ko, c.swapped);
        EXPECT_EQ(worldText.sharedMaterial() == outlineKo, c.swapped);
        // A material missing from the list stays.
        EXPECT_EQ(plain.sharedMaterial(), other);
        EXPECT_EQ(plain.font() == ko, c.swapped);
    }
}

}  // namespace
