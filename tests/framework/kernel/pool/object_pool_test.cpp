// The pool manager and its pools: which free objects a release takes, when releases run, and
// the misuse texts.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/pool/object_pool_manager.h"

namespace gf::test {
namespace {

using namespace std::chrono_literals;

// What the pooled objects wrap. The pool knows an item by its address; the id tells the tests
// which one was released.
struct Item {
    int id;
};

class TestObject : public ObjectBase {
public:
    // The base class is built first and throws on a null target, so `target->id` is not read in
    // that case; the misuse test relies on this. The id is copied, so Release does not need the
    // item itself.
    TestObject(std::string name, const Item* target, int priority, std::vector<int>* released)
        : ObjectBase(std::move(name), target, priority), id_(target->id), released_(released) {}
    // Appends the id instead of freeing anything, so `released` shows which objects went and in
    // what order.
    void Release() override { released_->push_back(id_); }

private:
    int id_;
    std::vector<int>* released_;
};

// Works on a manager of its own, driven by hand: time stands still unless a test moves `now`, and
// auto release advances when a test calls OnUpdate. Expiry and release order are therefore exact,
// with no waiting.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        eng::log::setConsole(false);
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        LocalClock::SetSource([this] { return now; });
        manager.Init(Args());
    }
    ~ObjectPoolTest() override {
        // Shut down by hand while the members still exist. `released` is declared after `manager`
        // and so is destroyed before it, and objects released at shutdown write into that vector.
        manager.Shutdown();
        LocalClock::SetSource({});
        eng::log::unlisten(listener_);
    }
    // Registers a free object used at the current time.
    TestObject* AddFree(IObjectPool<TestObject>& pool, int id, int priority = 0,
                        std::string name = "card", bool locked = false) {
        // Each item has its own heap allocation, so its address, which serves as the pool's
        // target, stays put when the vector grows.
        items.push_back(std::make_unique<Item>(Item{id}));
        auto o =
            std::make_unique<TestObject>(std::move(name), items.back().get(), priority, &released);
        // The lock has to be set before Register, because registering into a full pool can release
        // the new object at once.
        o->SetLocked(locked);
        // The false registers the object as free, not in use. The pool owns it from here on, so
        // the returned pointer is good for as long as the pool keeps the object.
        return pool.Register(std::move(o), false);
    }
    bool Logged(const std::string& text) const {
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    LocalTime now = LocalClock::FromCivil(2026, 1, 1, 12);
    ObjectPoolManager manager;
    std::vector<std::unique_ptr<Item>> items;
    std::vector<int> released;
    std::vector<std::string> lines;
    std::uint64_t listener_ = 0;
};

// Twelve free objects against a capacity of 10 means that two must go. Priority decides first, so
// 9 with -2 leaves although it was used late. Then 3 and 7 tie at -1, and 3 goes because it was
// last used four seconds earlier. The result is {9, 3}, in that order.
TEST_F(ObjectPoolTest, OverCapacityTheLowestPriorityThenOldestFreeObjectsGo) {
    auto& pool = manager.CreateSingleSpawnObjectPool<TestObject>("Cards");
    // Ids 0..11, one second apart; priorities: 3 and 7 low, 9 lowest but used later.
    for (int id = 0; id < 12; ++id) {
        int priority = (id == 3 || id == 7) ? -1 : (id == 9 ? -2 : 0);
        AddFree(pool, id, priority);
        now += 1s;
    }
    EXPECT_TRUE(released.empty()) << "no capacity and no expiry: nothing goes";
    // Lowering the capacity releases the surplus inside the call; no update is needed.
    pool.SetCapacity(10);
    EXPECT_EQ(released, (std::vector<int>{9, 3}));
    EXPECT_EQ(pool.Count(), 10);
    EXPECT_TRUE(Logged("Object pool '" + TypeName<TestObject>() + ".Cards' release 'card'."));

    // One over capacity while every free object is locked; then the same capacity again runs
    // no release, another one does.
    AddFree(pool, 12, -5);  // the register itself releases it at once
    EXPECT_EQ(released.back(), 12);
    released.clear();
    std::vector<ObjectBase*> all;
    while (ObjectBase* o = pool.Spawn("card")) all.push_back(o);
    // Spawning until null has handed out all ten remaining objects. Each is locked before it goes
    // back, so that none can be released on its return or by the next registration.
    for (ObjectBase* o : all) {
        o->SetLocked(true);
        pool.Unspawn(o->Target());
    }
    // The eleventh object arrives locked like the others, so nothing can make room and the pool
    // stays one over its capacity.
    AddFree(pool, 13, -5, "card", true);
    for (ObjectBase* o : all) o->SetLocked(false);
    ASSERT_EQ(pool.Count(), 11);
    pool.SetCapacity(10);
    // Unlocking does not start a release, and neither does setting the capacity to the value it
    // already has.
    EXPECT_TRUE(released.empty());
    pool.SetCapacity(11);
    // Going to 11 and back to 10 is a real change, so the surplus of 11 - 10 = 1 object is
    // released now.
    pool.SetCapacity(10);
    EXPECT_EQ(released.size(), 1u);
}

// Three objects, one for each state: 0 is free, 1 is free but locked, 2 is in use. With a capacity
// of 100 there is no surplus, so expiry is the reason for 0 to go.
TEST_F(ObjectPoolTest, ExpiredFreeObjectsGoUnderCapacityButLockedAndInUseStay) {
    auto& pool = manager.CreateSingleSpawnObjectPool<TestObject>("Fx", 100, 10.0f);
    EXPECT_EQ(pool.AutoReleaseInterval(), 10.0f) << "the interval starts at the expire time";
    AddFree(pool, 0);
    TestObject* locked = AddFree(pool, 1);
    locked->SetLocked(true);
    AddFree(pool, 2, 0, "used");
    ASSERT_NE(pool.Spawn("used"), nullptr);
    EXPECT_EQ(pool.Spawn("used"), nullptr) << "single spawn: one user at a time";
    EXPECT_EQ(pool.CanReleaseCount(), 1);
    // Exactly the expire time, to pin down the boundary: an object unused for 10.0 seconds already
    // counts as expired.
    now += 10s;
    pool.Release();
    EXPECT_EQ(released, (std::vector<int>{0})) << "at the limit counts as expired";
    pool.ReleaseAllUnused();
    EXPECT_EQ(released, (std::vector<int>{0})) << "locked and in use are never released";
    // Asking for five when none qualifies releases nothing and raises no error.
    pool.Release(5);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ObjectPoolTest, AutoReleaseRunsOnUnscaledTimeAlone) {
    auto& pool = manager.CreateSingleSpawnObjectPool<TestObject>("Auto", 100, 10.0f);
    AddFree(pool, 0);
    now += 11s;
    manager.OnUpdate(0.0f, 9.5f);  // time scale 0: scaled time stands still
    EXPECT_TRUE(released.empty());
    manager.OnUpdate(0.0f, 0.5f);
    EXPECT_EQ(released, (std::vector<int>{0}));
    EXPECT_TRUE(Logged("Object pool '" + TypeName<TestObject>() + ".Auto' auto release start."));
}

// Two objects share the name "a", and the first registered is handed out both times, since a
// multi-spawn pool does not skip one in use. Its count goes to 2, so it takes two returns, one by
// target and one by hash code, before it is free.
TEST_F(ObjectPoolTest, SpawnTakesTheFirstFreeByNameAndUnspawnFindsByTargetOrHash) {
    auto& pool = manager.CreateMultiSpawnObjectPool<TestObject>("Multi");
    TestObject* a = AddFree(pool, 0, 0, "a");
    AddFree(pool, 1, 0, "a");
    EXPECT_FALSE(pool.CanSpawn("b"));
    now += 5s;
    EXPECT_EQ(pool.Spawn("a"), a);
    EXPECT_EQ(pool.Spawn("a"), a) << "multi spawn hands out an object in use";
    // A spawn stamps the object with the current time; it was registered five seconds earlier.
    EXPECT_EQ(a->LastUseTime(), now);
    auto infos = pool.GetAllObjectInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].SpawnCount, 2);
    EXPECT_TRUE(infos[0].IsInUse);
    pool.Unspawn(a->Target());
    pool.Unspawn(a->HashCode());
    EXPECT_FALSE(pool.GetAllObjectInfos()[0].IsInUse);
}

