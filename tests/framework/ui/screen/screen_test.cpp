// Screen adaptation on three phone shapes, with and without a notch: one window bound with the
// UI helpers (a click, an atlas sprite), its top bar under the notch margin, the canvas match and
// the root inset; screenshots land in <build>/screenshots/ui_screen. Also the curtain and the
// screen tables.
#include <fstream>

#include <nlohmann/json.hpp>

#include "../ui_fixture.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/extension/register.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/input/input_manager.h"
#include "framework/ui/input/register.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/screen/register.h"
#include "framework/ui/screen/screen_fit.h"
#include "framework/ui/screen/transition_anima.h"
#include "framework/ui/window/base_ui.h"
#include "tests/common/frames_until.h"

namespace gf::test {
namespace Demo {

// The test window: a click counter on its button and an atlas sprite set in one call.
class ScreenDemoUI : public BaseUI {
public:
    int clicks = 0;
    void Awake() override {
        // May be null when the template has no such outlet; the click handler checks it and still
        // counts the click.
        auto* count = Get<eng::Text>("count");
        UIExtension::AddClick(Get<eng::Button>("okButton"), [this, count] {
            ++clicks;
            if (count) count->setText("点击 " + std::to_string(clicks));
        });
        UIExtension::SetSprite(Get<eng::Image>("star"), "Star", "ScreenTest", true);
    }
};

}  // namespace Demo
namespace {

// Frames() runs the player and nothing else. This component passes each player frame on to the
// framework modules, with both the scaled and the unscaled delta time.
class ModuleTicker : public eng::Component {
    ENG_COMPONENT(ModuleTicker)
protected:
    void update() override {
        GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
};

class ScreenTest : public UITest {
protected:
    // Runs after the UITest constructor, so the player and the canvas exist. The settings are
    // static and are put in place before StartResources initializes the modules.
    ScreenTest() {
        auto& reg = player->components();
        RegisterUIInputComponents(reg);
        RegisterUIScreenComponents(reg);
        RegisterUIExtensionComponents(reg);
        eng::Object::create("ModuleTicker")->add<ModuleTicker>();
        AppSetting::SetMineGameName("proj_tesk");
        AppSetting::IsReleaseAB = true;
    }
    // These settings are static and would outlive the test. Without the reset, a tall shape would
    // leave its notch state and orientation to the next test in the process.
    ~ScreenTest() override {
        AppSetting::IsReleaseAB = false;
        AppSetting::IsPortrait = false;
        AppSetting::IsBangs = false;
        AppSetting::BangsPixel = 0;
        AppSetting::isHeightCtrWidthFixedWidth = true;
    }
    // Serves as the failure message of the resource checks, where the captured log usually tells
    // why a load did not finish.
    std::string Joined() const {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }
    // Each module is initialized from the completion callback of the one before it: versions, then
    // bundles, then resources. Frames are run until the innermost callback sets the flag, and
    // Start is called after all three are ready.
    void StartResources() {
        bool done = false;
        GameFrameEntry::Initialize(GameFrameEntry::GetModule<VersionMondule>(), [&] {
            GameFrameEntry::Initialize(GameFrameEntry::GetModule<AssetbundleModule>(), [&] {
                GameFrameEntry::Initialize(GameFrameEntry::GetModule<ResourcesModule>(),
                                           [&] { done = true; });
            });
        });
        ::test::FramesUntil([&] { Frames(1); }, [&] { return done; });
        ASSERT_TRUE(done);
        GameFrameEntry::Start();
    }
    // The renderer and the app each hold their own screen size, so both are set. Call this before
    // ShipCanvas, whose adaptor reads the screen when it wakes.
    void Screen(int width, int height, int notch) {
        eng::renderer()->resize(width, height);
        eng::app().setScreenSize(width, height);
        eng::app().screen().notchPixels = notch;
    }
    // Entries 0 and 2 are opposite corners, so their average is the centre: (0, 0) and (200, 100)
    // give (100, 50).
    eng::Vec2 ScreenPoint(eng::RectTransform& r) {
        eng::Vec2 c[4];
        r.screenCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};

// The canvas as the game ships it: its main scene's scaler and adaptor fields.
void ShipCanvas(eng::Object& canvas) {
    std::ifstream in(std::string(GF_DEVICE_PROFILES_DIR) + "/../bundles/scenes/ZuruRaraZodu.json");
    // With exceptions off, a missing or malformed file yields a discarded value, which the
    // is_object check turns into a test failure.
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(scene.is_object());
    // Points into the parsed scene, so it is valid only while that local is alive.
    const nlohmann::json* shipped = nullptr;
    for (const auto& root : scene["roots"])
        if (root.value("name", "") == "UICanvas") shipped = &root;
    ASSERT_NE(shipped, nullptr);
    auto& scaler = *canvas.get<eng::CanvasScaler>();
    canvas.setActive(false);  // the adaptor wakes with the shipped fields, as in the scene
    auto& adaptive = canvas.add<CanvasAdaptive>();
    // Counts the shipped components that were applied. Both the scaler and the adaptor must be
    // there; with one of them missing the count would be 1 and the test would run on default
    // fields.
    int found = 0;
    for (const auto& c : (*shipped)["components"]) {
        const auto& f = c["fields"];
        if (c["type"] == "CanvasScaler") {
            scaler.referenceResolution = {f["referenceResolution"][0].get<float>(),
                                          f["referenceResolution"][1].get<float>()};
            ++found;
        } else if (c["type"] == "CanvasAdaptive") {
            adaptive.widthControlsHeightFactor = f["widthControlsHeightFactor"].get<float>();
            adaptive.heightControlsWidthFactor = f["heightControlsWidthFactor"].get<float>();
            adaptive.isHeightCtrWidthFixedWidth = f["isHeightCtrWidthFixedWidth"].get<bool>();
            ++found;
        }
    }
    ASSERT_EQ(found, 2);
    canvas.setActive(true);
}

// The first four fields are the input. The last three are expectations: the scaler's match, the
// top bar's offsetMax().y and the window root's offsetMin().x.
struct Shape {
    const char* name;
    int width, height, notch;
    float match, topOffset, rootInset;
};

class ScreenShapes : public ScreenTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, TheWindowFitsTheScreenAndAnswersTaps) {
    const Shape s = GetParam();
    // The order matters: the screen size first, then the canvas whose adaptor uses it, then
    // resources, then the UI module that loads its window from them.
    Screen(s.width, s.height, s.notch);
    ShipCanvas(*canvas);
    // Holds for all six shapes, since each is taller than it is wide.
    EXPECT_TRUE(AppSetting::IsPortrait);
    EXPECT_FLOAT_EQ(canvas->get<eng::CanvasScaler>()->matchWidthOrHeight, s.match);
    StartResources();
    Frames(2);
    auto& ui = InitUI();
    EXPECT_NEAR(ui.UIRoot()->offsetMin().x, s.rootInset, 0.5f);

