// The healthy-gaming notice from its built-in template: when it shows (device language, the
// information page version, once per run), its colour and text, where it sits, where its
// scroll ends, and a screenshot of it scrolling under the window root's message layer.
#include "framework/kernel/antiaddiction/anti_addiction.h"

#include "engine/ui/image.h"
#include "framework/kernel/antiaddiction/register.h"
#include "framework/kernel/core/app_setting.h"
#include "tests/framework/ui/ui_fixture.h"

namespace gf::test {
namespace {

// The shown and closed flags, the hooks and the LangModule settings are static and outlive a test.
// The run is therefore reset both before and after each one, whichever test ran earlier.
class NoticeTest : public UITest {
protected:
    NoticeTest() {
        RegisterAntiAddictionComponents(player->components());
        AntiAddiction::ResetRun();
    }
    ~NoticeTest() override {
        AntiAddiction::ResetRun();
        AntiAddiction::SetHooks({});
        LangModule::IsChinaPhone = true;
    }
    // A device of that region, the game in simplified Chinese, an information page version.
    void Device(bool simplifiedChinese, int pageVersion, int ageLevel = 0) {
        // The region hook answers 1 for the simplified Chinese device and 2 for the other one. The
        // hooks capture their values by copy because they are called long after this function has
        // returned.
        LangModule::IsChinaPhone = true;
        LangModule::hooks().systemRegion = [simplifiedChinese] {
            return simplifiedChinese ? 1 : 2;
        };
        AntiAddiction::SetHooks({.underAgeLimitLevel = [ageLevel] { return ageLevel; },
                                 .appInfoPageVersion = [pageVersion] { return pageVersion; }});
    }
    // Instantiates the template under the holder and returns the component by reference. The
    // object lives on as the holder's child, so the reference holds until a test destroys that
    // object.
    AntiAddiction& Make() {
        auto asset = std::dynamic_pointer_cast<eng::TemplateAsset>(
            player->get<eng::Assets>()->builtin("AntiAddiction", eng::TemplateAsset::kKind));
        EXPECT_TRUE(asset) << "the built-in template";
        std::string error;
        auto o = eng::instantiate(*asset, holder.get(), &error);
        EXPECT_TRUE(o) << error;
        Frames(1);  // start: text chosen, scroll made, hidden
        return *o->get<AntiAddiction>();
    }
    eng::Text& Label(AntiAddiction& n) { return *n.AntiAddictionTxt->object().get<eng::Text>(); }