TEST_F(ObjectPoolTest, MisuseRaisesTheFrameworkTexts) {
    auto& pool = manager.CreateSingleSpawnObjectPool<TestObject>("P");
    Item stranger{99};
    // Registers TestObject for the calls that name a type by its type_info. Item is not registered
    // here, and the call that passes it expects a refusal.
    ObjectPoolManager::RegisterObjectType<TestObject>();
    // A pool is known by the object type and its own name, joined with a dot, so the same name may
    // serve pools of different types.
    const std::string key = TypeName<TestObject>() + ".P";
    // Pairs of a call and the exact text it must raise. The casts on the null pointers pick an
    // overload: Unspawn takes either a pooled object or a target, and each has its own message.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { manager.CreateSingleSpawnObjectPool<TestObject>("P"); },
         "Already exist object pool '" + key + "'."},
        {[&] { manager.CreateMultiSpawnObjectPool(&typeid(TestObject), "P"); },
         "Already exist object pool '" + key + "'."},
        {[&] { manager.CreateSingleSpawnObjectPool(nullptr); }, "Object type is invalid."},
        {[&] { manager.CreateSingleSpawnObjectPool(&typeid(Item)); },
         "Object type '" + TypeName<Item>() + "' is invalid."},
        {[&] { manager.DestroyObjectPool(static_cast<ObjectPoolBase*>(nullptr)); },
         "Object pool is invalid."},
        {[&] { pool.SetCapacity(-1); }, "Capacity is invalid."},
        {[&] { pool.SetExpireTime(-1.0f); }, "ExpireTime is invalid."},
        {[&] { pool.Register(nullptr, false); }, "Object is invalid."},
        {[&] { pool.Unspawn(static_cast<TestObject*>(nullptr)); }, "Object is invalid."},
        {[&] { pool.Unspawn(static_cast<const void*>(nullptr)); }, "Target is invalid."},
        {[&] { pool.Release(1, nullptr); }, "Release object filter callback is invalid."},
        {[&] { TestObject bad("x", nullptr, 0, &released); }, "Target 'x' is invalid."},
    };
    for (const auto& [call, text] : cases) {
        try {
            call();
            // Reached when the call returned normally. Without it a misuse that raises nothing
            // would pass unnoticed.
            ADD_FAILURE() << "no exception for: " << text;
        } catch (const GameFrameException& e) {
            EXPECT_EQ(std::string(e.what()), text);
        }
    }
    pool.Unspawn(static_cast<const void*>(&stranger));  // empty pool: nothing
    // One unrelated entry is enough to change the outcome: the same unknown target that an empty
    // pool ignores now raises an error.
    AddFree(pool, 0);
    try {
        pool.Unspawn(static_cast<const void*>(&stranger));
        ADD_FAILURE();
    } catch (const GameFrameException& e) {
        EXPECT_EQ(std::string(e.what()), "Can not find target in object pool '" + key + "'.");
    }
}

