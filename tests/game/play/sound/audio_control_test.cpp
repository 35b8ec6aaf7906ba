// The game's sound control and the pruner of sound objects, on a test scene standing in for
// the level's "Board/AudioPruner".
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/media/audio/audio_clip_loader.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/time/time_module.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/play/sound/audio_special_deal.h"

namespace game {
namespace {

// Plays sounds through the real audio manager in a headless player, with clips made in memory
// instead of loaded from files. The constructor starts the frame modules, sets the clip source,
// registers three sounds and only then starts the sound control; the destructor stops the control
// before the manager and the modules under it. The control's list of play ids and the manager
// outlive a single test, which is why this teardown matters. Time moves only through Frames.
class GameAudioTest : public ::testing::Test {
protected:
    GameAudioTest() {
        eng::log::setConsole(false);
        gf::UserDataPrefs::OnInit();
        gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::TimeModule>());
        gf::GameFrameEntry::Start();
        gf::AudioClipLoader::SetSource(
            {.load = [](const std::string&, const std::string&) { return Clip(); },
             .unload = [](const std::string&) {}});
        gf::AudioData loop;
        loop.id = AudioDefine::bgm_game;
        loop.Ptype = 2;
        loop.VoiceType = 1;
        loop.ResPath = "Audio/Music/bgm_game";
        // A sound whose type yields no play id: PlayAudio returns 0 for it.
        gf::AudioData odd = loop;
        odd.id = 4242;
        odd.Ptype = 9;
        gf::AudioData once = loop;
        once.id = AudioDefine::click;
        once.Ptype = 1;
        once.VoiceType = 2;
        once.ResPath = "Audio/Once/click";
        gf::AudioManager::Instance().InitAudioManager({loop, odd, once});
        AudioControl::I().OnInit();
    }
    ~GameAudioTest() override {
        AudioControl::I().OnDispose();
        gf::AudioManager::Instance().Destroy();
        gf::AudioClipLoader::SetSource({});
        gf::MsgDispatcher::ClearEvent();
        gf::GameFrameEntry::Shutdown();
        std::filesystem::remove_all(dir_);
    }
    static eng::Task<std::shared_ptr<eng::AudioClip>> Clip() {
        // The clip arrives a frame after it is asked for, so a sound is not loaded in the frame
        // that starts it.
        co_await eng::wait::nextFrame();
        auto clip = std::make_shared<eng::AudioClip>();
        clip->length = 4;
        co_return clip;
    }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            player.setNextFrameTime(dt);
            player.frame();
            // The modules take their times from the frame just run, so this must follow
            // player.frame(). At the default step, 100 frames are 5 seconds.
            gf::GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
        }
    }

    // Declared before the player, whose initializer reads it; members are built in this order.
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "game_audio_test";
    eng::Player player{{.headless = true, .persistentDir = dir_, .logToFile = false}};
};

TEST_F(GameAudioTest, PlayIdsAreListedOnceAndEveryStopIsForwarded) {
    int music = AudioControl::I().PlayAudio(AudioDefine::bgm_game);
    EXPECT_GT(music, 0);
    EXPECT_EQ(AudioControl::I().PlayAudio(4242), 0) << "no action: slot 0";
    EXPECT_EQ(AudioControl::I().PlayAudio(4242), 0);
    // The failed play's 0 is listed too, but once for two calls.
    EXPECT_EQ(AudioControl::I().playAudioID, (std::vector<int>{music, 0}));

    // A sound this control never started still stops through it.
    int foreign = gf::UIAudioManager::Instance()
                      .Play(gf::AudioCompositeType::Parallel, {AudioDefine::bgm_game})
                      ->front();
    // Gives both sounds time to get their clips before they are stopped.
    Frames(2);
    std::vector<int> ended;
    gf::MsgDispatcher::AddEventListener(
        "AudioPlayEnd", gf::MsgDispatcher::EventHandler(
                            [&](const gf::Args& a) { ended.push_back(*a.Get<int>(0)); }));
    AudioControl::I().StopAudio(foreign);
    AudioControl::I().StopAudio(music);
    // The end event comes for the foreign sound as well, although its id was never in the list.
    EXPECT_EQ(ended, (std::vector<int>{foreign, music}));
    EXPECT_EQ(AudioControl::I().playAudioID, std::vector<int>{0});
}

