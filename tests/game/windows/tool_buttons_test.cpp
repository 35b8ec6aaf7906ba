// The magnet and arrange buttons of the level-play window: the catcher over each video
// button, refusals, a test package's grant, the video result and the icons' pulse.
#include <gtest/gtest.h>

#include "game/play/ads/ad_control.h"
#include "game/play/board/box_control.h"
#include "game/play/guide/event_permeate.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/windows/tool_buttons.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

using MainMenu::Tool;

// Each test plays on a real level window. The fixture starts a game run in its own data folder,
// opens the window and notes which boxes are unlocked; a test then fills those boxes, taps a
// catcher and reads the outcome from the board, the window and videoTaps.
class ToolButtonsTest : public ::testing::Test {
protected:
    ToolButtonsTest()
        : dir("toolbtn-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, ShotsWanted(), 13),
          player(run) {}
    // Pictures are switched on by the test's own name, so a test that calls run.Shot needs "Shot"
    // in its name. Static, because it is called while run is still being constructed.
    static bool ShotsWanted() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return name.find("Shot") != std::string::npos;
    }
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests may use ui and board
        // unchecked.
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        board = GameControl::I();
        ui = PlayWindow();
        ASSERT_TRUE(ui);
        for (int i = 0; i < int(board->boxes.size()); ++i)
            if (box(i).boxInfo().IsUnlock()) open.push_back(i);
        // Counts taps that reach the magnet's video button only; the arrange button has no
        // counter.
        ui->magnetPropBtn->AddVideoBtnEvent([this](bool) { ++videoTaps; });
    }
    // The flag sits on a singleton that outlives the test, so it would carry over into the next
    // test in the process.
    void TearDown() override { AdControl::I().isTestPack = false; }
    Box& box(int i) { return *board->boxes[std::size_t(i)].get(); }
    void Fill(const std::vector<std::vector<int>>& lists) {
        ASSERT_TRUE(FillOpenBoxes(run, open, lists));
    }
    void TapMask(Tool t) {
        eng::Image* mask = t == Tool::Magnet ? ui->imgMagentMask : ui->imgArrangeMask;
        TapAt(ScreenOf(mask->object()));
        run.Frames(3);
    }

    // Declaration order matters: run is built from dir.path and player from run, and they are
    // destroyed in reverse.
    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    GameControl* board = nullptr;
    std::shared_ptr<MainMenu::mainLevelPlayUI> ui;
    std::vector<int> open;
    int videoTaps = 0;
};

TEST_F(ToolButtonsTest, CatcherJudgesTheTapBeforeAnyVideo) {
    Fill({std::vector<int>(10, 6)});
    // Cards flying to the cup: the tap is ignored, silently.
    MainLevelPlayUICtrl::I().flyMaskIsShow = true;
    // Calls the handler directly. The same ten cards let the tap through further down, so only the
    // fly flag can account for the refusal here.
    MainMenu::tools::OnMaskClick(*ui, Tool::Magnet);
    run.Frames(2);
    EXPECT_EQ(videoTaps, 0);
    EXPECT_FALSE(board->isMagnetActive);
    EXPECT_EQ(ui->magnetMaskPermeate->target.get(), nullptr);
    MainLevelPlayUICtrl::I().flyMaskIsShow = false;
    // Allowed: the tap goes on to the video button, and the catcher lets go of it.
    TapMask(Tool::Magnet);
    EXPECT_EQ(videoTaps, 1);
    EXPECT_EQ(ui->magnetMaskPermeate->target.get(), nullptr);
}

