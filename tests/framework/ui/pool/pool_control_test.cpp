// The game object pool: pre-made copies, reuse after recycling, strays and disposal.
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "framework/ui/pool/game_object_pool_control.h"

namespace gf {
namespace {

class PoolTest : public ::testing::Test {
protected:
    // The listener is attached before OnInit, so messages from the pool's own setup are captured
    // too.
    PoolTest() {
        eng::log::setConsole(false);
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        GameObjectPoolControl::I().OnInit();
        card = eng::Object::create("Card");
    }
    // The pool is disposed while the player still exists. The listener goes last because it writes
    // to lines, which is alive until this body ends, so messages from the player's teardown still
    // have somewhere to go.
    ~PoolTest() override {
        GameObjectPoolControl::I().OnDispose();
        player.reset();
        eng::log::unlisten(listener_);
    }
    bool Logged(const std::string& t) const {
        for (auto& l : lines)
            if (l.find(t) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<eng::Player> player = std::make_unique<eng::Player>(eng::PlayerOptions{
        .headless = true, .persistentDir = ::testing::TempDir() + "/pool", .logToFile = false});
    eng::Ref<eng::Object> card;
    std::vector<std::string> lines;

private:
    std::uint64_t listener_ = 0;
};

TEST_F(PoolTest, CreatePoolMakesInactiveCopiesUnderTheRoot) {
    auto& pool = GameObjectPoolControl::I();
    pool.CreatePool(card.get(), 3);
    EXPECT_EQ(pool.PoolRoot()->name(), "Pool");
    EXPECT_FALSE(pool.PoolRoot()->activeSelf());
    EXPECT_EQ(pool.PoolRoot()->childCount(), 3u);
    for (auto& c : pool.PoolRoot()->children()) EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(card->activeSelf());
    // The second call asks for 5 but the free count stays 3: an existing pool is neither replaced
    // nor topped up.
    pool.CreatePool(card.get(), 5);  // a pool exists already
    EXPECT_EQ(pool.FreeCount(card.get()), 3);
    pool.CreatePool(nullptr, 1);
    EXPECT_TRUE(Logged("prefab 加载错误，请检查"));
}

TEST_F(PoolTest, RecycledObjectsComeBack) {
    auto& pool = GameObjectPoolControl::I();
    pool.CreatePool(card.get(), 0);
    auto parent = eng::Object::create("Board");
    // The arguments after the parent are position and scale; the check below reads y = 2 from the
    // position {1, 2, 0}.
    eng::Object* a = pool.Spawn(card.get(), parent.get(), {1, 2, 0}, {2, 2, 2});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), parent.get());
    EXPECT_EQ(a->transform().localPosition().y, 2);
    EXPECT_TRUE(a->activeSelf());
    GameObjectPoolControl::Recycle(a);
    EXPECT_EQ(a->parent(), pool.PoolRoot());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.Spawn(card.get(), parent.get()), a);
    // Twice: the second finds it no longer handed out, warns and destroys it.
    GameObjectPoolControl::Recycle(a);
    // The Ref turns false when its object is destroyed, which the raw pointer can't show. After
    // the second Recycle, a is compared by address and not dereferenced.
    eng::Ref<eng::Object> ref(a);
    GameObjectPoolControl::Recycle(a);
    EXPECT_TRUE(Logged("没回收物体，请检查代码Card"));
    EXPECT_FALSE(ref);
    eng::Object* fresh = pool.Spawn(card.get());  // the stale entry is skipped
    EXPECT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
}

TEST_F(PoolTest, StraysAreDestroyedAndDisposalStopsRecycling) {
    auto& pool = GameObjectPoolControl::I();
    // Spawn hands out a copy even for a prefab without a pool, but there is nowhere to return it,
    // so Recycle destroys it.
    eng::Ref<eng::Object> stray(pool.Spawn(card.get()));  // no pool for it
    GameObjectPoolControl::Recycle(stray.get());
    EXPECT_FALSE(stray);
    pool.CreatePool(card.get(), 0);
    eng::Ref<eng::Object> kept(pool.Spawn(card.get()));
    GameObjectPoolControl::I().OnDispose();
    EXPECT_FALSE(GameObjectPoolControl::HasInstance());
    // Emptied after disposal, so the last check covers messages from the late Recycle alone. That
    // call must leave the object alive and log nothing.
    lines.clear();
    GameObjectPoolControl::Recycle(kept.get());
    EXPECT_TRUE(kept);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace gf
