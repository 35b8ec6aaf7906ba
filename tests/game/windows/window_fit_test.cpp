// Every window of the game on the phone and tablet shapes it ships for: the start menu, the area
// choice and the collection from the menu; the level-play window and each popup over a level;
// the order popups, the day summary and the brand popup of a whole day; the guide's steps from a
// fresh data folder. Each must fit its screen (tests/game/windows/window_fit.h). Every window
// leaves a picture per shape under the build folder's screenshots/fit/<shape>/.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "framework/ui/window/ui_module.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/guide_targets.h"
#include "game/play/level/level_control.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/force_guide_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "game/windows/small_popups.h"
#include "game/windows/window_common.h"
#include "platform/device/ad_screen.h"
#include "tests/game/windows/level_play_fixture.h"
#include "tests/game/windows/round_fixture.h"
#include "tests/game/windows/window_fit.h"

namespace game::test {
namespace {

using namespace MainMenu;

struct Shape {
    const char* name;
    int width, height, notch;
};

const Shape kShapes[] = {
    {"16x9", 720, 1280, 0}, {"18x9", 720, 1440, 0}, {"19.5x9_notch", 720, 1560, 60},
    {"20x9", 720, 1600, 0}, {"3x4", 900, 1200, 0},
};

// What each window lays over each other on purpose.
const std::map<std::string, FitRules>& Rules() {
    // Badges sit on their buttons' corners and reach past them; a close cross on a panel's
    // corner; the trash lid on the can; glows and turning lights behind what they light.
    static const std::map<std::string, FitRules> rules = {
        {"mainLevelPlayUI",
         {{{"img_huo", "milkTeaCup"},
           {"img_huo", "bg"},
           {"bg", "finishRecordText"},
           {"img_tong", "foodTransportNum"},
           {"img_tong", "btnAddWaitCard"},
           {"imgMagnetPropBtnAD", "imgMagnetProp"},
           {"imgArrangePropBtnAD", "imgArrangeProp"}},
          {"lid", "imgMagnetPropBtnAD", "imgArrangePropBtnAD", "btnAddWaitCard"}}},
        {"foodRemindUI", {{}, {"adImage", "close"}}},
        {"FailRemindUI", {{}, {"adImage", "close"}}},
        {"clearRemindUI", {{}, {"adImage", "close"}}},
        {"rewardRemindUI", {{}, {"adImage", "close"}}},
        {"propRemindUI", {{}, {"adImage", "close", "imgMagnetPropBtnAD", "imgArrangePropBtnAD"}}},
        {"LevelTipsUI", {{}, {"close"}}},
        {"ForceGuideUI", {{{"guide_mask", "texContent"}, {"guide_mask", "texBg"}}, {}}},
        {"finishOrderUI",
         {{{"imgHamBG", "showFood"}, {"adImage", "vedioGetFoodText"}}, {"adImage"}}},
        {"NewTitleUI", {{{"tesk_eff_Lightray05", "titleBg"}}, {}}},
        {"finishTodayOrderUI",
         {{{"Image", "dongxiao"},
           {"Image", "TodayTimeText"},
           {"Image", "rankText"},
           {"Image", "Text"},
           {"dongxiao", "TodayTimeText"}},
          {}}},
    };
    return rules;
}

std::string FitShot(const Shape& shape, const std::string& name) {
    auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "fit" / shape.name;
    std::filesystem::create_directories(dir);
    return (dir / (name + ".png")).string();
}

class FitRun {
public:
    FitRun(const Shape& shape, bool firstRun)
        : shape_(shape),
          dir_(std::string("fit-") + shape.name + (firstRun ? "-guide" : "")),
          run(dir_.path, true, 7, shape.width, shape.height, firstRun, {}, shape.notch),
          player(run) {}

    gf::UIModule& UI() { return gf::GameFrameEntry::GetModule<gf::UIModule>(); }
    std::shared_ptr<gf::BaseUI> Window(const std::string& name) {
        auto w = UI().GetUI(name);
        return w && w->isInstance && !w->IsClosing() ? w : nullptr;
    }
    // Frames until the phone's own screen (an interstitial) has gone by itself.
    void WaitDeviceScreen() {
        auto& screen = plat::AdScreen::of(*run.player);
        run.RunUntil([&] { return screen.current() == nullptr; }, 2000);
    }
    bool WaitOpen(const std::string& name, int limit = 600) {
        return run.RunUntil([&] { return Window(name) != nullptr; }, limit) > 0;
    }
    // Checks the open window, after its opening has played out, and leaves its picture.
    void Check(const std::string& name, const std::string& shot = "") {
        SCOPED_TRACE(shot.empty() ? name : shot);
        auto w = Window(name);
        ASSERT_TRUE(w && w->gameObject) << name << " is not open";
        static const FitRules none;
        auto rule = Rules().find(name);
        FitBox root = BoxOf("root", *LevelControl::I().UIRoot());
        FitBox screen{"screen", 0, 0, float(shape_.width), float(shape_.height)};
        EXPECT_TRUE(Inside(root, screen)) << Describe(root);
        ExpectWindowFits(name, *w->gameObject, root, rule == Rules().end() ? none : rule->second);
        std::string error;
        EXPECT_TRUE(
            run.renderer->saveScreenshot(FitShot(shape_, shot.empty() ? name : shot), &error))
            << error;
        run.ShotEachWay(std::filesystem::path("fit") / shape_.name /
                        ((shot.empty() ? name : shot) + ".png"));
    }
    // Opens the window over what is on screen, checks it and closes it again.
    void OpenCheckClose(const std::string& name, gf::Args args = gf::Args(), int frames = 200,
                        const std::string& shot = "") {
        OpenWindow(name, std::move(args));
        ASSERT_TRUE(WaitOpen(name)) << name;
        run.Frames(frames);  // openings, fades and delayed buttons
        Check(name, shot);
        CloseWindow(name);
        run.Frames(6);
    }