TEST_F(ToolButtonsTest, RefusalShowsOnTheBoardAndATestPackageGrantsAtOnce) {
    // No two cards are alike, which gives the magnet nothing to take.
    Fill({{1, 2, 3}, {4, 5}});
    TapMask(Tool::Magnet);
    EXPECT_EQ(videoTaps, 0);
    EXPECT_TRUE(board->isTipShowing);
    EXPECT_EQ(board->texTip->text(), LevelControl::I().langConfigHelper.Tip_NoMargent());
    // A test package runs the tool without a video, and resets the timed-ad counters.
    Fill({std::vector<int>(10, 6), {2}});
    AdControl::I().isTestPack = true;
    LevelControl& level = LevelControl::I();
    // Zeroed first, so that the equality below shows the tap itself set the counter.
    level.curDelayStep = 0;
    TapMask(Tool::Magnet);
    EXPECT_EQ(videoTaps, 0);
    // Three frames after the tap the magnet may already have moved on to the flight, so either
    // state counts as started.
    EXPECT_TRUE(board->isMagnetActive || board->isStartFlyToCup);
    EXPECT_EQ(level.curDelayStep, AdControl::I().TimedNoAdSteps());
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(box(open[0]).CardIDs().size(), 0u);
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    TapMask(Tool::Arrange);
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

TEST_F(ToolButtonsTest, AResultAfterTheWindowClosedIsDropped) {
    Fill({std::vector<int>(10, 6)});
    std::weak_ptr<MainMenu::mainLevelPlayUI> weak = ui;
    // The fixture's own strong reference must go too, or it would keep the window alive past the
    // close.
    ui.reset();
    gf::GameFrameEntry::HaveModule<gf::UIModule>()->CloseAllNow();
    run.Frames(3);
    MainMenu::tools::OnVideoResult(weak, Tool::Magnet, true);
    EXPECT_FALSE(board->isMagnetActive);
    EXPECT_EQ(box(open[0]).CardIDs().size(), 10u);
}

TEST_F(ToolButtonsTest, IconsPulseTwiceThenRestForTheGap) {
    auto scale = [&] { return ui->imgMagnetProp->object().transform().localScale(); };
    // The setting is in milliseconds, the player's clock in seconds: 5000 becomes 5.
    const float gap = float(gf::ConfigMgr::Instance().settingConfig->magnetAnimGap) / 1000;
    ASSERT_GT(gap, 0);
    MainMenu::tools::StartToolPulses(*ui);
    double start = run.player->time().time;
    // Steps whole frames until t is reached, so a reading can be up to a frame late and the times
    // asked for must not decrease. Asking for 0.4 twice runs no further frame, so x and y come
    // from the same moment.
    auto at = [&](double t) {
        while (run.player->time().time - start < t) run.Frames(1);
        return scale();
    };
    // Open at 0: swell at 0.4, back at 0.9, again at 1.4, rest from 2 until 2 + gap.
    EXPECT_NEAR(at(0.4).x, 1.1f, 0.03f);
    EXPECT_NEAR(at(0.4).y, 0.8f, 0.03f);
    EXPECT_NEAR(at(0.95).x, 1.0f, 0.03f);
    EXPECT_NEAR(at(1.4).x, 1.1f, 0.03f);
    EXPECT_NEAR(at(2.1).x, 1.0f, 1e-4f);
    // With a gap of 5 the icon is still at rest at 6.9 and swollen again at 7.4.
    EXPECT_NEAR(at(2.0 + gap - 0.1).x, 1.0f, 1e-4f);
    EXPECT_NEAR(at(2.0 + gap + 0.4).x, 1.1f, 0.05f);
}

TEST_F(ToolButtonsTest, ZeroGapPulsesOnceAndStaysStill) {
    auto& settings = *gf::ConfigMgr::Instance().settingConfig;
    int keep = settings.magnetAnimGap;
    settings.magnetAnimGap = 0;
    MainMenu::tools::StartToolPulses(*ui);
    // 132 frames are 2.2 seconds at 60 a second, just past the end of the pulses at 2.
    run.Frames(int(2.2 * 60));
    EXPECT_FLOAT_EQ(ui->imgMagnetProp->object().transform().localScale().x, 1);
    run.Frames(5 * 60);
    EXPECT_FLOAT_EQ(ui->imgMagnetProp->object().transform().localScale().x, 1);
    // The config is shared by the whole process. The checks above are EXPECTs, which do not return
    // early, so the old value is put back even when one fails.
    settings.magnetAnimGap = keep;
}

TEST_F(ToolButtonsTest, ShotArrangeAndMagnetMidFlight) {
    AdControl::I().isTestPack = true;
    Fill({std::vector<int>(10, 6), {7, 7, 3}, std::vector<int>(6, 2)});
    TapMask(Tool::Arrange);
    run.Frames(14);
    run.Shot("arrange_mid_flight.png");
    // The arrange flight has to end before the magnet is tapped, so that the second picture shows
    // the magnet alone.
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    TapMask(Tool::Magnet);
    run.Frames(12);
    run.Shot("magnet_mid_flight.png");
    ASSERT_TRUE(player.SettleBoard()) << player.Why();
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(ToolButtonsTest, ShotIconStaysDrawnAtZeroDepthScale) {
    // The swell scales depth to 0; the icon must still be drawn.
    if (ui->magnetPulse) ui->magnetPulse->kill();
    // With the running pulse and its timer both stopped, nothing overwrites the scale set below.
    if (ui->magnetAnimTimer) ui->magnetAnimTimer->RemoveTimeCount();
    eng::Vec2 at =
        ForceGuideCtrl::I().ScreenCenter(*ui->imgMagnetProp->object().get<eng::RectTransform>());
    // The pixels round the icon's centre.
    auto patch = [&] {
        // Takes 11 by 11 samples, 4 pixels apart. The row is flipped because the centre's y counts
        // from the bottom and pixel rows from the top: at height 1280, y 200 reads row 1079.
        std::vector<eng::Color> out;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4)
                out.push_back(run.renderer->pixel(int(at.x) + dx,
                                                  run.renderer->height() - 1 - int(at.y) - dy));
        return out;
    };
    auto differ = [](const std::vector<eng::Color>& a, const std::vector<eng::Color>& b) {
        float d = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            d += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        return d;
    };
    // The background without the icon is the baseline; each change needs a frame before its pixels
    // can be read.
    ui->imgMagnetProp->object().setActive(false);
    run.Frames(1);
    auto without = patch();
    ui->imgMagnetProp->object().setActive(true);
    MainMenu::tools::SetIconScale(*ui, Tool::Magnet, {1.1f, 0.8f, 0});
    run.Frames(1);
    EXPECT_EQ(ui->imgMagnetProp->object().transform().localScale().z, 0);
    run.Shot("magnet_icon_swell.png");
    // An icon dropped for its zero depth would leave the patch like the baseline, with a
    // difference near 0.
    EXPECT_GT(differ(patch(), without), 1.0f);
}

}  // namespace
}  // namespace game::test
