#include <string>
#include <vector>

#include "framework/kernel/core/update_manager.h"
#include "kernel_fixture.h"

namespace gf::test {

using Handle = UpdateManager::UpdateHandle;

class UpdateManagerTest : public KernelTest {};

class Ticker {
public:
    void Tick() { ++ticks; }
    int ticks = 0;
};

TEST_F(UpdateManagerTest, LivesOnOnePersistentObject) {
    auto& m = UpdateManager::Instance();
    EXPECT_EQ(m.object().name(), "UpdateManager");
    EXPECT_EQ(&m, &UpdateManager::Instance());
    // Destroyed at game exit: the next request builds a fresh, empty one.
    UpdateManager::AddHandle([] {});
    eng::destroy(&m.object());
    player->frame();
    EXPECT_EQ(UpdateManager::Instance().HandleCount(), 0u);
}

TEST_F(UpdateManagerTest, ForceHandlesRunFirstAndIdsStartAtOne) {
    std::vector<std::string> order;
    int a = UpdateManager::AddHandle([&] { order.push_back("normal"); });
    int b = UpdateManager::AddForceHandle([&] { order.push_back("force"); });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    player->frame();
    EXPECT_EQ(order, (std::vector<std::string>{"force", "normal"}));
}

TEST_F(UpdateManagerTest, RemovingItselfRunsToTheEndOfTheFrame) {
    std::vector<std::string> order;
    Handle self;
    self = [&] {
        order.push_back("self");
        UpdateManager::RemoveHandle(self);
        order.push_back("self-after");
    };
    // `self` captured by reference: its key is the one registered below.
    UpdateManager::AddHandle(self);
    UpdateManager::AddHandle([&] { order.push_back("next"); });
    player->frame();
    player->frame();
    EXPECT_EQ(order, (std::vector<std::string>{"self", "self-after", "next", "next"}));
}

TEST_F(UpdateManagerTest, AddedDuringACallRunsFromTheNextFrame) {
    int added = 0;
    bool once = false;
    UpdateManager::AddHandle([&] {
        if (!once) UpdateManager::AddHandle([&] { ++added; });
        once = true;
    });
    player->frame();
    EXPECT_EQ(added, 0);
    player->frame();
    EXPECT_EQ(added, 1);
}

TEST_F(UpdateManagerTest, DuplicatesAndRemovalByHandleOrId) {
    Ticker t;
    auto h = Handle::Bind(&t, &Ticker::Tick);
    int first = UpdateManager::AddHandle(h);
    int second = UpdateManager::AddHandle(h);
    player->frame();
    EXPECT_EQ(t.ticks, 2);

    UpdateManager::RemoveHandle(Handle::Bind(&t, &Ticker::Tick));
    UpdateManager::RemoveHandle(Handle::Bind(&t, &Ticker::Tick));  // already queued: once
    player->frame();
    EXPECT_EQ(t.ticks, 3);  // one list entry and one id gone
    EXPECT_EQ(UpdateManager::Instance().HandleCount(), 1u);

    // Removing by both ids leaves nothing running, whatever the handles' equality.
    UpdateManager::RemoveHandleById(first);
    UpdateManager::RemoveHandleById(second);
    UpdateManager::RemoveHandleById(999);  // unknown: nothing
    player->frame();
    player->frame();
    EXPECT_EQ(t.ticks, 3);
    EXPECT_EQ(UpdateManager::Instance().HandleCount(), 0u);
}

TEST_F(UpdateManagerTest, RemovalByIdTakesExactlyThatRegistration) {
    Ticker t;
    auto h = Handle::Bind(&t, &Ticker::Tick);
    int first = UpdateManager::AddHandle(h);
    int second = UpdateManager::AddHandle(h);
    UpdateManager::RemoveHandleById(second);
    player->frame();
    EXPECT_EQ(t.ticks, 1);
    UpdateManager::RemoveHandleById(first);
    player->frame();
    EXPECT_EQ(t.ticks, 1);
}

TEST_F(UpdateManagerTest, FixedHandlesRunPerPhysicsStep) {
    int steps = 0;
    UpdateManager::AddFixedHandle([&] { ++steps; });
    player->frame();  // the component starts before its first fixed step
    steps = 0;
    player->setNextFrameTime(0.1);  // five fixed steps of 0.02 s
    player->frame();
    EXPECT_EQ(steps, 5);
}

TEST_F(UpdateManagerTest, UpdateDataIsKeptOncePerId) {
    int id = UpdateManager::AddHandle([] {});
    UpdateManager::AddUpdateData(id, "Tick", "Window");
    UpdateManager::AddUpdateData(id, "Other", "Other");
    EXPECT_TRUE(Logged("重复添加：" + std::to_string(id)));
    EXPECT_EQ(UpdateManager::Instance().FindUpdateData(id)->actionName, "Tick");
    UpdateManager::RemoveHandleById(id);
    player->frame();
    EXPECT_EQ(UpdateManager::Instance().FindUpdateData(id), nullptr);
}

TEST_F(UpdateManagerTest, HostsRoutinesAcrossFrames) {
    int stage = 0;
    auto routine = [&]() -> eng::Routine {
        stage = 1;
        co_await eng::wait::frames(2);
        stage = 2;
    };
    UpdateManager::StartRoutine(routine());
    EXPECT_EQ(stage, 1);
    player->runFrames(3);
    EXPECT_EQ(stage, 2);
}

}  // namespace gf::test