    const Shape& shape_;
    TempDir dir_;
    GameRun run;
    ScriptedPlayer player;
};

TEST(WindowFit, MenuLevelAndPopupsOnEachShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        FitRun fit(shape, false);
        ASSERT_GT(fit.run.RunToStartMenu(), 0);
        fit.run.Frames(30);
        fit.Check("orignalStartUI");
        fit.OpenCheckClose("chooseProvinceUI");
        fit.OpenCheckClose("IllustrateUI");
        fit.run.StartMenu()->OnStartClick();
        ASSERT_TRUE(fit.WaitOpen("mainLevelPlayUI"));
        ASSERT_TRUE(fit.player.Settle()) << fit.player.Why();
        fit.run.Frames(20);
        fit.Check("mainLevelPlayUI");
        for (const char* popup :
             {"settingUI", "FailRemindUI", "foodRemindUI", "LevelTipsUI", "propRemindUI",
              "rewardRemindUI", "RestarCertainUI", "RewardRjectCertainUI", "finishTodayOrderUI"})
            fit.OpenCheckClose(popup);
        // The popup names the title it offers.
        fit.OpenCheckClose("NewTitleUI", gf::Args::Of(Text("title_2_name")));
        fit.OpenCheckClose("IllustrateUI", gf::Args(), 200, "IllustrateUI_over_level");
        fit.OpenCheckClose("clearRemindUI", gf::Args::Of(true));
        // The notice closes by itself after two seconds.
        fit.OpenCheckClose("noCardUI",
                           gf::Args::Of(int(noCardUI::UIType::NormalTip),
                                        LevelControl::I().langConfigHelper.Tip_NoMargent()),
                           20);
        EXPECT_TRUE(fit.run.ProblemsBesideShortPauses().empty())
            << fit.run.ProblemsBesideShortPauses().front();
    }
}

TEST(WindowFit, OrdersDaySummaryAndBrandOnEachShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        FitRun fit(shape, false);
        ASSERT_GT(fit.run.RunToStartMenu(), 0);
        fit.run.StartMenu()->OnStartClick();
        ASSERT_TRUE(fit.WaitOpen("mainLevelPlayUI"));
        ASSERT_TRUE(fit.player.Settle()) << fit.player.Why();
        LevelControl& level = LevelControl::I();
        for (int order = 1; order <= level.TotalOrderNum(); ++order) {
            level.ComOneOrder_GM();
            ASSERT_TRUE(fit.WaitOpen("finishOrderUI")) << order;
            fit.run.Frames(40);  // the opening scale
            auto popup = OpenBound<finishOrderUI>();
            ASSERT_NE(popup, nullptr);
            if (order == 1) fit.Check("finishOrderUI");
            if (popup->isLatest) {
                fit.Check("finishOrderUI", "finishOrderUI_last");
                ASSERT_TRUE(Tap(popup->btnContinue));
                break;
            }
            ASSERT_TRUE(Tap(popup->GetOneFoodBtn));
            fit.run.Frames(5);
            fit.WaitDeviceScreen();
        }
        ASSERT_TRUE(fit.WaitOpen("PizaFinishTodayOrderUI"));
        fit.run.Frames(90);
        fit.Check("PizaFinishTodayOrderUI");
        ASSERT_TRUE(Tap(OpenBound<PizaFinishTodayOrderUI>()->btnClose));
        ASSERT_TRUE(fit.WaitOpen("collectionUI"));
        fit.run.Frames(20);
        fit.Check("collectionUI");
        EXPECT_TRUE(fit.run.ProblemsBesideShortPauses().empty())
            << fit.run.ProblemsBesideShortPauses().front();
    }
}

