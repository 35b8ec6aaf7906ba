// Scene objects spawned from their content path and parked in the pool: the game's pool
// settings, the load branches and their failures, and the collection pools.
#include "framework/kernel/pool/normal_pool.h"

#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/pool/game_object_pool.h"
#include "framework/kernel/pool/object_pool_manager.h"
#include "framework/kernel/pool/stack_pool.h"
#include "tests/framework/resources/fixture.h"

namespace gf::test {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

class NormalPoolTest : public ResourcesTest {
protected:
    void SetUp() override {
        // Two bundles: the card holds an object template, while the note holds nothing but a text
        // asset. A spawn of the note therefore gets past finding the bundle and fails on the
        // missing template, which is a different failure from a path that does not exist.
        WriteContent({{"prefabs/card.prefab.bundle", {{"Card", {{"name", "Card"}}}}, {}},
                      {"prefabs/note.prefab.bundle", {}, {}, {{"Note", "text", Bytes("text")}}}});
        StartModules();
        // CreateObjectPool needs the manager module to be running; without it no pool is made, as
        // a later test shows.
        GameFrameEntry::Initialize(GameFrameEntry::GetModule<ObjectPoolManager>());
        // The pool's clock follows the player's unscaled time.
        LocalClock::SetSource([this, start = LocalClock::FromCivil(2026, 1, 1)] {
            // The start is fixed when the lambda is made, and the scaled seconds are cut to whole
            // milliseconds: at an unscaled time of 1.5 the clock reads start + 1500 ms. Pool
            // expiry thus advances with the frames the test runs, not with real time.
            return start + std::chrono::milliseconds(
                               static_cast<long long>(eng::time().unscaledTime * 1000.0));
        });
        root = eng::Object::create("LevelUIRoot");
        board = eng::Object::create("Board");
    }
    // The clock source is global state and belongs to this fixture's player, so it is cleared
    // before the fixture goes away.
    void TearDown() override { LocalClock::SetSource({}); }

    // Spawns and runs frames until the callback arrives or the limit of 120 is reached. A null
    // result means either that the callback did not come in that span or that it delivered null. A
    // second call of the callback within the wait fails the check on `calls`.
    eng::Object* SpawnNow(NormalPool& pool, const std::string& path) {
        eng::Object* got = nullptr;
        int calls = 0;
        pool.Spawn(path, [&](eng::Object* o) {
            got = o;
            ++calls;
        });
        RunUntil([&] { return calls > 0; }, 120);
        EXPECT_LE(calls, 1);
        return got;
    }

    // A Ref tests false once its object has been destroyed, which is how the tests see that the
    // pool has let go of an object or of its root.
    eng::Ref<eng::Object> root, board;
};

// Follows one card through load, return, reuse and expiry. Auto release runs every ten seconds and
// takes objects unused for at least ten, so a card may stay parked for almost twenty: a run that
// comes just before its tenth second passes it over, and the next one takes it. The two waits add
// up to 9 + 11.5 = 20.5 seconds, enough for that second run.
TEST_F(NormalPoolTest, AParkedCardComesBackUnderItsOldParentAndGoesTenSecondsAfterItsReturn) {
    NormalPool pool;
    pool.CreateObjectPool("NormalPool", 10, 10.0f, root.get(), false);
    auto* objects = pool.ObjectPool();
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->Capacity(), 10);
    EXPECT_EQ(objects->ExpireTime(), 10.0f);
    EXPECT_EQ(objects->AutoReleaseInterval(), 10.0f);

    eng::Object* card = SpawnNow(pool, "Prefabs/Card");
    ASSERT_NE(card, nullptr) << Joined();
    EXPECT_TRUE(card->activeSelf());
    card->setParent(board.get(), false);
    // The raw pointer says nothing about the object's life, so the Ref is what the expiry checks
    // below look at.
    eng::Ref<eng::Object> held(card);

