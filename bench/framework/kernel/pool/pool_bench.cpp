// The object pools on the paths the game uses every frame: 100 cards spawned from and returned
// to the game's NormalPool, and release passes over 1,000 free objects.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/core.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/kernel/pool/object_pool_manager.h"

namespace {

namespace fs = std::filesystem;

// Times object pools in two ways: a round trip of 100 cards through a NormalPool, and Release
// passes over a pool of 1,000 plain objects. The card benchmark runs inside Headless, which brings
// up a player and the pool manager module and takes them down again. The release benchmark needs
// no player: it owns its manager and replaces the clock source, so expiry depends on a variable it
// moves by hand. Both put their pool back to the same state for the next iteration, either by
// returning what was spawned or by refilling off the clock.
struct Headless {
    Headless()
        : dir(fs::temp_directory_path() / ("pool-bench-" + std::to_string(::getpid()))),
          player({.headless = true,
                  .contentDir = dir / "content",
                  .persistentDir = dir / "data",
                  .logToFile = false}) {
        eng::log::setConsole(false);
        gf::CLog::SetIsShowLog(false);
        gf::GameFrameEntry::Initialize(gf::GameFrameEntry::GetModule<gf::ObjectPoolManager>());
    }
    ~Headless() {
        // The destructor body runs before the members are destroyed, so the modules go down while
        // player still exists.
        gf::GameFrameEntry::Shutdown();
        fs::remove_all(dir);
    }
    // Has to stay above player: members are built in declaration order, and player's options read
    // dir.
    fs::path dir;
    eng::Player player;
};

// 100 parked cards of one path, then per iteration 100 spawns onto the board and 100 returns.
void BM_HundredSpawnsAndReturnsThroughNormalPool(benchmark::State& state) {
    Headless h;
    auto root = eng::Object::create("LevelUIRoot");
    auto board = eng::Object::create("Board");
    gf::NormalPool pool;
    pool.CreateObjectPool("NormalPool", 200, 1e6f, root.get(), false);
    const std::string path = "Prefabs/Card";
    for (int i = 0; i < 100; ++i) {
        auto card = eng::Object::create("Card", board.get());
        eng::Object::create("Face", card.get());
        // Passing true registers the card as in use, so the UnSpawn that follows is what parks it.
        // The fill further down passes false, and its objects are free at once.
        pool.ObjectPool()->Register(
            std::make_unique<gf::NormalObject>(path, card.get(), std::any(), root.get()), true);
        pool.UnSpawn(card.get());
    }
    // Reserved once, and clear keeps the capacity, so the vector itself allocates nothing in the
    // timed loop.
    std::vector<eng::Object*> spawned;
    spawned.reserve(100);
    for (auto _ : state) {
        spawned.clear();
        for (int i = 0; i < 100; ++i)
            pool.Spawn(path, [&](eng::Object* card) { spawned.push_back(card); });
        for (eng::Object* card : spawned) pool.UnSpawn(card);
    }
    // The vector is emptied at the start of each iteration, so this checks the last one.
    if (spawned.size() != 100) state.SkipWithError("not every card came from the pool");
    pool.DestroyObjectPool();
}
BENCHMARK(BM_HundredSpawnsAndReturnsThroughNormalPool)->Unit(benchmark::kMicrosecond);

struct Plain {
    int id;
};
// Release does nothing because the targets belong to a vector in the benchmark; the time measured
// is the pool's own work.
class PlainObject : public gf::ObjectBase {
public:
    PlainObject(const Plain* target, int priority) : ObjectBase("plain", target, priority) {}
    void Release() override {}
};

// A release pass that finds nothing to take among 1,000 free objects (what every return pays),
// and one that takes the 1,000 free objects as expired.
void BM_ReleasePassOverThousandFreeObjects(benchmark::State& state) {
    const bool expired = state.range(0) != 0;
    gf::ObjectPoolManager manager;
    std::vector<Plain> targets(1000);
    // The clock source captures this local by reference, so the source has to be replaced before
    // the function returns.
    auto now = gf::LocalClock::FromCivil(2026, 1, 1);
    gf::LocalClock::SetSource([&] { return now; });
    auto& pool = manager.CreateSingleSpawnObjectPool<PlainObject>("Bench", 2000, 10.0f);
    auto fill = [&] {
        for (int i = 0; i < 1000; ++i)
            pool.Register(std::make_unique<PlainObject>(&targets[i], i % 7), false);
    };
    fill();
    for (auto _ : state) {
        if (expired) {
            state.PauseTiming();
            // The refill comes before the clock moves, so the objects are 11 s old against the
            // pool's 10 s when Release runs. Moving the clock first would leave fresh objects with
            // an age of zero and nothing to take.
            if (pool.Count() == 0) fill();
            now += std::chrono::seconds(11);
            state.ResumeTiming();
        }
        pool.Release();
        if (!expired) benchmark::DoNotOptimize(pool.Count());
    }
    gf::LocalClock::SetSource({});
    // Called while targets is still alive: manager was declared first and would otherwise be
    // destroyed after the objects its pool points to.
    manager.Shutdown();
}
BENCHMARK(BM_ReleasePassOverThousandFreeObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
