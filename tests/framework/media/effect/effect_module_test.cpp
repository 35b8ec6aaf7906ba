// The effect module on a headless player, with templates made by the test (a sprite and an
// inner canvas of order 2), answered a frame after the request or held.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/render/world_renderers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/effect/effect_module.h"

namespace gf {
namespace {

// The enum is stored as its int, and the fields not set here keep the defaults of EffectData.
EffectData Row(int id, EffectType type, std::string res, double duration) {
    EffectData row;
    row.id = id;
    row.type = static_cast<int>(type);
    row.res = std::move(res);
    row.duration = duration;
    return row;
}

// The player is built before the constructor body runs, so the module starts on a live player. The
// loader and the log listener both capture this fixture, so the destructor takes them out again.
class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        // Whatever is logged above or below Info lands in problems, which lets a test count
        // refusals by their messages.
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            if (e.level != eng::LogLevel::Info) problems.push_back(e.message);
        });
        // The uid seed outlives a test, so without this reset the expected uids 1 and 2 would
        // depend on which tests ran before.
        BaseEffect::ResetUidSeed();
        BaseEffect::SetLoader([this](const std::string& path) { return Load(path); });
        GameFrameEntry::Initialize(fx());
        GameFrameEntry::Start();
        fx().SetEffectData({{1, Row(1, EffectType::Normal, "Burst", 2)},
                            {2, Row(2, EffectType::Fly, "Star", 0)},
                            {3, Row(3, EffectType::Line, "Beam", 1)},
                            {4, Row(4, EffectType::Scene, "Sparkle", 0)},
                            {5, Row(5, EffectType::Normal, "Glow", 0)}});
    }
    ~EffectTest() override {
        // The module shuts down while the loader and the listener are still in place; they are
        // removed after it.
        GameFrameEntry::Shutdown();
        BaseEffect::SetLoader({});
        eng::log::unlisten(listener_);
        std::filesystem::remove_all(dir_);
    }
    EffectModule& fx() { return GameFrameEntry::GetModule<EffectModule>(); }

    // The path is taken by value because the coroutine suspends, and a reference to the caller's
    // string could be dead when it resumes.
    eng::Task<eng::Ref<eng::Object>> Load(std::string path) {
        requests.push_back(path);
        if (hold) {
            eng::TaskSource<bool> ready;
            // The copy in held and the local one stand for the same pending answer, so setting the
            // copy in Deliver resumes this wait.
            held.push_back(ready);
            co_await ready.task();
        } else {
            co_await eng::wait::nextFrame();
        }
        auto root = eng::Object::create(path);
        auto& sprite = root->add<eng::SpriteRenderer>();
        // 7 and the inner 2 differ so that a test can tell a replaced order from one that is added
        // to.
        sprite.sortingOrder = 7;
        auto inner = eng::Object::create("Inner", root.get());
        inner->add<eng::RectTransform>();
        auto& canvas = inner->add<eng::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = 2;
        // These references do not keep the object alive: one turns false once its object is
        // destroyed, which is how a test sees the clean-up.
        made.push_back(root);
        co_return root;
    }
    // The list is moved out first, so a load requested while the answers go out joins a fresh list
    // and not the one being walked.
    void Deliver() {
        auto pending = std::move(held);
        held.clear();
        for (auto& p : pending) p.set(true);
    }
    // Rounds instead of truncating: 0.05f is slightly more than 0.05, so 0.1 / 0.05f falls just
    // short of 2 and a plain cast would run one frame, too few for a load to arrive.
    void Run(double seconds, float dt = 0.05f) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) {
            player.setNextFrameTime(dt);
            player.frame();
        }
    }
    eng::Object* Obj(int uid) {
        auto* e = fx().Get(uid);
        return e ? e->Object() : nullptr;
    }

    std::vector<std::string> requests, problems;
    std::vector<eng::Ref<eng::Object>> made;
    bool hold = false;
    std::vector<eng::TaskSource<bool>> held;
    std::uint64_t listener_ = 0;
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "effect_test";
    // Declared after dir_, since members are initialised in order and the options read it.
    eng::Player player{{.headless = true, .persistentDir = dir_, .logToFile = false}};
};

TEST_F(EffectTest, UidsCountFromOneAndEffectsLiveApart) {
    const int a = fx().Show(5);
    const int b = fx().Show(4, {1, 2, 0});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    Run(0.1);
    ASSERT_TRUE(Obj(a) && Obj(b));
    EXPECT_EQ(Obj(a)->parent(), fx().UIEffectRoot()) << "a UI effect without parent";
    EXPECT_EQ(Obj(b)->parent(), fx().WorldEffectRoot());
    EXPECT_EQ(Obj(b)->transform().localPosition().x, 1);
    // The folder comes from the row's type: Normal loads from Effect/UI, Scene from Effect/Scene.
    EXPECT_EQ(requests, (std::vector<std::string>{"Effect/UI/Glow", "Effect/Scene/Sparkle"}));
    fx().Close(a);
    EXPECT_FALSE(fx().Get(a));
    EXPECT_TRUE(fx().Get(b));
    EXPECT_EQ(fx().GetEffectDuration(a), 0);
    fx().CloseAll();
    EXPECT_FALSE(fx().Get(b));
    EXPECT_EQ(fx().LiveCount(), 0u);
}