    pool.UnSpawn(card);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->parent(), root.get());

    eng::Object* again = SpawnNow(pool, "Prefabs/Card");
    EXPECT_EQ(again, card) << "the parked object, not a new copy";
    // The return moved the card under the pool's root; the spawn puts it back under the board, the
    // parent it had when it was returned, not the parent it was first created with.
    EXPECT_EQ(again->parent(), board.get());
    EXPECT_TRUE(again->activeSelf());

    pool.UnSpawn(card);
    RunSeconds(9.0);
    EXPECT_TRUE(held) << "still parked before its ten seconds";
    RunSeconds(11.5);
    EXPECT_FALSE(held) << "released at the first auto release after ten unused seconds";
    EXPECT_EQ(objects->Count(), 0);
    EXPECT_TRUE(Logged("Object pool 'gf::NormalObject.NormalPool' release 'Prefabs/Card'."));
}

TEST_F(NormalPoolTest, FailedLoadsAndNullCopiesNeverCallBack) {
    NormalPool bundles;
    bundles.CreateObjectPool("Bundles", 10, 10.0f, root.get(), false);
    EXPECT_EQ(SpawnNow(bundles, "Prefabs/Missing"), nullptr);
    EXPECT_EQ(SpawnNow(bundles, "Prefabs/Note"), nullptr) << "not a template: no copy";

    NormalPool resources;
    resources.CreateObjectPool("Resources", 10, 10.0f, root.get(), true);
    // Clears what the first pool logged, so that the message found below comes from the resources
    // branch.
    lines.clear();
    EXPECT_EQ(SpawnNow(resources, "Prefabs/Note"), nullptr);
    EXPECT_TRUE(Logged("Target 'Prefabs/Note' is invalid.")) << Joined();
    // The failed copy must not leave an entry behind, or a later spawn of that name could find it.
    EXPECT_EQ(resources.ObjectPool()->Count(), 0);
}

TEST_F(NormalPoolTest, TheResourcesModuleBranchCopiesFromItsCacheWithoutLoadingAgain) {
    NormalPool pool;
    pool.CreateObjectPool("Cached", 10, 10.0f, root.get(), true);
    eng::Object* first = SpawnNow(pool, "Prefabs/Card");
    ASSERT_NE(first, nullptr) << Joined();
    EXPECT_EQ(pool.CachedResourceCount(), 1u);
    eng::Object* second = nullptr;
    // The first card is still in use, so nothing is parked and a new copy is needed. No frame runs
    // between this call and the check, so the callback has to fire inside Spawn itself.
    pool.Spawn("Prefabs/Card", [&](eng::Object* o) { second = o; });
    ASSERT_NE(second, nullptr) << "answered at once from the cached resource";
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.ObjectPool()->Count(), 2);

    // Destroying the pool takes three things with it: the root object, the manager's entry of that
    // name and the cached resources.
    pool.DestroyObjectPool();
    EXPECT_FALSE(root) << "the root goes with the pool";
    EXPECT_FALSE(
        GameFrameEntry::GetModule<ObjectPoolManager>().HasObjectPool<NormalObject>("Cached"));
    EXPECT_EQ(pool.CachedResourceCount(), 0u);
}

TEST_F(NormalPoolTest, TheTaskFormSpawnsParkedOrLoadedObjects) {
    NormalPool pool;
    pool.CreateObjectPool("Tasks", 10, 10.0f, root.get(), false);
    eng::Ref<eng::Object> got;
    bool done = false;
    // The closure is a named local on purpose: a coroutine lambda reads its captures through the
    // closure object, so that object has to outlive the routine it started. Calling use() again
    // makes a second, independent routine over the same captures.
    auto use = [&]() -> eng::Routine {
        got = co_await pool.Spawn("Prefabs/Card");
        done = true;
    };
    UpdateManager::StartRoutine(use());
    ASSERT_TRUE(RunUntil([&] { return done; }, 120));
    ASSERT_TRUE(got);
    pool.UnSpawn(got.get());
    done = false;
    // Remembers the parked object, because `got` is overwritten by the second routine.
    eng::Ref<eng::Object> parked = got;
    UpdateManager::StartRoutine(use());
    ASSERT_TRUE(RunUntil([&] { return done; }, 120));
    EXPECT_EQ(got.get(), parked.get());
    done = false;
    auto missing = [&]() -> eng::Routine {
        got = co_await pool.Spawn("Prefabs/Missing");
        done = true;
    };
    UpdateManager::StartRoutine(missing());
    RunUntil([&] { return done; }, 120);
    // Accepts both ways of getting nothing: the await does not resume within the limit, or it
    // resumes with an empty result. `got` still holds the earlier card if the routine has not
    // resumed, hence the test of `done` first.
    EXPECT_FALSE(done && got) << "nothing for a template that does not load";
}

