// The settings popup over the shipped start menu: the switches and their saved values, and the
// buttons each opener shows.
#include <gtest/gtest.h>

#include "framework/kernel/global/global_data.h"
#include "game/windows/setting_ui.h"
#include "sdk/core/sdk_tool_manager.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// Opens the settings popup over the start menu, presses its switches and compares the pictures it
// shows with the values kept in GlobalData. The fixture brings the game to the start menu, Open
// waits for the popup, and Tap presses a button and plays two frames before anything is read. A
// switch counts as on when its picture has alpha 1 and as off at 0. The test over a level builds
// its own run, since it needs a level window under the popup instead of the start menu.
class SettingTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests of this fixture do not share saved
    // values.
    SettingTest()
        : dir("setting-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          run(dir.path, true, 9) {}
    void SetUp() override { ASSERT_GT(run.RunToStartMenu(), 0); }
    std::shared_ptr<MainMenu::settingUI> Open() {
        auto w = run.OpenWindow<MainMenu::settingUI>("settingUI");
        EXPECT_TRUE(w) << "the settings window opens";
        return w;
    }
    // A missing picture gives -1, which matches neither on nor off.
    static float Alpha(eng::Image* img) { return img ? img->color().a : -1; }
    // The click goes straight to the handler, without a hit test, so something lying over the
    // button cannot stop it.
    void Tap(eng::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick.invoke();
        run.Frames(2);
    }

    // Must stay above run, whose constructor takes this folder's path.
    TempDir dir;
    GameRun run;
};

TEST_F(SettingTest, FirstRunDefaultsAndTheStartMenusButtons) {
    auto w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(Alpha(w->SoundOn), 1);
    EXPECT_EQ(Alpha(w->MusicOn), 1);
    EXPECT_EQ(Alpha(w->VirbeOn), 0);
    // Over the start menu: no restart, no way back, no settings page.
    EXPECT_FALSE(w->reStart->object().activeSelf());
    EXPECT_FALSE(w->backToMain->object().activeSelf());
    EXPECT_FALSE(w->moreChooseButton->object().activeSelf());
    run.Shot("settings_over_start_menu.png");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(SettingTest, SwitchesWriteZeroOrOneAndGateVibration) {
    // Written before the window opens, because opening is when the saved values are read. The
    // first press then writes 0 and the second writes 1; the old 0.5 does not come back.
    gf::GlobalData::SetSoundGameVolume(0.5f);
    auto w = Open();
    EXPECT_EQ(Alpha(w->SoundOn), 1);  // any value above 0 is on
    // Each row holds all three values after its press, so a switch that disturbs another one fails
    // as well.
    struct Step {
        eng::Button* button;
        float sound, music;
        int vibration;
    } steps[] = {
        {w->sound, 0, 1, 0}, {w->sound, 1, 1, 0}, {w->music, 1, 0, 0},
        {w->virbe, 1, 0, 1}, {w->virbe, 1, 0, 0}, {w->music, 1, 1, 0},
    };
    for (const Step& s : steps) {
        Tap(s.button);
        EXPECT_EQ(gf::GlobalData::SoundGameVolume(), s.sound);
        EXPECT_EQ(gf::GlobalData::MusicGameVolume(), s.music);
        EXPECT_EQ(gf::GlobalData::Vibration(), s.vibration);
        EXPECT_EQ(Alpha(w->SoundOn), s.sound);
        EXPECT_EQ(Alpha(w->MusicOn), s.music);
        EXPECT_EQ(Alpha(w->VirbeOn), float(s.vibration));
    }
    // The phone vibrates only while the switch is on.
    auto* sdkTools = sdk::SDKToolManager::Instance();
    ASSERT_NE(sdkTools, nullptr);
    // The steps above end with vibration at 0, so the first call must leave this count as it is;
    // after one more press the same call must raise it.
    int before = run.Count("vibrateStatic");
    sdkTools->VibrateStatic_Override(20, 1);
    EXPECT_EQ(run.Count("vibrateStatic"), before);
    Tap(w->virbe);
    sdkTools->VibrateStatic_Override(20, 1);
    EXPECT_GT(run.Count("vibrateStatic"), before);
    // A fresh opening reads the saved values again.
    Tap(w->close);
    run.Frames(5);
    auto again = Open();
    // Vibration was switched on by the last press, and music was left on by the final step of the
    // table.
    EXPECT_EQ(Alpha(again->VirbeOn), 1);
    EXPECT_EQ(Alpha(again->MusicOn), 1);
}

}  // namespace
}  // namespace game::test

#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

TEST(SettingOverALevel, RestartAndBackToMainShowAndBackLeavesOnlyTheStartMenu) {
    TempDir dir("setting-level");
    GameRun run(dir.path, true, 9);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    // The start menu is closed under the level; if it were open too it would win.
    ui->CloseForName("orignalStartUI");
    run.Frames(3);
    ui->Open("game.MainMenu", "settingUI", gf::Args());
    ASSERT_GT(run.RunUntil(
                  [&] {
                      // Waits for isInstance as well as for the window, since its buttons are read
                      // next.
                      auto w = ui->GetUI<MainMenu::settingUI>();
                      return w && w->isInstance;
                  },
                  200),
              0);
    run.Frames(3);
    auto w = ui->GetUI<MainMenu::settingUI>();
    // The opposite of the start menu case: with a level underneath, both ways out of it are
    // offered.
    EXPECT_TRUE(w->reStart->object().activeSelf());
    EXPECT_TRUE(w->backToMain->object().activeSelf());
    EXPECT_FALSE(w->moreChooseButton->object().activeSelf());
    EXPECT_FALSE(w->shareButton->object().activeSelf());
    EXPECT_FALSE(w->feedbackButton->object().activeSelf());
    run.Shot("settings_over_level.png");
    w->backToMain->onClick.invoke();
    ASSERT_GT(run.RunUntil([&] {
        auto menu = run.StartMenu();
        return menu && menu->isInstance;
    }),
              0);
    // The menu's being ready ends the wait above; these frames let the settings and level windows
    // finish closing before they are looked for.
    run.Frames(10);
    EXPECT_EQ(ui->GetUI("settingUI"), nullptr);
    EXPECT_EQ(ui->GetUI("mainLevelPlayUI"), nullptr);
    EXPECT_NE(ui->GetUI("orignalStartUI"), nullptr);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
