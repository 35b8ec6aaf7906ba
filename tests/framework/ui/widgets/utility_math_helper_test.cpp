#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/lang_module.h"
#include "framework/ui/widgets/lang_components.h"
#include "framework/ui/widgets/utility_math_helper.h"

namespace gf {
namespace {

using M = UtilityMathHelper;

TEST(UtilityMathHelper, BezierAndQuadTable) {
    eng::Vec3 p0{0, 0, 0}, p1{4, 8, 0}, p2{8, 0, 4};
    EXPECT_EQ(M::BesierTwo(p0, p1, p2, 0), p0);
    EXPECT_EQ(M::BesierTwo(p0, p1, p2, 1), p2);
    EXPECT_EQ(M::BesierTwo(p0, p1, p2, 0.5f), p0 * 0.25f + p1 * 0.5f + p2 * 0.25f);
    EXPECT_EQ(M::BesierTwoTan(p0, p1, p2, 0), (p1 - p0) * 2);
    EXPECT_EQ(M::BesierTwoTan(p0, p1, p2, 1), (p2 - p1) * 2);
    EXPECT_EQ(M::BesierOne(p0, p1, 0.25f), (eng::Vec3{1, 2, 0}));
    // The quad on the x-z plane, corners in the game's order; y takes no part; edges are out.
    std::vector<eng::Vec3> quad{{0, 0, 10}, {0, 0, 0}, {10, 0, 10}, {10, 0, 0}};
    struct Case {
        eng::Vec3 p;
        bool inside;
    } cases[] = {{{5, 0, 5}, true},
                 {{5, 99, 5}, true},
                 {{15, 0, 5}, false},
                 {{0, 0, 5}, false},
                 {{0, 0, 0}, false}};
    for (auto& c : cases) EXPECT_EQ(M::IsInsideQuad(c.p, quad), c.inside) << c.p.x << "," << c.p.z;
    EXPECT_TRUE(M::GetIntersectRect(quad, {{20, 0, 20}, {2, 0, 3}}));
    EXPECT_FALSE(M::GetIntersectRect(quad, {{20, 0, 20}}));
}

struct LangHost : ::testing::Test {
    eng::Player player{{.headless = true, .logToFile = false}};
    LangModule* lang = nullptr;
    LangHost() {
        eng::log::setConsole(false);
        LangModule::hooks() = {};
        LangModule::hooks().configTables =
            [](const std::string& table) -> std::optional<std::string> {
            if (table == "LanguageConfig")
                return std::string(
                    R"({"Datas": [{"id": "hello", "zh_cn": "你好\\n呀", "en": "Hello"},
                                                  {"id": "Tip_NoCard", "zh_cn": "没有卡", "en": "No card"}]})");
            return std::string(R"({"Datas": []})");
        };
        lang = &GameFrameEntry::GetModule<LangModule>();
        if (!lang->IsInit) GameFrameEntry::Initialize(*lang);
        lang->SetLangType(ELangType::ZH_CN);
    }
    ~LangHost() override {
        GameFrameEntry::Shutdown();
        LangModule::hooks() = {};
        LangModule::LangTypeStatic = ELangType::ZH_CN;
    }
};

TEST_F(LangHost, TextsFollowTheirKeys) {
    auto obj = eng::Object::create("Label");
    auto& text = obj->add<eng::Text>();
    auto& ui = obj->add<UILangText>();
    auto mobj = eng::Object::create("World");
    auto& mesh = mobj->add<eng::MeshText>();
    auto& ml = mobj->add<MeshLangText>();
    ui.SetKey("hello");
    ml.SetKey("hello");
    EXPECT_EQ(text.text(), "你好\n呀");  // "\n" pairs become line breaks
    EXPECT_EQ(mesh.text(), "你好\n呀");
    text.setText("changed");
    ui.SetKey("hello");  // the same key touches nothing
    EXPECT_EQ(text.text(), "changed");
    // A switch of language reaches the UI text through its refresh; the mesh text keeps its
    // text until its key is set again.
    lang->SetLangType(ELangType::EN);
    ui.Refresh();
    EXPECT_EQ(ui.Value(), "Hello");
    EXPECT_EQ(ml.Value(), "你好\n呀");
    ml.SetKey("Tip_NoCard");
    EXPECT_EQ(mesh.text(), "No card");
    // No text component: the value reads empty.
    auto bare = eng::Object::create("Bare");
    EXPECT_EQ(bare->add<UILangText>().Value(), "");
    // Missing keys show the key.
    ui.SetKey("nope");
    EXPECT_EQ(text.text(), "nope");
    LangConfigHelper helper;
    EXPECT_EQ(helper.Tip_NoCard(), "No card");
    EXPECT_EQ(helper.guide_1007(), "guide_1007");
}

}  // namespace
}  // namespace gf
