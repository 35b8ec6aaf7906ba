/*
 * Times one headless player frame over 10,000 objects, each carrying a component whose update
 * shifts it along x by the frame's delta time.
 */
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

class Spinner : public eng::Component {
    ENG_COMPONENT(Spinner)
protected:
    void update() override {
        auto p = transform().localPosition();
        p.x += eng::time().deltaTime;
        transform().setLocalPosition(p);
    }
};

void FrameOf10000Objects(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::Player player({.headless = true, .persistentDir = "/tmp/gf-bench", .logToFile = false});
    for (int i = 0; i < 10000; ++i) eng::Object::create("o" + std::to_string(i))->add<Spinner>();
    // One frame runs untimed, so first-frame work for the new objects stays out of the figures.
    player.frame();
    for (auto _ : state) player.frame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOf10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