TEST_F(NormalPoolTest, WithoutTheManagerNoPoolIsMade) {
    // The fixture has already started the manager, so it is shut down again to reach the case
    // without one.
    GameFrameEntry::ShutdownModule<ObjectPoolManager>();
    NormalPool pool;
    pool.CreateObjectPool("None", 10, 10.0f, root.get(), false);
    EXPECT_EQ(pool.ObjectPool(), nullptr);
    EXPECT_EQ(pool.PoolName(), "");
}

TEST(CollectionPools, CountsReuseAndADoubleReleaseLoggedButTaken) {
    std::vector<std::string> errors;
    auto id = eng::log::listen([&](const eng::LogEntry& e) {
        if (e.level == eng::LogLevel::Error) errors.push_back(e.message);
    });
    int got = 0;
    // The first function runs on each Get and counts it; the second empties the vector, so that it
    // comes back clean to the next user.
    StackPool<std::vector<int>> pool([&](std::vector<int>&) { ++got; },
                                     [](std::vector<int>& v) { v.clear(); });
    auto a = pool.Get();
    auto b = pool.Get();
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    a->push_back(1);
    pool.Release(a);
    pool.Release(a);
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Internal error. Trying to destroy object that is already released to pool."}));
    // Two vectors exist and `b` is still out, yet the inactive count is 2: the second release is
    // reported but pushed all the same, so `a` lies on the stack twice.
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->empty());
    // Three calls of Get so far, the reused one included: the get function runs for old and new
    // vectors alike.
    EXPECT_EQ(got, 3);

    auto list = ListPool<int>::Get();
    list->push_back(4);
    // The address is kept because Release takes the list over; comparing it afterwards shows that
    // the same list came back, emptied.
    auto* raw = list.get();
    ListPool<int>::Release(std::move(list));
    auto next = ListPool<int>::Get();
    EXPECT_EQ(next.get(), raw);
    EXPECT_TRUE(next->empty());
    auto set = HashSetPool<int>::Get();
    set->insert(3);
    HashSetPool<int>::Release(set);
    EXPECT_TRUE(HashSetPool<int>::Get()->empty());
    // The listener writes to the local `errors`, so it is removed before that vector goes out of
    // scope.
    eng::log::unlisten(id);
}

// Objects are parked under their own name, and the one recycled first leaves first: `a`, then `b`.
// Both requests are met from parked objects; the first also shows that the object is activated and
// moved to the requested position.
TEST_F(NormalPoolTest, GameObjectPoolHandsOutTheFirstRecycledOfAName) {
    auto& pool = GameObjectPool::GetInstance();
    auto a = eng::Object::create("Spark");
    auto b = eng::Object::create("Spark");
    pool.RecycleObj(a.get());
    pool.RecycleObj(b.get());
    EXPECT_FALSE(a->activeSelf());
    eng::Object* got = pool.GetObj("Spark", {1, 2, 0}, "Effects/");
    EXPECT_EQ(got, a.get());
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->transform().position(), (eng::Vec3{1, 2, 0}));
    EXPECT_EQ(pool.ParkedCount("Spark"), 1);
    EXPECT_EQ(pool.GetObj("Spark", {}, "Effects/"), b.get());
}

}  // namespace
}  // namespace gf::test