TEST_F(GameAudioTest, SoundsThatEndedLeaveTheListAndPlayingOnesStay) {
    const int music = AudioControl::I().PlayAudio(AudioDefine::bgm_game);
    ASSERT_GT(music, 0);
    std::vector<int> clicks;
    for (int i = 0; i < 6; ++i) {
        clicks.push_back(AudioControl::I().PlayAudio(AudioDefine::click));
        Frames(100);  // past the 4 s clip
    }
    ASSERT_GT(clicks.back(), 0);
    EXPECT_FALSE(gf::UIAudioManager::Instance().IsParallelAudioLive(clicks.front()));
    // The last click has ended by now too, yet it is still listed: ended sounds are dropped when
    // another one is played, not when they end.
    EXPECT_EQ(AudioControl::I().playAudioID, (std::vector<int>{music, clicks.back()}))
        << "the music loops on; of the clicks only the last was started after the others ended";
    // This play clears out that last click, while the looping music keeps its place.
    const int overlapping = AudioControl::I().PlayAudio(AudioDefine::click);
    EXPECT_EQ(AudioControl::I().playAudioID, (std::vector<int>{music, overlapping}));
    AudioControl::I().StopAudio(music);
    EXPECT_EQ(AudioControl::I().playAudioID, std::vector<int>{overlapping});
}

TEST_F(GameAudioTest, PrunerDestroysSoundObjectsNoLongerListed) {
    // The manager's "AudioRoot", with no node of its own yet.
    eng::Object* root = gf::AudioManager::Instance().AudioRoot();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->childCount(), 0u);
    auto node = eng::Object::create("parallel_5", root);
    auto make = [&](const char* name) { return eng::Object::create(name, node.get()); };
    auto loop17 = make("loop_17"), fade18 = make("fade_18"), once19 = make("once_19"),
         plain = make("plain"), odd = make("once_x");
    // Set by hand, so the pruner compares object names with a known list: loop_17 is on it,
    // once_19 is not.
    AudioControl::I().playAudioID = {17};
    auto pruner = eng::Object::create("AudioPruner");
    pruner->add<AudioSpecialDeal>();

    // Six frames of 0.05 s make 0.3 s; the seventh makes sure the tick has passed despite
    // rounding. The next six frames reach the second tick, at 0.6 s.
    Frames(7);  // the first tick (0.3 s) only finds "AudioRoot"
    EXPECT_TRUE(once19);
    Frames(6);
    EXPECT_FALSE(once19) << "not listed";
    EXPECT_TRUE(loop17) << "listed";
    EXPECT_TRUE(fade18 && plain && odd) << "other names are left alone";

    // With the list empty loop_17 is due to go, but 20 frames of stopped time, a full unscaled
    // second, must not remove it.
    AudioControl::I().playAudioID.clear();
    player.time().timeScale = 0;
    Frames(20);
    EXPECT_TRUE(loop17) << "the pruner runs on scaled time";
    player.time().timeScale = 1;
    Frames(7);
    EXPECT_FALSE(loop17);
    EXPECT_TRUE(fade18);
}

TEST(AudioDefineTest, NineteenIdsInTableOrder) {
    ASSERT_EQ(std::size(AudioDefine::All), 19u);
    // The ids must run from 1001 to 1019 without a gap, in the order of the array.
    for (std::size_t i = 0; i < std::size(AudioDefine::All); ++i)
        EXPECT_EQ(AudioDefine::All[i], 1001 + static_cast<int>(i));
}

}  // namespace
}  // namespace game
