// The game's two music clips as the packed content ships them: the memory they hold once
// decoded for the mixer (clip bytes, samples or compressed bytes, each voice's window), and the
// cost of mixing one device callback's worth of a looping music voice.
//
//   build/default/bench/engine/audio/engine_audio_bench
//   GF_GAME_CONTENT=/other/build/content/out build/default/bench/engine/audio/engine_audio_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/types.h"
#include "engine/audio/audio.h"
#include "engine/core/player.h"

namespace {

std::filesystem::path GameContent() {
    const char* dir = std::getenv("GF_GAME_CONTENT");
    return dir && *dir ? dir : GF_GAME_CONTENT_DIR;
}

// Bytes a decoded clip keeps, and a voice of it while it plays.
std::int64_t HeldBytes(const eng::AudioClip& clip, const eng::Pcm& pcm) {
    const std::int64_t window = pcm.encoded.empty() ? 0 : 4096 * 2 * pcm.channels;
    return static_cast<std::int64_t>(clip.bytes.size() + pcm.samples.size() * sizeof(float) +
                                     pcm.stream.size() * sizeof(std::int16_t) +
                                     pcm.encoded.size()) +
           window;
}

void BM_MusicMixedPerCallback(benchmark::State& state) {
    eng::Player player{{.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false}};
    eng::Audio& audio = eng::Audio::of(player, {.capture = true});
    if (!audio.capturing()) {
        state.SkipWithError("no capturing audio device");
        return;
    }
    std::int64_t held = 0, files = 0;
    std::vector<std::shared_ptr<eng::AudioClip>> clips;
    for (const char* name : {"bgm_home", "bgm_game"}) {
        const auto file =
            GameContent() / "Android/proj_tesk/audio/music" / (std::string(name) + ".bundle");
        std::string error;
        auto bundle = eng::Bundle::openFile(file, 512, error);
        auto clip = bundle ? bundle->load<eng::AudioClip>(name, &error) : nullptr;
        if (!clip) {
            state.SkipWithError((file.string() + ": " + error).c_str());
            return;
        }
        files += static_cast<std::int64_t>(std::filesystem::file_size(file));
        held += HeldBytes(*clip, *audio.load(*clip));
        clips.push_back(clip);
    }
    audio.mixer().start(audio.load(*clips.front()), 0, {.gain = 0.7f, .loop = true});
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        audio.mixer().mix(out.data(), 1024, audio.outputRate());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["musicHeldBytes"] = static_cast<double>(held);
    state.counters["musicBundleBytes"] = static_cast<double>(files);
}
BENCHMARK(BM_MusicMixedPerCallback)->Unit(benchmark::kMicrosecond);

}  // namespace
