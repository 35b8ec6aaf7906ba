// The real start-up chain, headless, with the packed content and the simulated phone: it
// starts the audio manager (the 19 sounds, the native preload) and the effect module, the
// game's sounds play through AudioControl (natively when the phone's player is on), and
// "ExitGame" ends the audio manager. No warning or error on the way.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/app_info.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/media/audio/audio_actions.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/audio/audio_nodes.h"
#include "framework/media/effect/effect_module.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/registry/register_all.h"
#include "platform/device/device.h"
#include "sdk/startup/startup_links.h"
#include "tests/common/frames_until.h"

namespace {

class StartupMediaTest : public ::testing::Test {
protected:
    StartupMediaTest() {
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            // The SDK's ad and report managers are not in the product's registry yet: the SDK
            // root says so, and their answers find no handler.
            if (e.level != eng::LogLevel::Info && e.message.find("QEVSDKManager") == std::string::npos)
                problems.push_back(e.message);
        });
        std::filesystem::remove_all(dir_);
    }
    ~StartupMediaTest() override {
        gf::GameFrameEntry::Shutdown();
        gf::MsgDispatcher::ClearEvent();
        eng::log::unlisten(listener_);
        std::filesystem::remove_all(dir_);
    }
    void Start(const nlohmann::json& profile) {
        game::RegisterAllComponents(player.components());
        eng::Assets::install(player);
        eng::startRenderer(player, {.headless = true, .width = 540, .height = 960});
        eng::startInput(player);
        eng::startUi(player);
        plat::Device::install(player).patchProfile(profile);
        sdk::LinkStartup();
        gf::APPInfo::InitializeApp();
        gf::Startup::LoadLoaderScene();
        const int before = gf::GameStartEntry::GameStarts;
        for (int i = 0; gf::GameStartEntry::GameStarts == before && i < 1500; ++i)
            player.frame();
        ASSERT_GT(gf::GameStartEntry::GameStarts, before);
        // The game's start loads the level scene; what is shown before it would leave with
        // the scene it was shown in.
        ASSERT_TRUE(::test::FramesUntil([this] { player.frame(); },
                                        [] { return eng::scenes().active().name() == "LevelScene"; }));
        game::AudioControl::I().OnInit();  // the game's start registers it with the others
    }

    std::vector<std::string> problems;
    std::uint64_t listener_ = 0;
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "startup-media-test";
    eng::Player player{{.headless = true, .persistentDir = dir_, .logToFile = false}};
};

TEST_F(StartupMediaTest, ChainStartsAndEndsAudioAndEffects) {
    Start({{"nativeEffects", true}});
    auto& audio = gf::AudioManager::Instance();
    ASSERT_TRUE(audio.IsInitConfig());
    for (int id : game::AudioDefine::All) EXPECT_TRUE(audio.GetAudioData(id)) << id;
    EXPECT_EQ(std::count(audio.PreloadPaths().begin(), audio.PreloadPaths().end(), ','), 16);
    ASSERT_TRUE(audio.Listener());
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    ASSERT_TRUE(ui && ui->UICamera());
    EXPECT_EQ(audio.Listener()->object().parent(), &ui->UICamera()->object());

    auto* fx = gf::GameFrameEntry::HaveModule<gf::EffectModule>();
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->IsInit);
    const int uid = fx->Show(1);
    EXPECT_EQ(uid, 1);

    // A one-shot plays natively with a silent engine source; music through the engine.
    const int click = game::AudioControl::I().PlayAudio(game::AudioDefine::click);
    const int music = game::AudioControl::I().PlayAudio(game::AudioDefine::bgm_game);
    player.runFrames(5);
    auto* node = static_cast<gf::AudioParallel*>(gf::UIAudioManager::Instance().ParallelNode());
    ASSERT_TRUE(node);
    auto* once = dynamic_cast<gf::AudioOnceAction*>(node->Action(click));
    ASSERT_TRUE(once && once->GetAudioSource());
    EXPECT_GT(once->NativeSoundId(), 0);
    EXPECT_EQ(once->GetAudioSource()->volume(), 0);
    ASSERT_TRUE(node->Action(music) && node->Action(music)->GetAudioSource());
    EXPECT_GT(node->Action(music)->GetAudioSource()->volume(), 0);
    // The effect's template loads on a worker: wait in real time with frames that take no
    // game time, so its lifetime does not run out meanwhile.
    ::test::FramesUntil(
        [this] {
            player.setNextFrameTime(0);
            player.frame();
        },
        [&] { return fx->Get(uid) && fx->Get(uid)->Object(); });
    ASSERT_TRUE(fx->Get(uid) && fx->Get(uid)->Object());
    EXPECT_EQ(fx->Get(uid)->Object()->parent(), fx->UIEffectRoot());
    EXPECT_EQ(fx->UIEffectRoot()->parent(), ui->CanvasObject());

    // A refused move vibrates only while the player's vibration setting is on.
    auto vibrations = [this] {
        auto& journal = plat::Device::of(player)->journal();
        return std::count_if(journal.begin(), journal.end(),
                             [](const plat::NativeCall& c) { return c.method == "vibrateStatic"; });
    };
    gf::GlobalData::SetVibration(0);
    game::AudioControl::I().PlayVibrative();
    EXPECT_EQ(vibrations(), 0);
    gf::GlobalData::SetVibration(1);
    game::AudioControl::I().vibrativeTime = 40;
    game::AudioControl::I().PlayVibrative();
    ASSERT_EQ(vibrations(), 1);
    EXPECT_EQ(plat::Device::of(player)->journal().back().args.front(), "40");

    gf::MsgDispatcher::SendMessage("ExitGame");
    EXPECT_FALSE(audio.IsInitConfig());
    EXPECT_FALSE(audio.AudioRoot());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
