// Dynamic lists of 100, 1,000 and 10,000 rows scrolled at a constant velocity: the frame cost
// should not grow with the row count, and the live item objects stay at the slot count.
#include <benchmark/benchmark.h>

#include "list_fixture.h"

namespace {

using gf::test::ListFixture;

void ScrollAtConstantVelocity(benchmark::State& state) {
    ListFixture f;
    f.init(static_cast<int>(state.range(0)));
    float length = f.content->rect().height - 1000;
    float y = 0, speed = 37.5f;  // per frame: new rows arrive every few frames
    for (auto _ : state) {
        y += speed;
        if (y > length || y < 0) speed = -speed, y += 2 * speed;
        f.scroll->setVelocity({0, speed});
        f.content->setAnchoredPosition({0, y});
        f.scroll->onValueChanged.invoke({});
        f.player.frame();
    }
    state.counters["live_items"] = static_cast<double>(f.list->object().children().size() - 1);
    state.counters["render_slots"] = f.list->renderCount();
}
BENCHMARK(ScrollAtConstantVelocity)->Arg(100)->Arg(1000)->Arg(10000);

void UpdateListOf10000(benchmark::State& state) {
    ListFixture f;
    f.init(10000);
    for (auto _ : state) {
        f.rows.UpdateList();
        f.list->RefreshIfDirty();
    }
}
BENCHMARK(UpdateListOf10000);

}  // namespace
