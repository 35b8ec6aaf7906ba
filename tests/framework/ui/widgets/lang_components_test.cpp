// Language texts and images on a window canvas: they show their key's text or sprite, follow a
// switch of language through the window module (the mesh text keeps its text), and the fixed
// texts of the game read the language current at each read.
#include <gtest/gtest.h>

#include "../ui_fixture.h"
#include "engine/meshtext/mesh_text.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"
#include "framework/ui/widgets/lang_components.h"
#include "tests/common/frames_until.h"

namespace gf::test {
namespace {

// The modules tick as the game's start entry has them do (the resources module loads atlases
// in its update).
class ModuleTicker : public eng::Component {
    ENG_COMPONENT(ModuleTicker)
protected:
    void update() override {
        GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
};

class LangHost : public UITest {
protected:
    LangHost() {
        LangModule::hooks().configTables =
            [](const std::string& table) -> std::optional<std::string> {
            if (table == "LanguageConfig")
                return std::string(R"({"Datas": [
                    {"id": "hello", "zh_cn": "你好\\n呀", "en": "Hello"},
                    {"id": "Tip_NoCard", "zh_cn": "没有卡", "en": "No card"}]})");
            if (table == "MLanguageImageConfig")
                return std::string(R"({"Datas": [
                    {"id": "sign", "zh_cn": ["sign_zh", "KitLang"], "en": ["sign_en", "KitLang"]}]})");
            return std::string(R"({"Datas": []})");
        };
        eng::Object::create("ModuleTicker")->add<ModuleTicker>();
        // The atlases load through the resources module from the packed bundles, as in the game.
        AppSetting::SetMineGameName("proj_tesk");
        AppSetting::IsReleaseAB = true;
        bool done = false;
        GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [&] {
            GameFrameEntry::Initialize(GameFrameEntry::GetModule<AssetbundleModule>(), [&] {
                GameFrameEntry::Initialize(GameFrameEntry::GetModule<ResourcesModule>(),
                                           [&] { done = true; });
            });
        });
        ::test::FramesUntil([&] { Frames(1); }, [&] { return done; });
        EXPECT_TRUE(done);
        InitUI();
        lang = &GameFrameEntry::GetModule<LangModule>();
        GameFrameEntry::Initialize(*lang);
        GameFrameEntry::Start();
        // The game carries Chinese and English, as its start sets up.
        lang->SetLocalLangLibrary(LangBit(ELangType::ZH_CN) | LangBit(ELangType::EN),
                                  ELangType::ZH_CN);
        lang->SetLangType(ELangType::ZH_CN);
    }
    ~LangHost() override { AppSetting::IsReleaseAB = false; }
    eng::Object& Child(const std::string& name) {
        auto o = eng::Object::create(name, canvas.get());
        o->add<eng::RectTransform>();
        return *o;
    }
    std::string SpriteName(eng::Image& img) { return img.sprite() ? img.sprite()->name : ""; }
    void Loaded(eng::Image& img, const std::string& name) {
        ::test::FramesUntil([&] { Frames(1); }, [&] { return SpriteName(img) == name; });
    }
    LangModule* lang = nullptr;
};

TEST_F(LangHost, TextsFollowTheirKeysAndTheLanguage) {
    auto& label = Child("Label");
    auto& text = label.add<eng::Text>();
    auto& ui = label.add<UILangText>();
    auto& world = Child("World");
    auto& mesh = world.add<eng::MeshText>();
    auto& ml = world.add<MeshLangText>();
    ui.SetKey("hello");
    ml.SetKey("hello");
    EXPECT_EQ(text.text(), "你好\n呀");  // "\n" pairs become line breaks
    EXPECT_EQ(mesh.text(), "你好\n呀");
    text.setText("changed");
    ui.SetKey("hello");  // the same key touches nothing
    EXPECT_EQ(text.text(), "changed");
    // A switch of language reaches the UI text through the window module's refresh, inactive
    // or not; the mesh text keeps its text until its key is set again.
    text.setText("你好\n呀");
    label.setActive(false);
    lang->SetLangType(ELangType::EN);
    EXPECT_EQ(ui.Value(), "Hello");
    EXPECT_EQ(ml.Value(), "你好\n呀");
    ml.SetKey("Tip_NoCard");
    EXPECT_EQ(mesh.text(), "No card");
    // No text component: the value reads empty. Missing keys show the key.
    EXPECT_EQ(Child("Bare").add<UILangText>().Value(), "");
    ui.SetKey("nope");
    EXPECT_EQ(text.text(), "nope");
    // The fixed texts follow the language of the moment, also from a helper kept across a
    // restart of the modules.
    LangConfigHelper helper;
    EXPECT_EQ(helper.Tip_NoCard(), "No card");
    EXPECT_EQ(helper.guide_1007(), "guide_1007");
    EXPECT_EQ(LangConfigHelper::Keys().size(), 12u);
    lang->SetLangType(ELangType::ZH_CN);
    EXPECT_EQ(helper.Tip_NoCard(), "没有卡");
    GameFrameEntry::ShutdownModule<LangModule>();
    auto& again = GameFrameEntry::GetModule<LangModule>();
    again.SetLocalLangLibrary(LangBit(ELangType::ZH_CN) | LangBit(ELangType::EN), ELangType::EN);
    again.SetLangType(ELangType::EN);
    EXPECT_EQ(helper.Tip_NoCard(), "No card");
}

TEST_F(LangHost, ImagesShowTheirKeysSpriteAndFollowTheLanguage) {
    auto& obj = Child("Sign");
    auto& img = obj.add<eng::Image>();
    auto& ml = obj.add<MLangImage>();
    ml.SetKey("sign");
    Loaded(img, "sign_zh");
    EXPECT_EQ(SpriteName(img), "sign_zh");
    EXPECT_EQ(ml.Target(), &img);
    // A switch of language reaches it through the window module; the refresh writes its line.
    lang->SetLangType(ELangType::EN);
    Loaded(img, "sign_en");
    EXPECT_EQ(SpriteName(img), "sign_en");
    EXPECT_EQ(CountLogged("str0:sign_en str1:KitLang"), 1);
    // A key without images leaves the image as it is at a refresh.
    ml.SetValue("kept");
    EXPECT_EQ(ml.Value(), "kept");
    auto& other = Child("Other");
    auto& plain = other.add<eng::Image>();
    auto& none = other.add<MLangImage>();
    Frames(2);  // started: no image data for an empty key
    EXPECT_EQ(SpriteName(plain), "");
    none.Refresh();
    Frames(3);
    EXPECT_EQ(SpriteName(plain), "");
}

}  // namespace
}  // namespace gf::test