    // Runs as a member initialiser, so it relies on the canvas that the UITest base has already
    // made, and it finishes before the constructor body above.
    eng::Ref<eng::Object> holder = [this] {
        auto h = eng::Object::create("AppUserManager", canvas.get());
        h->add<eng::RectTransform>();
        return h;
    }();
};

TEST_F(NoticeTest, ShownOnceOnlyOnASimplifiedChineseDeviceWithoutThePublicInformationPage) {
    struct Row {
        const char* name;
        bool chinese;
        int pageVersion;
        const char* colour;
        bool shows;
        eng::Color expected;
    };
    // A colour such as #FFE000 splits into FF, E0 and 00, giving 1, 224/255 and 0 with full alpha.
    // Text that cannot be read as a colour, and empty text, both end as white, and the notice
    // still shows.
    const std::vector<Row> rows = {
        {"zh-CN, page 0, gold", true, 0, "#FFE000", true, {1, 224.f / 255.f, 0, 1}},
        {"zh-CN, page 0, named colour", true, 0, "red", true, {1, 0, 0, 1}},
        {"zh-CN, page 0, bad colour", true, 0, "#zz", true, {1, 1, 1, 1}},
        {"zh-CN, page 0, no colour", true, 0, "", true, {1, 1, 1, 1}},
        {"zh-CN, page 2", true, 2, "#FFE000", false, {}},
        {"en-US, page 0", false, 0, "#FFE000", false, {}},
        {"en-US, page 2", false, 2, "#FFE000", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this reset, each row after the first would stop at the once-per-run flag and log
        // only that the notice was already shown.
        AntiAddiction::ResetRun();
        Device(row.chinese, row.pageVersion);
        AntiAddiction& n = Make();
        EXPECT_FALSE(n.object().activeSelf()) << "hidden until shown";
        // Emptied for each row, so the counts below cover this row's two calls only.
        lines.clear();
        n.ShowAntiAddiction(row.colour, "");
        EXPECT_TRUE(AntiAddiction::IsShown()) << "the flag is set even when nothing shows";
        EXPECT_EQ(n.object().activeSelf(), row.shows);
        // The page version is reported whatever the device: the "en-US, page 2" row expects this
        // line too, while "en-US, page 0" stays hidden without it.
        EXPECT_EQ(CountLogged("显示防沉迷失败----启用公共信息页"), row.pageVersion == 2 ? 1 : 0);
        if (row.shows) {
            EXPECT_EQ(Label(n).text(), AntiAddiction::LongText);
            EXPECT_EQ(Label(n).color(), row.expected);
        }
        // A second call, even with another text, changes nothing.
        n.ShowAntiAddiction("#00FF00", "另一段文字");
        // Logged in the hidden rows as well, since the first call used up the run's one showing
        // even though nothing appeared.
        EXPECT_EQ(CountLogged("已经显示过防沉迷提示了"), 1);
        EXPECT_EQ(n.object().activeSelf(), row.shows);
        if (row.shows) {
            EXPECT_EQ(Label(n).text(), AntiAddiction::LongText);
        }
        eng::destroy(&n.object());
        Frames(1);
    }
}

TEST_F(NoticeTest, ItsTextFollowsTheAgeLevelAndTheCallersTextWins) {
    // Age level 12 selects the short text, while the rows above, with level 0, get the long one.
    // An empty argument to ShowAntiAddiction means this default, and a non-empty one replaces it.
    Device(true, 0, 12);
    AntiAddiction& a = Make();
    EXPECT_EQ(a.Text(), AntiAddiction::ShortText);
    a.ShowAntiAddiction("", "健康游戏忠告");
    EXPECT_EQ(Label(a).text(), "健康游戏忠告");
}

TEST_F(NoticeTest, PlacedByTheRootRectAndNotMovedOnceShown) {
    Device(true, 0);
    AppSetting::IsBangs = true;
    AppSetting::BangsPixel = 30;
    AppSetting::IsPortrait = false;
    AntiAddiction& n = Make();
    auto* rect = n.object().get<eng::RectTransform>();
    auto* parent = canvas.get();
    n.InitAntiAddiction(parent, {0, 0, 1080, 1920}, false, 10);
    EXPECT_EQ(n.object().parent(), parent);
    EXPECT_EQ(rect->size().x, 1080 + 60) << "a notched landscape screen adds the notch twice";
    // With the flag false, y counts down from the root's height: -(1920 - 50 + 10) = -1880. With
    // it true, as in the next call, the offset is used as given, so 20 stays 20. The width here is
    // 1080 + 2 * 30 = 1140.
    EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{0, -(1920 - 50 + 10)}));
    // Clearing the notch brings the width back to the plain 1080, which shows that a repeated init
    // before the show computes everything afresh. These settings are static, so this also keeps
    // the notch out of later tests.
    AppSetting::IsBangs = false;
    AppSetting::BangsPixel = 0;
    n.InitAntiAddiction(parent, {0, 0, 1080, 1920}, true, 20);
    EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{0, 20}));
    EXPECT_EQ(rect->size().x, 1080);
    n.ShowAntiAddiction("", "");
    // Parent, size, flag and offset are all valid for an init, and parent and offset differ from
    // the values in place, so a move after the show would be seen in the checks below.
    n.InitAntiAddiction(holder.get(), {0, 0, 500, 500}, true, 99);
    EXPECT_EQ(n.object().parent(), parent) << "after a show, init does nothing";
    EXPECT_EQ(rect->anchoredPosition(), (eng::Vec2{0, 20}));
    AppSetting::IsPortrait = false;
}

TEST_F(NoticeTest, ScrollsLeftPastTheScreenInTwentySecondsUntilClosed) {
    Device(true, 0);
    auto& ui = InitUI();
    AntiAddiction& n = Make();
    // A close that took effect here would set the closed flag before anything had been shown.
    n.CloseAntiAddiction();
    EXPECT_FALSE(AntiAddiction::IsClosed()) << "close before a show does nothing";
    eng::Rect root = ui.UIRoot()->rect();
    n.InitAntiAddiction(ui._GetUINode("UIMessage"), root, true, 0);
    n.ShowAntiAddiction("#FFE000", "");
    ASSERT_TRUE(n.Scroll());
    EXPECT_FALSE(n.Scroll()->isPlaying()) << "paused until the text is laid out";
    // The end of the scroll depends on the width of the laid-out text, so the end value and the
    // playing state can be checked only after these frames.
    Frames(2);
    const float textWidth = n.AntiAddictionTxt->size().x;
    EXPECT_GT(textWidth, 500.0f) << "sized to the whole line";
    // The distance covers the text and the screen together: a text 600 wide on a root 1080 wide
    // would end at x = -1680.
    EXPECT_EQ(n.Scroll()->endValue(), (eng::Vec2{-textWidth - root.width, 0}));
    EXPECT_TRUE(n.Scroll()->isPlaying());
    EXPECT_EQ(n.Scroll()->duration(), AntiAddiction::ScrollSeconds);
    const float start = n.AntiAddictionTxt->anchoredPosition().x;
    // Moves the text well away from its start, so the screenshot catches it in mid-scroll.
    player->runFrames(60 * 6);
    EXPECT_LT(n.AntiAddictionTxt->anchoredPosition().x, start);

    auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(eng::renderer()->saveScreenshot(dir / "anti_addiction.png", &error)) << error;

    n.CloseAntiAddiction();
    EXPECT_TRUE(AntiAddiction::IsClosed());
    // Closing hides the object but does not destroy it, so the component and its scroll can still
    // be asked about here.
    EXPECT_FALSE(n.object().activeSelf());
    EXPECT_FALSE(n.Scroll()->isActive());
}

}  // namespace
}  // namespace gf::test