    std::vector<std::string> events;
    // Records the argument count of each click event, so the later {"1"} means one event that
    // carried one argument.
    MsgDispatcher::AddEventListener(GlobalEventType::GF_UIButtonClick, [&](const Args& a) {
        events.push_back(std::to_string(a.Size()));
    });
    // The window object comes back before its template has loaded, so the loop below waits for
    // gameObject to be set.
    auto window = ui.Show<Demo::ScreenDemoUI>();
    ::test::FramesUntil([&] { Frames(1); }, [&] { return window && window->gameObject; });
    // The empty text is found in any line, so a failure prints how many log lines were captured.
    ASSERT_TRUE(window && window->gameObject) << CountLogged("");
    Frames(10);
    auto* top = window->gameObject->find("SafeArea")->get<eng::RectTransform>();
    EXPECT_FLOAT_EQ(top->offsetMax().y, s.topOffset);
    // The flag follows the screen ratio and not the notch pixels. 9x16_notch has 40 pixels but a
    // ratio of 960 / 540 = 1.78, so it stays false; 1170 / 540 = 2.17 sets it even without a
    // notch.
    EXPECT_EQ(AppSetting::IsBangs, s.topOffset != 0);
    auto* star = window->Get<eng::Image>("star");
    ::test::FramesUntil([&] { Frames(1); },
                        [&] { return star->sprite() != nullptr; });  // a worker loads it
    ASSERT_TRUE(star->sprite()) << Joined();
    EXPECT_EQ(star->sprite()->name, "Star");

    auto& button = *window->Get<eng::Button>("okButton")->object().get<eng::RectTransform>();
    // The tap is scripted input played over the following frames, so the click count is read after
    // a few of them.
    eng::input()->script().tap(ScreenPoint(button));
    Frames(4);
    EXPECT_EQ(window->clicks, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"1"}));
    EXPECT_EQ(window->Get<eng::Text>("count")->text(), "点击 1");