TEST_F(EffectTest, LifetimeRunsOnScaledTime) {
    const int uid = fx().Show(1);
    EXPECT_EQ(fx().GetEffectDuration(uid), 2);
    Run(0.1);
    // Held as a Ref, not a raw pointer, so it can still be asked after the effect has ended.
    eng::Ref<eng::Object> object = Obj(uid);
    ASSERT_TRUE(object);
    player.time().timeScale = 0;
    Run(5);
    EXPECT_TRUE(fx().Get(uid)) << "frozen at time scale 0";
    player.time().timeScale = 1;
    // 0.1 + 1.8 = 1.9 scaled seconds is short of the row's 2; the 0.3 that follows makes 2.2. The
    // 5 seconds at scale 0 add nothing.
    Run(1.8);
    EXPECT_TRUE(fx().Get(uid));
    Run(0.3);
    EXPECT_FALSE(fx().Get(uid));
    EXPECT_FALSE(object) << "its object is destroyed";
}

TEST_F(EffectTest, SortingFollowsTheNearestCanvasOrTheGivenOrder) {
    auto holder = eng::Object::create("Panel");
    holder->add<eng::RectTransform>();
    auto& canvas = holder->add<eng::Canvas>();
    canvas.sortingLayerName = "UIPopup";
    canvas.sortingOrder = 10;
    struct Case {
        int order;
        std::string layer;
        int sprite, inner;
    } cases[] = {{-1, "UIPopup", 11, 13}, {-9999, "Default", 7, 2}, {5, "Top", 5, 7}};
    for (const auto& c : cases) {
        const int uid = fx().Show(5, {}, holder.get(), -1, c.order);
        Run(0.1);
        eng::Object* o = Obj(uid);
        ASSERT_TRUE(o) << c.order;
        auto* sprite = o->get<eng::SpriteRenderer>();
        EXPECT_EQ(sprite->sortingLayerName, c.layer) << c.order;
        EXPECT_EQ(sprite->sortingOrder, c.sprite) << c.order;
        EXPECT_EQ(o->findChild("Inner")->get<eng::Canvas>()->sortingOrder, c.inner) << c.order;
    }
    // A scene effect with no canvas above it: the empty layer and -1.
    const int scene = fx().Show(4);
    Run(0.1);
    EXPECT_EQ(Obj(scene)->get<eng::SpriteRenderer>()->sortingLayerName, "");
    EXPECT_EQ(Obj(scene)->get<eng::SpriteRenderer>()->sortingOrder, -1);
}

TEST_F(EffectTest, FlyReachesItsTargetThenEnds) {
    auto from = eng::Object::create("From");
    // The row's duration is 0, so the flight time is the 1.3 passed here.
    const int uid = fx().Show(2, {}, {}, {100, 0, 0}, 1.3f, from.get());
    Run(0.1);
    eng::Ref<eng::Object> star = Obj(uid);
    ASSERT_TRUE(star);
    const eng::Vec3 up = star->transform().rotation().rotate({0, 1, 0});
    EXPECT_NEAR(up.x, 1, 1e-4) << "its up axis points at the target";
    // 1.2 seconds of the 1.3 have run: past halfway but not there. The next 0.25 makes 1.45 and
    // ends it.
    Run(1.1);
    ASSERT_TRUE(fx().Get(uid));
    EXPECT_LT(star->transform().position().x, 100);
    EXPECT_GT(star->transform().position().x, 50);
    Run(0.25);
    EXPECT_FALSE(fx().Get(uid));
    EXPECT_FALSE(star);
}

TEST_F(EffectTest, LineStretchesByLocalDistanceOver256) {
    auto start = eng::Object::create("Start");
    start->transform().setPosition({10, 20, 0});
    // The target is 532 - 20 = 512 above the start, and 512 / 256 gives the y scale of 2.
    const int uid = fx().Show(3, {}, {}, {10, 532, 0}, 0, start.get());
    Run(0.1);
    eng::Object* line = Obj(uid);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->parent(), fx().LineEffectRoot());
    EXPECT_NEAR(line->transform().localScale().y, 2, 1e-3);
    EXPECT_NEAR(line->transform().position().x, 10, 1e-3);
    EXPECT_NEAR(line->transform().position().y, 20, 1e-3);
    auto* root = fx().LineEffectRoot()->get<eng::Canvas>();
    EXPECT_EQ(root->sortingOrder, 100);
    EXPECT_EQ(root->sortingLayerName, "Top");
    Run(1);
    EXPECT_FALSE(fx().Get(uid)) << "its duration ends it once";
}

TEST_F(EffectTest, ClosedWhileLoadingItsObjectIsDestroyedOnArrival) {
    hold = true;
    const int uid = fx().Show(5);
    Run(0.1);
    fx().Close(uid);
    Deliver();
    Run(0.1);
    // One object made proves that the load did finish after the close, so the check below is not
    // passing for want of an object.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0]) << "the late object does not stay on screen";
    EXPECT_EQ(fx().LiveCount(), 0u);
}

TEST_F(EffectTest, UnknownIdsAndLinesWithoutParentAreRefused) {
    EXPECT_EQ(fx().Show(99), -1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("未找到ID[99]为的特效"), std::string::npos);
    // The row exists, but no start object is given. The refusal logs a second problem.
    EXPECT_EQ(fx().Show(3, {}, {}, {1, 1, 0}), -1);
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_EQ(fx().LiveCount(), 0u);
    // Both refusals come before any load is requested.
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(fx().Show(5), 1) << "no number was used up";
}

}  // namespace
}  // namespace gf
