/*
 * Measures 10,000 endless tweens at two levels: through a whole player frame, where they drive
 * object scales, and through the tween player's update alone, where they write plain floats. Loops
 * of -1 keep every tween live however many iterations run.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/motion/motion.h"

namespace {

std::unique_ptr<eng::Player> makePlayer() {
    return std::make_unique<eng::Player>(
        eng::PlayerOptions{.headless = true,
                           .persistentDir = std::filesystem::temp_directory_path() / "motion-bench",
                           .logToFile = false});
}

// 10,000 live tweens on object scales, forever yoyo: one frame of the whole player.
void BM_TenThousandTransformTweens(benchmark::State& state) {
    auto player = makePlayer();
    std::vector<eng::Ref<eng::Object>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(eng::Object::create("Card"));
        // The last argument goes from 1 to 10.999 across 10,000 objects, so the tweens do not run
        // in step.
        eng::tweenScale(*objects.back(), 2.f, 1.f + 0.001f * i)
            ->setEase(eng::Ease::InOutQuad)
            .setLoops(-1, eng::LoopType::Yoyo);
    }
    player->frame();
    for (auto _ : state) player->frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TenThousandTransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tween player alone over 10,000 getter/setter float tweens.
void BM_TenThousandValueTweens(benchmark::State& state) {
    auto player = makePlayer();
    // Sized once and not resized afterwards: the lambdas below keep references to its elements,
    // which a reallocation would leave dangling.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (auto& v : values)
        eng::tween([&v] { return v; }, [&v](const float& x) { v = x; }, 1.f, 2.f)
            ->setLoops(-1, eng::LoopType::Restart);
    auto& tweens = eng::TweenPlayer::of(*player);
    // A zero step lets new tweens do their first-update work untimed, without advancing time.
    tweens.update(0, 0);
    for (auto _ : state) {
        tweens.update(1.f / 60, 1.f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TenThousandValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