    Frames(2);
    // One picture per shape, named with the dot kept, as in 9x19.5.png. The folder is created
    // first because a fresh build directory lacks it.
    auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "ui_screen";
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(eng::renderer()->saveScreenshot(dir / (std::string(s.name) + ".png"), &error))
        << error;
}

// Canvas match: 0 while the screen is as narrow as the 1080 x 1920 design or narrower, else 1;
// the shipped canvas keeps the window root at the canvas's full width (no fixed-width inset).
// The notch margin: 85 above a ratio of 2.
INSTANTIATE_TEST_SUITE_P(Phones, ScreenShapes,
                         ::testing::Values(Shape{"9x16", 540, 960, 0, 0, 0, 0},
                                           Shape{"9x16_notch", 540, 960, 40, 0, 0, 0},
                                           Shape{"9x19.5", 540, 1170, 0, 0, -85, 0},
                                           Shape{"9x19.5_notch", 540, 1170, 40, 0, -85, 0},
                                           Shape{"3x4", 720, 960, 0, 1, 0, 0},
                                           Shape{"3x4_notch", 720, 960, 40, 1, 0, 0}),
                         [](const auto& info) {
                             // Googletest allows letters, digits and underscores in a parameter
                             // name, so 9x19.5 becomes 9x19_5.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

TEST(ScreenTables, NotchMarginCameraScaleAndBackgroundCover) {
    // 2340 / 1080 = 2.17 is above 2 and gives the margin. In the landscape case below, the ratio
    // is again the long side over the short one.
    EXPECT_EQ(AdaptiveBangs::MarginFor(1080, 2340, true), 85);
    EXPECT_EQ(AdaptiveBangs::MarginFor(1080, 2160, true), 0);  // 2.0 is not above 2
    EXPECT_EQ(AdaptiveBangs::MarginFor(2340, 1080, false), 85);
    CameraAdjust camera;
    // Equals 2340 / 1920, because the width is that of the 1080 x 1920 design, whose own scale is
    // 1.
    EXPECT_FLOAT_EQ(camera.ScaleFor(1080, 2340), 1.21875f);  // h = 1560
    EXPECT_FLOAT_EQ(camera.ScaleFor(1080, 1920), 1);
    // The picture keeps its shape and grows until both sides cover the screen, so the larger ratio
    // wins. Here 2340 / 2048 beats 1080 / 2048 and gives 2340 x 2340; next, 1440 / 1080 = 1.33
    // beats 1920 / 1920 and gives 1440 x 2560.
    EXPECT_EQ(UIBGScaler::CoverSize({1080, 2340}, {2048, 2048}), (eng::Vec2{2340, 2340}));
    EXPECT_EQ(UIBGScaler::CoverSize({1440, 1920}, {1080, 1920}), (eng::Vec2{1440, 2560}));
}

TEST_F(ScreenTest, AtlasDataAssetFromItsBundleSetsSpritesByExactName) {
    StartResources();
    auto holder = eng::Object::create("Icons");
    auto& star = eng::Object::create("Star", holder.get())->add<eng::Image>();
    auto& lower = eng::Object::create("Lower", holder.get())->add<eng::Image>();
    AtlasExtension::SetSpriteNew(&star, "Star", "ScreenTest", true);
    // Both requests for this image must fail, one on the letter case of the sprite name and the
    // next on the atlas.
    AtlasExtension::SetSpriteNowNew(&lower, "star", "ScreenTest", false);  // names are exact
    AtlasExtension::SetSpriteNew(&lower, "Star", "NoSuchAtlas", false);
    ::test::FramesUntil([&] { Frames(1); }, [&] { return star.sprite() != nullptr; });
    ASSERT_TRUE(star.sprite()) << Joined();
    EXPECT_EQ(star.sprite()->name, "Star");
    EXPECT_EQ(star.object().get<eng::RectTransform>()->sizeDelta(), (eng::Vec2{96, 96}));
    EXPECT_TRUE(GameFrameEntry::GetModule<ResourcesModule>().GetBundleInfo(
        "uiatlas/screentest.asset.bundle"));
    // Gives the failing requests time to finish; without these frames the missing sprite might
    // just mean that nothing had arrived yet.
    Frames(5);
    EXPECT_FALSE(lower.sprite());
    EXPECT_EQ(CountLogged("新版图集[NoSuchAtlas]加载失败"), 1) << Joined();
}

TEST_F(ScreenTest, CurtainHideCallsBackInOrderAndShowClearsIt) {
    std::vector<std::string> log;
    auto& curtain = TransitionAnima::I();
    EXPECT_EQ(&TransitionAnima::I(), &curtain);
    EXPECT_EQ(TransitionAnima::State(), TransitionAnimaType::None);
    player->time().timeScale = 0;  // the fade runs on unscaled time
    // The first call starts the fade and its callback waits for the end. The second finds the fade
    // running and is answered at once, which is why B comes before A.
    curtain.Hide([&] { log.push_back("A"); });
    curtain.Hide([&] { log.push_back("B"); });
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
    Frames(20);
    // The fade is still running after 20 frames and over after 40, so a changed duration or frame
    // step can break these two checks.
    EXPECT_EQ(log.size(), 1u);
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
    auto* image = curtain.object().getInChildren<eng::Image>(true);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    // Closed, it catches every press.
    EXPECT_TRUE(ClickIsOverUI::Instance().IsPointerOverUIObject({5, 5}));
    curtain.Show([&] { log.push_back("shown"); });
    Frames(40);
    EXPECT_EQ(log.back(), "shown");
    // The image and the raycaster must both be off, or the invisible curtain would go on catching
    // presses.
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(curtain.object().get<eng::GraphicRaycaster>()->enabled());
    EXPECT_EQ(curtain.object().get<eng::Canvas>()->sortingOrder, 9999);
    player->time().timeScale = 1;
}

}  // namespace
}  // namespace gf::test