// The guide from a fresh data folder, step by step, each step ended by a tap on its target as a
// player would (the steps with a text panel end on a tap on the mask).
TEST(WindowFit, GuideStepsOnEachShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        FitRun fit(shape, true);
        ASSERT_GT(fit.run.RunToStartMenu(), 0);
        GuideControl& guide = GuideControl::I();
        fit.run.StartMenu()->OnStartClick();
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(step);
            ASSERT_GT(fit.run.RunUntil([&] {
                return fit.Window("ForceGuideUI") && guide.isInGuiding && guide.guideStep == step;
            }),
                      0);
            ASSERT_TRUE(fit.player.SettleBoard()) << fit.player.Why();
            fit.run.Frames(20);
            fit.Check("ForceGuideUI", "ForceGuideUI_step" + std::to_string(step));
            eng::RectTransform* target =
                GuideTargetRect(guide.curGuideTargetT, guide.guideTargetParam);
            ASSERT_NE(target, nullptr);
            auto w = std::dynamic_pointer_cast<ForceGuideUI>(fit.Window("ForceGuideUI"));
            ASSERT_NE(w, nullptr);
            // The sentence shows once: in the panel, or as the caption beside the hole.
            int shown = 0;
            for (eng::Text* t : w->gameObject->getAllInChildren<eng::Text>(false))
                if (Shows(t->object()) && t->text() == guide.guideText) ++shown;
            EXPECT_EQ(shown, 1) << guide.guideText;
            // The mask darkens the whole screen.
            FitBox root = BoxOf("root", *LevelControl::I().UIRoot());
            FitBox mask = BoxOf("mask", w->maskImage->rectTransform());
            EXPECT_TRUE(Inside(root, mask))
                << Describe(mask) << " leaves part of " << Describe(root);
            FitBox hole = BoxOf("hole", *target);
            float unit = float(shape.width) / 1080.0f;
            if (w->texContent->object().activeInHierarchy()) {
                FitBox caption = BoxOf("caption", w->texContent->rectTransform());
                EXPECT_FALSE(Overlap(caption, hole)) << Describe(caption) << Describe(hole);
                // No hand lies over the caption's words.
                FitBox words{"words"};
                bool fits = false;
                if (GlyphBox(*w->texContent, words, fits))
                    for (eng::Image* hand : {w->handImage, w->secondHandImage})
                        if (hand && hand->color().a >= 0.5f) {
                            FitBox h = BoxOf("hand", hand->rectTransform());
                            EXPECT_FALSE(Overlap(words, h)) << Describe(words) << Describe(h);
                        }
                // Near the target and the hand pointing into it.
                FitBox reach = hole;
                for (eng::Image* hand : {w->handImage, w->secondHandImage})
                    if (hand && hand->color().a >= 0.5f) {
                        FitBox h = BoxOf("hand", hand->rectTransform());
                        reach.bottom = std::min(reach.bottom, h.bottom);
                        reach.top = std::max(reach.top, h.top);
                    }
                float gap = std::max(caption.bottom - reach.top, reach.bottom - caption.top);
                EXPECT_LT(gap, 120 * unit) << "the caption stands far from its target "
                                           << Describe(caption) << Describe(hole);
            }
            // Each hand that shows points into a hole: the target's, or the magnet's beside it.
            std::vector<FitBox> holes = {hole};
            if (guide.curGuideTargetT == GuideTargetType::ItemBtn)
                holes.push_back(BoxOf("magnet", *GuideMagnetRect()));
            int pointing = 0;
            for (eng::Image* hand : {w->handImage, w->secondHandImage}) {
                if (!hand || hand->color().a < 0.5f) continue;
                eng::Vec2 tip = ScreenOf(hand->object());
                bool in = false;
                for (const FitBox& h : holes)
                    in = in || (tip.x >= h.left && tip.x <= h.right && tip.y >= h.bottom &&
                                tip.y <= h.top + 40 * unit);
                EXPECT_TRUE(in) << "a hand points at (" << tip.x << "," << tip.y << ")";
                ++pointing;
            }
            EXPECT_EQ(pointing, int(holes.size()));
            if (guide.showBgTex()) {
                FitBox root = BoxOf("root", *LevelControl::I().UIRoot());
                TapAt({(root.left + root.right) / 2, (root.bottom + root.top) / 2});
            } else {
                // Low in the target: clear of anything a test build lays over the board's top.
                FitBox t = BoxOf("target", *target);
                TapAt({(t.left + t.right) / 2, t.bottom + t.height() * 0.2f});
            }
            ASSERT_GT(fit.run.RunUntil([&] { return guide.guideStep == step + 1; }, 600), 0)
                << fit.player.Why();
        }
        fit.run.Frames(10);
        EXPECT_TRUE(guide.GuideIsOver());
        EXPECT_TRUE(fit.run.ProblemsBesideShortPauses().empty())
            << fit.run.ProblemsBesideShortPauses().front();
    }
}

}  // namespace
}  // namespace game::test
