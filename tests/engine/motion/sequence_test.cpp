/*
 * Runs tween sequences on a player with 0.1 s frames and checks callback order, placement in time,
 * looping, killing and object lifetime. A sequence is built first and moves only as frames()
 * advances the player. Its first frame stands at time zero, so frames(1 + n) leaves it n * 0.1 s
 * in, and the expected values follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/motion/motion.h"
#include "fixture.h"

namespace {

using eng::Ease;
using eng::LoopType;
using eng::Vec3;

class SequenceTest : public MotionTest {};

TEST_F(SequenceTest, CallbacksFireInTimelineOrder) {
    std::vector<std::string> log;
    // Each callback owns a copy of its text but refers to the shared log, so the log's order is
    // the order of firing.
    auto note = [&](std::string s) { return [&log, s] { log.push_back(s); }; };
    float a = 0, b = 0;
    auto seq = eng::sequence();
    seq->appendCallback(note("begin"))
        .append(eng::tween([&] { return a; }, [&](const float& v) { a = v; }, 1.f, 0.3f)
                    ->onComplete(note("a done")))
        .appendInterval(0.2f)
        .appendCallback(note("after interval"))
        .append(eng::tween([&] { return b; }, [&](const float& v) { b = v; }, 1.f, 0.3f)
                    ->onStart(note("b start")))
        .insertCallback(0.1f, note("at 0.1"));
    seq->onComplete(note("seq done")).onKill(note("seq kill"));
    // Only the tweens and the interval take up time: 0.3 + 0.2 + 0.3. The callback after the
    // interval and the start of b share 0.5 s and fire in the order they were added.
    EXPECT_FLOAT_EQ(seq->duration(), 0.8f);
    frames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "at 0.1", "a done", "after interval",
                                             "b start", "seq done", "seq kill"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(eng::TweenPlayer::of(*player_).activeCount(), 0u);
}

TEST_F(SequenceTest, JoinRunsAlongsideAndInsertPlacesAtATime) {
    auto obj = eng::Object::create("Icon");
    auto seq = eng::sequence();
    seq->append(eng::tweenLocalPosition(*obj, Vec3{10, 0, 0}, 1.f)->setEase(Ease::Linear))
        .join(eng::tweenScale(*obj, 2.f, 0.5f)->setEase(Ease::Linear))
        .insert(0.5f, eng::tweenRotation(*obj, Vec3{0, 0, 90}, 0.5f)->setEase(Ease::Linear));
    frames(1 + 5);
    EXPECT_NEAR(obj->transform().localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(obj->transform().localScale().x, 2, 1e-3f);
    EXPECT_NEAR(obj->transform().localAngles().z, 0, 1e-2f);
    // At 0.8 s the rotation inserted at 0.5 s is 0.3 s into its 0.5 s, so it stands at 0.6 * 90 =
    // 54 degrees.
    frames(3);
    EXPECT_NEAR(obj->transform().localAngles().z, 54, 1e-2f);
}

// The tool-icon pulse: scale out and back with rests, two restart loops, then done.
TEST_F(SequenceTest, RestartLoopsRewindChildren) {
    auto icon = eng::Object::create("imgMagnetProp");
    int done = 0;
    auto seq = eng::sequence();
    seq->append(eng::tweenScale(*icon, Vec3{1.1f, 0.8f, 0}, 0.4f)->setEase(Ease::Linear))
        .appendInterval(0.1f)
        .append(eng::tweenScale(*icon, Vec3{1, 1, 1}, 0.4f)->setEase(Ease::Linear))
        .appendInterval(0.1f);
    seq->setLoops(2).onComplete([&] { ++done; });
    frames(1 + 2);  // 0.2 s
    EXPECT_NEAR(icon->transform().localScale().x, 1.05f, 1e-3f);
    frames(5);  // 0.7 s: halfway back
    EXPECT_NEAR(icon->transform().localScale().y, 0.9f, 1e-3f);
    frames(5);  // 1.2 s: loop two, 0.2 s in
    EXPECT_NEAR(icon->transform().localScale().x, 1.05f, 1e-3f);
    // The z scale runs from 1 to 0 over 0.4 s, so 0.5 here shows that loop two began again from 1.
    EXPECT_NEAR(icon->transform().localScale().z, 0.5f, 1e-3f);
    // This reaches 2.1 s, past two loops of 1 s; completion is reported once for the whole run,
    // not per loop.
    frames(9);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(icon->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(SequenceTest, YoyoPlaysChildrenBackwards) {
    float v = 0;
    auto seq = eng::sequence();
    seq->append(eng::tween([&] { return v; }, [&](const float& x) { v = x; }, 1.f, 0.5f)
                    ->setEase(Ease::Linear))
        .append(eng::tween([&] { return v; }, [&](const float& x) { v = x; }, 3.f, 0.5f)
                    ->setEase(Ease::Linear));
    seq->setLoops(-1, LoopType::Yoyo);
    frames(1 + 8);  // 0.8 s: second child, 0.3 in
    // The second child starts from the 1 that the first one left, not from the 0 v held when the
    // sequence was built: 1 + 2 * 0.3 / 0.5 = 2.2.
    EXPECT_NEAR(v, 2.2f, 1e-3f);
    frames(5);  // 1.3 s: going back, at sequence position 0.7
    EXPECT_NEAR(v, 1.8f, 1e-3f);
    frames(4);  // 1.7 s: position 0.3
    EXPECT_NEAR(v, 0.6f, 1e-3f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildren) {
    auto obj = eng::Object::create("Finger");
    auto seq = eng::sequence();
    seq->append(eng::tweenScale(*obj, 0.5f, 0.5f)).append(eng::tweenScale(*obj, 1.f, 0.5f));
    // The target is what lets killTweens find the sequence by object.
    seq->setLoops(-1).setTarget(obj.get());
    frames(3);
    const float held = obj->transform().localScale().x;
    EXPECT_EQ(eng::killTweens(obj.get()), 1);  // children belong to the sequence only
    frames(3);
    EXPECT_EQ(obj->transform().localScale().x, held);
    EXPECT_EQ(eng::TweenPlayer::of(*player_).activeCount(), 0u);
}

TEST_F(SequenceTest, SequenceDiesWithALinkedObject) {
    auto obj = eng::Object::create("Hand");
    bool called = false;
    auto seq = eng::sequence();
    seq->appendInterval(0.5f).appendCallback([&] { called = true; });
    seq->linkTo(*obj);
    frames(2);
    eng::destroy(obj.get());
    // These frames run well past the callback's 0.5 s, so its silence comes from the destroyed
    // object and not from too little time.
    frames(10);
    EXPECT_FALSE(called);
    EXPECT_FALSE(seq->isActive());
}

}  // namespace
