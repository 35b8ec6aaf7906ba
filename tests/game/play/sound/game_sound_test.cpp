// The shipped game heard where a player hears it: the capturing audio device takes what the
// mixer mixes, frame by frame, on the product's own start, and the tests tell the clips apart
// in it: the home music, a tap's click over it, the settings' switches, the level's music and
// the application going to the background.
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "framework/kernel/global/global_data.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/windows/setting_ui.h"
#include "tests/game/play/sound/heard.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

struct SoundRun {
    explicit SoundRun(const std::string& name)
        : dir("sound-" + name),
          run(dir.path, false, 11),
          audio(eng::Audio::of(*run.player, {.capture = true})) {}

    // Frames of the run; what they sounded like, at kHeardRate.
    std::vector<float> Listen(int frames) {
        run.Frames(frames);
        return Heard(audio);
    }
    void Skip(int frames) { Listen(frames); }
    // A player's tap on the button's middle, through the engine's input.
    bool Tap(eng::Button* button) {
        if (!button || !button->object().activeInHierarchy()) return false;
        eng::Vec2 c[4];
        button->object().getOrAdd<eng::RectTransform>().screenCorners(c);
        eng::input()->script().tap((c[0] + c[2]) * 0.5f);
        return true;
    }
    std::vector<float> Clip(const std::string& resPath) {
        return game::test::Clip(audio, run.player->app().contentPath(), resPath);
    }
    std::shared_ptr<MainMenu::settingUI> OpenSettings() {
        if (!Tap(run.StartMenu()->setBtn)) return nullptr;
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        run.RunUntil(
            [&] {
                auto w = ui->GetUI<MainMenu::settingUI>();
                return w && w->isInstance;
            },
            300);
        return ui->GetUI<MainMenu::settingUI>();
    }

    TempDir dir;
    GameRun run;
    eng::Audio& audio;
};

constexpr float kSilent = 1e-4f;

TEST(GameSound, TheStartPlaysTheHomeMusicAndATapMixesItsClickOverIt) {
    SoundRun s("home_click");
    ASSERT_TRUE(s.audio.capturing());
    ASSERT_GT(s.run.RunToStartMenu(), 0);
    const auto home = s.Clip("Audio/Music/bgm_home"), level = s.Clip("Audio/Music/bgm_game"),
               click = s.Clip("Audio/Once/click");
    ASSERT_FALSE(home.empty() || level.empty() || click.empty());
    s.Skip(20);
    const auto before = s.Listen(60);
    EXPECT_GT(Rms(before), 0.02f) << "the music is heard";
    const Match music = Find(before, home, true);
    EXPECT_GT(music.similarity, 0.95f) << "and it is the home music";
    EXPECT_LT(Find(before, level, true).similarity, 0.85f);
    EXPECT_LT(Find(click, before, false).similarity, 0.5f) << "no click yet";

    ASSERT_TRUE(s.Tap(s.run.StartMenu()->setBtn));
    const auto after = s.Listen(30);
    EXPECT_GT(Find(click, after, false).similarity, 0.6f) << "the tap's click is heard";
    // Beside it the music went on where it was, neither restarted nor held.
    const std::size_t third = after.size() / 3;
    const std::vector<float> tail(after.end() - static_cast<std::ptrdiff_t>(third), after.end());
    EXPECT_GT(SimilarityAt(tail, home, music.offset + before.size() + after.size() - third), 0.95f);
    EXPECT_TRUE(s.run.ProblemsBesideShortPauses().empty())
        << s.run.ProblemsBesideShortPauses().front();
}

TEST(GameSound, TheSettingsSwitchesSilenceExactlyWhatTheySayAndBringItBack) {
    SoundRun s("switches");
    ASSERT_GT(s.run.RunToStartMenu(), 0);
    const auto home = s.Clip("Audio/Music/bgm_home"), click = s.Clip("Audio/Once/click");
    ASSERT_FALSE(home.empty() || click.empty());
    auto settings = s.OpenSettings();
    ASSERT_TRUE(settings);
    s.Skip(20);
    struct Step {
        const char* what;
        eng::Button* button;
        bool clickHeard, musicHeard;
    };
    const Step steps[] = {
        {"music off: its own click, no music", settings->music, true, false},
        {"sound off: nothing at all", settings->sound, false, false},
        {"music on: the music, no click", settings->music, false, true},
        {"sound on: the click over the music", settings->sound, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(s.Tap(step.button));
        const auto tapped = s.Listen(20);  // the tap and its click
        const auto then = s.Listen(30);    // after the click
        if (step.clickHeard)
            EXPECT_GT(Find(click, tapped, false).similarity, 0.8f);
        else if (!step.musicHeard)
            EXPECT_LT(Rms(tapped), kSilent);
        else
            EXPECT_LT(Find(click, tapped, false).similarity, 0.5f);
        if (step.musicHeard) {
            EXPECT_GT(Find(then, home, true).similarity, 0.95f);
        } else {
            EXPECT_LT(Rms(then), kSilent);
        }
    }
    EXPECT_EQ(gf::GlobalData::MusicGameVolume(), 1.f);
    EXPECT_EQ(gf::GlobalData::SoundGameVolume(), 1.f);
}

TEST(GameSound, TheLevelsMusicReplacesTheHomeMusicAndHoldsWhileTheAppIsAway) {
    SoundRun s("level_pause");
    ASSERT_GT(s.run.RunToStartMenu(), 0);
    const auto home = s.Clip("Audio/Music/bgm_home"), level = s.Clip("Audio/Music/bgm_game");
    ASSERT_FALSE(home.empty() || level.empty());
    ASSERT_TRUE(s.Tap(s.run.StartMenu()->StartGameBtn));
    ASSERT_GT(s.run.RunUntil(
                  [] {
                      auto w = MainLevelPlayUICtrl::I().mainPlayUI();
                      return w && w->isInstance;
                  },
                  600),
              0);
    s.Skip(90);  // past the deal's sounds
    const auto playing = s.Listen(60);
    const Match music = Find(playing, level, true);
    EXPECT_GT(music.similarity, 0.95f) << "the level's music";
    EXPECT_LT(Find(playing, home, true).similarity, 0.85f) << "and the home music stopped";

    s.run.player->app().setPause(true);  // the phone's home key
    EXPECT_LT(Rms(s.Listen(40)), kSilent) << "nothing is heard in the background";
    s.run.player->app().setPause(false);
    // Back in front, the music goes on from where the pause held it.
    EXPECT_GT(SimilarityAt(s.Listen(30), level, music.offset + playing.size()), 0.95f);
}

}  // namespace
}  // namespace game::test
