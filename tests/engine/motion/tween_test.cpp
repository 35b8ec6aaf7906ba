#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/motion.h"
#include "fixture.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec3;

class TweenTest : public MotionTest {
protected:
    // A float tween from 0 to 10 over 1 s on `value`.
    eng::TweenerHandle<float> make(float end = 10.f, float duration = 1.f) {
        return eng::tween([this] { return value; }, [this](const float& v) { value = v; }, end,
                          duration);
    }
    float value = 0;
};

TEST_F(TweenTest, FollowsTheEaseFrameByFrame) {
    struct Case {
        Ease ease;
        float at[5];  // value at 0, 0.3, 0.5, 0.8, 1 s
    };
    const Case cases[] = {
        {Ease::Linear, {0, 3, 5, 8, 10}},
        {Ease::OutQuad, {0, 5.1f, 7.5f, 9.6f, 10}},
        {Ease::InQuad, {0, 0.9f, 2.5f, 6.4f, 10}},
        {Ease::OutBack, {0, 9.0713f, 10.877f, 10.4645f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        value = 0;
        make()->setEase(c.ease);
        frames(1);  // the frame that starts it shows the start
        EXPECT_NEAR(value, c.at[0], 1e-3f);
        frames(3);
        EXPECT_NEAR(value, c.at[1], 1e-3f);
        frames(2);
        EXPECT_NEAR(value, c.at[2], 1e-3f);
        frames(3);
        EXPECT_NEAR(value, c.at[3], 1e-3f);
        frames(2);
        EXPECT_EQ(value, c.at[4]);
    }
    EXPECT_EQ(eng::TweenPlayer::of(*player_).activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartIsReadAfterTheDelay) {
    auto t = make();
    t->setDelay(0.5f);
    frames(3);
    value = 4;  // changed during the delay: the tween starts from here
    frames(8);
    EXPECT_FLOAT_EQ(t->startValue(), 4);
    EXPECT_NEAR(value, 4 + 6 * 0.75f, 1e-3f);  // OutQuad at 0.5
}

TEST_F(TweenTest, LoopKinds) {
    struct Case {
        LoopType type;
        float at[4];  // value at 0.5, 1.5, 2.5 s and at the end (3 loops)
    };
    const Case cases[] = {
        {LoopType::Restart, {5, 5, 5, 10}},
        {LoopType::Yoyo, {5, 5, 5, 10}},
        {LoopType::Incremental, {5, 15, 25, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0;
        int steps = 0;
        auto t = make();
        t->setEase(Ease::Linear).setLoops(3, c.type).onStepComplete([&] { ++steps; });
        frames(6);
        EXPECT_NEAR(value, c.at[0], 1e-3f);
        frames(10);
        EXPECT_NEAR(value, c.at[1], 1e-3f);
        frames(10);
        EXPECT_NEAR(value, c.at[2], 1e-3f);
        frames(6);
        EXPECT_NEAR(value, c.at[3], 1e-3f);
        EXPECT_EQ(steps, 3);
        EXPECT_FALSE(t->isActive());
    }
}

TEST_F(TweenTest, YoyoGoesBackOnOddLoops) {
    auto t = make();
    t->setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    frames(1 + 13);  // 1.3 s: 0.3 into the backward loop
    EXPECT_NEAR(value, 7, 1e-3f);
    frames(10);  // 2.3 s: forward again
    EXPECT_NEAR(value, 3, 1e-3f);
    EXPECT_TRUE(t->isActive());
}

TEST_F(TweenTest, CallbacksInOrder) {
    std::vector<std::string> log;
    auto t = make(10.f, 0.2f);
    t->setLoops(2)
        .onStart([&] { log.push_back("start"); })
        .onStepComplete([&] { log.push_back("step"); })
        .onComplete([&] { log.push_back("complete"); })
        .onKill([&] { log.push_back("kill"); });
    int updates = 0;
    t->onUpdate([&] { ++updates; });
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
    EXPECT_EQ(updates, 5);  // 0, 0.1, 0.2, 0.3, 0.4
}

TEST_F(TweenTest, FromShowsTheStartAtOnce) {
    value = 7;
    auto t = make(0.f, 1.f);
    t->from(0.f);
    EXPECT_EQ(value, 0);  // before any frame
    frames(12);
    EXPECT_EQ(value, 7);
}

TEST_F(TweenTest, ScaledStandsStillUnderTimeScaleZeroUnscaledGoesOn) {
    float scaled = 0, unscaled = 0;
    eng::tween([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.f, 1.f)
        ->setEase(Ease::Linear);
    eng::tween([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.f, 1.f)
        ->setEase(Ease::Linear)
        .setUnscaled();
    frames(3);
    player_->time().timeScale = 0;
    frames(5);
    EXPECT_NEAR(scaled, 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled, 0.7f, 1e-4f);
    player_->time().timeScale = 1;
    frames(1);
    EXPECT_NEAR(scaled, 0.3f, 1e-4f);
}

TEST_F(TweenTest, DiesWithItsObjectWithoutTouchingIt) {
    auto obj = eng::Object::create("Card");
    int sets = 0, kills = 0;
    auto t = eng::tween([&] { return obj->transform().localScale().x; },
                        [&](const float& s) {
                            ++sets;
                            obj->transform().setLocalScale({s, s, s});
                        },
                        2.f, 1.f);
    t->linkTo(*obj).onKill([&] { ++kills; });
    auto scale = eng::tweenScale(*obj, Vec3{3, 3, 3}, 1.f);
    frames(3);
    const int setsBefore = sets;
    eng::destroy(obj.get());
    frames(2);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t->isActive());
    EXPECT_FALSE(scale->isActive());
    EXPECT_EQ(eng::TweenPlayer::of(*player_).activeCount(), 0u);
}

struct Box : eng::Component {
    ENG_COMPONENT(Box)
public:
    float size = 0;
};

TEST_F(TweenTest, DiesWithALinkedComponent) {
    auto obj = eng::Object::create("Holder");
    auto& box = obj->add<Box>();
    auto t = eng::tween([&] { return box.size; }, [&](const float& v) { box.size = v; }, 1.f, 1.f);
    t->linkTo(box);
    EXPECT_EQ(t->target(), &box);
    frames(2);
    eng::destroy(&box);
    frames(1);
    EXPECT_FALSE(t->isActive());
}

TEST_F(TweenTest, KillFromInsideItsOwnUpdateIsSafe) {
    eng::TweenHandle t = make();
    int updates = 0;
    t->onUpdate([&] {
        if (++updates == 3) t->kill();
    });
    frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t->isActive());
    EXPECT_NEAR(value, 10 * eng::evaluate(eng::kDefaultEase, 0.2f), 1e-3f);
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
    auto a = eng::Object::create("A");
    auto b = eng::Object::create("B");
    bool aDone = false;
    eng::tweenScale(*a, Vec3{2, 2, 2}, 1.f)->onComplete([&] { aDone = true; });
    eng::tweenLocalPosition(*a, Vec3{5, 0, 0}, 1.f);
    eng::tweenScale(*b, 4.f, 1.f);
    frames(2);
    EXPECT_EQ(eng::killTweens(a.get(), /*complete=*/true), 2);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(a->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(a->transform().localPosition(), (Vec3{5, 0, 0}));
    EXPECT_EQ(eng::killTweens(a.get()), 0);
    frames(1);
    EXPECT_EQ(eng::TweenPlayer::of(*player_).activeCount(), 1u);
    EXPECT_EQ(eng::killTweens(b.get()), 1);
    EXPECT_LT(b->transform().localScale().x, 4.f);  // killed where it stood
}

TEST_F(TweenTest, PausePlayCompleteAndRestart) {
    auto t = make();
    t->setEase(Ease::Linear).setAutoKill(false);
    frames(3);
    t->pause();
    frames(5);
    EXPECT_NEAR(value, 2, 1e-3f);
    EXPECT_FALSE(t->isPlaying());
    t->play();
    frames(1);
    EXPECT_NEAR(value, 3, 1e-3f);
    t->complete();
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(t->isComplete());
    EXPECT_TRUE(t->isActive());  // auto-kill is off
    t->restart();
    EXPECT_EQ(value, 0);
    frames(5);
    EXPECT_NEAR(value, 5, 1e-3f);
}

TEST_F(TweenTest, ChangeEndKeepsTheDuration) {
    auto t = make();
    t->setEase(Ease::Linear).setAutoKill(false).pause();
    frames(1);
    value = 2;
    t->changeEnd(4.f, /*snapStart=*/true);
    t->restart();
    frames(6);
    EXPECT_NEAR(value, 3, 1e-3f);
    frames(10);
    EXPECT_EQ(value, 4);
}

TEST_F(TweenTest, CompleteEndsAForeverLoopAtItsCurrentLoop) {
    bool done = false;
    auto t = make();
    t->setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] { done = true; });
    frames(13);  // in the backward loop
    t->complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 0);  // the backward loop ends at the start
    EXPECT_FALSE(t->isActive());
}

TEST_F(TweenTest, DelayedCallAndTweensMadeInCallbacks) {
    std::vector<int> order;
    eng::delayedCall(0.3f, [&] {
        order.push_back(1);
        eng::delayedCall(0.2f, [&] { order.push_back(2); });
    });
    frames(4);
    EXPECT_EQ(order, (std::vector<int>{1}));
    frames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, ZeroDurationEndsOnItsFirstFrame) {
    bool done = false;
    make(10.f, 0.f)->onComplete([&] { done = true; });
    frames(1);
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(done);
}

}  // namespace
