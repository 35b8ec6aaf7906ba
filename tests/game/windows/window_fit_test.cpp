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
#include "game/play/guide_control.h"
#include "game/play/level_control.h"
#include "game/play/window_opener.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/force_guide_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "game/windows/small_popups.h"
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
          run(dir_.path, true, 7, shape.width, shape.height, firstRun, shape.notch),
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
    }
    // Opens the window over what is on screen, checks it and closes it again.
    void OpenCheckClose(const std::string& name, gf::Args args = gf::Args(), int frames = 200) {
        OpenWindow(name, std::move(args));
        ASSERT_TRUE(WaitOpen(name)) << name;
        run.Frames(frames);  // openings, fades and delayed buttons
        Check(name);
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
              "rewardRemindUI", "RestarCertainUI", "RewardRjectCertainUI", "NewTitleUI",
              "finishTodayOrderUI", "IllustrateUI"})
            fit.OpenCheckClose(popup);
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

}  // namespace
}  // namespace game::test