// Pools are found by type and name together, and a pool made without a name can be looked up
// without one. The sorted list runs from low to high priority, which puts A with its 3 at the end.
TEST_F(ObjectPoolTest, ManagerFindsSortsAndDestroysPoolsByTypeAndName) {
    auto& a = manager.CreateSingleSpawnObjectPool<TestObject>("A", 10, 5.0f, 3);
    manager.CreateSingleSpawnObjectPool<TestObject>("B", 10, 5.0f, 1);
    manager.CreateSingleSpawnObjectPool<TestObject>();
    EXPECT_EQ(manager.Count(), 3);
    EXPECT_EQ(manager.GetObjectPool<TestObject>("A"), &a);
    EXPECT_EQ(manager.GetObjectPool(&typeid(TestObject), "A"), &a);
    EXPECT_TRUE(manager.HasObjectPool<TestObject>());
    EXPECT_EQ(manager.GetObjectPool<TestObject>("C"), nullptr);
    auto sorted = manager.GetAllObjectPools(true);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted.back(), &a);
    AddFree(a, 7);
    // The lock protects against releases in a living pool, not against the pool's destruction: 8
    // goes together with 7.
    AddFree(a, 8)->SetLocked(true);
    EXPECT_TRUE(manager.DestroyObjectPool<TestObject>("A"));
    EXPECT_EQ(released, (std::vector<int>{7, 8})) << "shutdown releases every entry";
    // Destroying a pool that is no longer there answers false and does not throw.
    EXPECT_FALSE(manager.DestroyObjectPool<TestObject>("A"));
    EXPECT_TRUE(manager.DestroyObjectPool(&typeid(TestObject), "B"));
}

TEST_F(ObjectPoolTest, TheModuleRunsAtPriority70AndIsCreatableByName) {
    // The module registry is static, so it is emptied before and after. The module fetched here is
    // a different object from the fixture's `manager`.
    GameFrameEntry::Shutdown();
    GameFrameEntry::RegisterModuleType<ObjectPoolManager>();
    ASSERT_TRUE(GameFrameEntry::HasModuleType("gf::ObjectPoolManager"));
    auto& m = GameFrameEntry::GetModule("gf::ObjectPoolManager");
    EXPECT_EQ(m.Priority(), 70);
    bool done = false;
    GameFrameEntry::Initialize(m, [&] { done = true; });
    // No frame has run, so the module must have called back during Initialize.
    EXPECT_TRUE(done);
    GameFrameEntry::Shutdown();
}

}  // namespace
}  // namespace gf::test
