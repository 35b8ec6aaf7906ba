// Frame cost of the audio and effect layers: a headless frame with 100 live sound actions (all
// four kinds, on the null device, fades running) and 50 live effects, against the same frame
// with neither. The difference is what audio and effects cost per frame. And a frame that starts
// a short one-shot sound (its clip already loaded), with the heap calls a sound costs counted.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/counting_new.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/render/world_renderers.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/audio/audio_actions.h"
#include "framework/media/audio/audio_clip_loader.h"
#include "framework/media/audio/audio_facades.h"
#include "framework/media/audio/audio_manager.h"
#include "framework/media/audio/audio_nodes.h"
#include "framework/media/effect/effect_module.h"
#include "framework/media/time/time_module.h"

namespace {

eng::Task<std::shared_ptr<eng::AudioClip>> LongClip() {
    co_await eng::wait::nextFrame();
    auto clip = std::make_shared<eng::AudioClip>();
    clip->length = 3600;
    co_return clip;
}

eng::Task<eng::Ref<eng::Object>> Spark(std::string path) {
    co_await eng::wait::nextFrame();
    auto o = eng::Object::create(path);
    o->add<eng::SpriteRenderer>();
    co_return o;
}

struct Scene {
    explicit Scene(bool busy) {
        eng::log::setConsole(false);
        gf::UserDataPrefs::OnInit();
        gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::TimeModule>());
        gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::EffectModule>());
        gf::GameFrameEntry::Start();
        if (!busy) return;
        gf::AudioClipLoader::SetSource(
            {.load = [](const std::string&, const std::string&) { return LongClip(); },
             .unload = [](const std::string&) {}});
        gf::BaseEffect::SetLoader([](const std::string& path) { return Spark(path); });
        std::vector<gf::AudioData> rows;
        for (int kind = 1; kind <= 4; ++kind) {
            gf::AudioData row;
            row.id = kind;
            row.Ptype = kind;
            row.VoiceType = kind % 2 + 1;
            row.ResPath = "Audio/Bench/long";
            rows.push_back(row);
        }
        gf::AudioManager::Instance().InitAudioManager(rows);
        for (int i = 0; i < 100; ++i)
            gf::UIAudioManager::Instance().Play(gf::AudioCompositeType::Parallel, {i % 4 + 1});
        auto& fx = gf::GameFrameEntry::GetModule<gf::EffectModule>();
        fx.SetEffectData({{1, gf::EffectData{{}, 1, 3, "Spark", 0}}});
        for (int i = 0; i < 50; ++i) fx.Show(1, {float(i % 10), float(i / 10), 0});
        Frames(3);  // loaded, started, the fades running
    }
    ~Scene() {
        gf::AudioManager::Instance().Destroy();
        gf::AudioClipLoader::SetSource({});
        gf::BaseEffect::SetLoader({});
        gf::GameFrameEntry::Shutdown();
        std::filesystem::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            player.frame();
            gf::GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
        }
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / "gf_media_bench";
    eng::Player player{{.headless = true, .persistentDir = dir, .logToFile = false}};
};

void FrameIdle(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.Frames(1);
}

void FrameWith100ActionsAnd50Effects(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.Frames(1);
    auto* node = static_cast<gf::AudioParallel*>(gf::UIAudioManager::Instance().ParallelNode());
    state.counters["actions"] = node ? static_cast<double>(node->ActionCount()) : 0;
    state.counters["effects"] =
        static_cast<double>(gf::GameFrameEntry::GetModule<gf::EffectModule>().LiveCount());
}

// Steady play: sounds of 0.2 s started one a frame, so a few sound at once and the ended ones
// are done with; the clip answers at once, as a loaded bundle's does.
void FrameStartingASound(benchmark::State& state) {
    Scene scene(false);
    auto clip = std::make_shared<eng::AudioClip>();
    clip->length = 0.2f;
    gf::AudioClipLoader::SetSource(
        {.load = [clip](const std::string&, const std::string&)
             -> eng::Task<std::shared_ptr<eng::AudioClip>> { co_return clip; },
         .unload = [](const std::string&) {}});
    gf::AudioData row;
    row.id = 1;
    row.ResPath = "Audio/Once/click";
    gf::AudioManager::Instance().InitAudioManager({row});
    auto& ui = gf::UIAudioManager::Instance();
    for (int i = 0; i < 300; ++i) ui.PlayParallel(1), scene.Frames(1);
    benchsupport::allocations = 0;
    std::int64_t sounds = 0;
    for (auto _ : state) {
        benchsupport::counting = true;
        ui.PlayParallel(1);
        scene.Frames(1);
        benchsupport::counting = false;
        ++sounds;
    }
    state.counters["allocs/sound"] =
        static_cast<double>(benchsupport::allocations.load()) / static_cast<double>(sounds);
}

BENCHMARK(FrameIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameStartingASound)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWith100ActionsAnd50Effects)->Unit(benchmark::kMicrosecond);

}  // namespace
