// The confirm dialog and loading mask from the built-in templates, the language-bound framework
// text, and screenshots of the dialog over the mask.
#include <gtest/gtest.h>

#include "framework/ui/widgets/gf_ui_lang_text.h"
#include "tests/framework/ui/ui_fixture.h"

namespace gf::test {
namespace {

class ConfirmTest : public UITest {
protected:
    std::string Label(std::size_t i) {
        auto buttons = ConfirmTips::Buttons();
        return buttons.at(i)->object().getInChildren<eng::Text>(true)->text();
    }
    bool Shown(std::size_t i) { return ConfirmTips::Buttons().at(i)->object().activeSelf(); }
    void Click(std::size_t i) { ConfirmTips::Buttons().at(i)->onClick.invoke(); }
    void Shot(const std::string& name) {
        Frames(2);
        auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(eng::renderer()->saveScreenshot(dir / name, &error)) << error;
    }
    // Pixel at a point of the 1080 x 1920 design, on the 540 x 960 screen.
    eng::Color At(float x, float y) {
        return eng::renderer()->pixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
    }
};

TEST_F(ConfirmTest, NothingHappensBeforeTheFirstShow) {
    ConfirmTips::CloseConfirm();
    ConfirmTips::CloseLoadingUI();
    EXPECT_EQ(ConfirmTips::ConfirmObject(), nullptr);
    EXPECT_EQ(ConfirmTips::LoadingObject(), nullptr);
}

TEST_F(ConfirmTest, TwoButtonsThenOneKeepOneDialog) {
    InitUI();
    int yes = 0, no = 0, again = 0;
    ConfirmTips::ShowConfirm(
        "有未完成的订单", [&] { ++yes; }, [&] { ++no; });
    eng::Object* dialog = ConfirmTips::ConfirmObject();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parent()->name(), "UIStory");
    ASSERT_EQ(ConfirmTips::Buttons().size(), 3u);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(ConfirmTips::ContentText()->text(), "有未完成的订单");
    EXPECT_TRUE(Shown(0) && Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(Label(0), "确认");
    EXPECT_EQ(Label(1), "取消");
    Click(0);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(dialog->activeSelf());

    // The single-button form replaces texts and callbacks in the same object.
    ConfirmTips::ShowConfirm("网络不佳", GameFrameLangKey::Login_Reconnect, [&] { ++again; });
    EXPECT_EQ(ConfirmTips::ConfirmObject(), dialog);
    EXPECT_FALSE(Shown(0) || Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Label(2), "重新连接");
    EXPECT_EQ(ConfirmTips::ContentText()->text(), "网络不佳");
    Click(2);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(no, 0);

    // Framework keys follow the language; a callback that shows the dialog again keeps it up.
    LangModule::LangTypeStatic = ELangType::EN;
    ConfirmTips::ShowConfirm(
        "Unfinished order exists.Continue?",
        [&] {
            ConfirmTips::ShowConfirm("Again?", ConfirmTips::Callback(), ConfirmTips::Callback());
        },
        [&] { ++no; });
    EXPECT_EQ(Label(0), "Yes");
    EXPECT_EQ(Label(1), "No");
    Click(0);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(ConfirmTips::ContentText()->text(), "Again?");
    ConfirmTips::CloseConfirm();
    EXPECT_FALSE(dialog->activeSelf());
    Click(1);  // forgotten by the close
    EXPECT_EQ(no, 0);
}

TEST_F(ConfirmTest, LoadingMaskStretchesOverTheLayer) {
    InitUI();
    ConfirmTips::ShowLoadingUI();
    eng::Object* mask = ConfirmTips::LoadingObject();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_EQ(mask->parent()->name(), "UIStory");
    EXPECT_EQ(mask->get<eng::RectTransform>()->anchorMax().x, 1);
    ConfirmTips::CloseLoadingUI();
    EXPECT_FALSE(mask->activeSelf());
    ConfirmTips::ShowLoadingUI();
    EXPECT_EQ(ConfirmTips::LoadingObject(), mask);
}

TEST_F(ConfirmTest, ScreenshotsOfTheDialogOverTheMask) {
    auto& ui = InitUI();
    // A bright screen below, so the two dimming layers show.
    auto screen = eng::Object::create("Screen", ui._GetUINode("UIMain"));
    screen->add<eng::RectTransform>().stretch();
    screen->add<eng::Image>().setColor({1, 0.85f, 0.88f, 1});
    const ConfirmTips::Callback none;
    ConfirmTips::ShowConfirm("有未完成的订单，是否继续未完成的订单？", none, none);
    ConfirmTips::ShowLoadingUI();  // made after the dialog, yet the dialog stays in front
    ConfirmTips::ShowConfirm("有未完成的订单，是否继续未完成的订单？", none, none);
    Shot("confirm_over_loading_zh.png");
    // The panel's cream face sits above the dimmed screen around it.
    eng::Color panel = At(540, 700), outside = At(540, 200);
    EXPECT_GT(panel.r, 0.9f);
    EXPECT_LT(outside.r, 0.5f);
    EXPECT_GT(outside.r, 0.1f);
    eng::Color yes = At(740, 1160);  // the green confirm button, right of centre
    EXPECT_GT(yes.g, yes.r);

    LangModule::LangTypeStatic = ELangType::EN;
    ConfirmTips::ShowConfirm(GameFrameLang::Get(GameFrameLangKey::UnFinishOrderTips), none, none);
    Shot("confirm_over_loading_en.png");
    ConfirmTips::ShowConfirm(GameFrameLang::Get(GameFrameLangKey::Login_LoginTimeOut),
                             GameFrameLangKey::Login_Reconnect, none);
    Shot("confirm_reconnect_en.png");
}

TEST_F(ConfirmTest, LanguageSwitchRefreshesInactiveTexts) {
    auto& ui = InitUI();
    auto label = eng::Object::create("Policy", ui._GetUINode("UIWindow"));
    label->add<eng::RectTransform>();
    label->add<eng::Text>();
    auto& lang = label->add<GFUILangText>();
    EXPECT_EQ(lang.Value(), "");  // not started yet
    lang.SetKey("Sdk_Policy");
    Frames(1);
    EXPECT_EQ(lang.Value(), "隐私政策");
    label->setActive(false);

    auto& module = GameFrameEntry::GetModule<LangModule>();
    GameFrameEntry::Initialize(module);
    LangModule::localLangLibrary = LangBit(ELangType::ZH_CN) | LangBit(ELangType::EN);
    module.SetLangType(ELangType::EN);
    EXPECT_EQ(label->get<eng::Text>()->text(), "Privacy policy");
    lang.SetKey("Sdk_And");
    EXPECT_EQ(lang.Value(), "and");
}

}  // namespace
}  // namespace gf::test
