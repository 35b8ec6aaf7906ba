// The frame loop visits only listed components, in creation order, with today's rules for
// changes made during a pass; transforms cache their world matrix until something moves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/enabled_set.h"
#include "probe.h"

namespace {

using Ticker = probe::Probe;

// Overrides no hook at all, so adding it must leave the three phase counts untouched.
class Still : public eng::Component {
    ENG_COMPONENT(Still)
};

// The empty override is enough: a component is listed for overriding a phase hook, whatever the
// hook's body does.
class Stepper : public eng::Component {
    ENG_COMPONENT(Stepper)
protected:
    void fixedUpdate() override {}
};

// Kept in an enabled set, as cameras, canvases and world renderers are.
class Marked : public eng::Component {
    ENG_COMPONENT(Marked)
protected:
    // Joins or leaves the set as the engine reports each change. It reaches the set through
    // eng::player(), while the test reads it through the fixture's player, so the two must be the
    // same object.
    void enableChanged(bool on) override {
        eng::EnabledSet<Marked>::of(eng::player()).set(this, on);
    }
};

class PhaseListTest : public probe::ProbeTest {
protected:
    std::vector<std::string> updates() const { return only("update"); }
};

TEST_F(PhaseListTest, ComponentsJoinOnlyThePhasesTheyOverrideWhileEnabled) {
    auto& w = player.world();
    auto o = eng::Object::create("A");
    o->add<Still>();
    auto& t = o->add<Ticker>();
    o->add<Stepper>();
    // Ticker overrides update and lateUpdate and accounts for the first two counts; Stepper alone
    // accounts for the fixed one. Still adds to none of them.
    EXPECT_EQ(w.listedFor(eng::kPhaseUpdate), 1u);
    EXPECT_EQ(w.listedFor(eng::kPhaseLateUpdate), 1u);
    EXPECT_EQ(w.listedFor(eng::kPhaseFixedUpdate), 1u);
    t.setEnabled(false);
    EXPECT_EQ(w.listedFor(eng::kPhaseUpdate), 0u);
    t.setEnabled(true);
    // Switches off the object and not the components, so Ticker and Stepper both drop out while
    // their own enabled flags stay on. That is why reactivating the object is enough to list them
    // again.
    o->setActive(false);
    EXPECT_EQ(w.listedFor(eng::kPhaseUpdate) + w.listedFor(eng::kPhaseFixedUpdate), 0u);
    o->setActive(true);
    EXPECT_EQ(w.listedFor(eng::kPhaseUpdate), 1u);
    // This destroy is deferred: the lists are checked after a frame has run, since that is when
    // the object really goes.
    eng::destroy(o.get());
    player.frame();
    EXPECT_EQ(w.listedFor(eng::kPhaseUpdate) + w.listedFor(eng::kPhaseLateUpdate) +
                  w.listedFor(eng::kPhaseFixedUpdate),
              0u);
}

TEST_F(PhaseListTest, ReenabledComponentKeepsItsCreationPlace) {
    auto a = eng::Object::create("A");
    auto& ta = a->add<Ticker>("a");
    // The returned reference is dropped at once, yet the object lives on in the world, as its
    // "b:update" below shows.
    eng::Object::create("B")->add<Ticker>("b");
    eng::Object::create("C")->add<Ticker>("c");
    player.frame();
    ta.setEnabled(false);
    // Runs a whole pass without a, so its later return is a real rejoin and not a change undone
    // within one frame. Joining at the end of the list would give b, c, a.
    player.frame();
    ta.setEnabled(true);
    log.clear();
    player.frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:update", "b:update", "c:update"}));
}

// A pass sees what existed when it began: an earlier one enabled ahead of the cursor runs,
// one behind it waits, new ones wait for the next frame, disabled ones drop out at once.
TEST_F(PhaseListTest, ChangesDuringAPassFollowTheLoopRules) {
    auto a = eng::Object::create("A");
    auto& ta = a->add<Ticker>("a");
    auto& tb = eng::Object::create("B")->add<Ticker>("b");
    auto& tc = eng::Object::create("C")->add<Ticker>("c");
    auto& td = eng::Object::create("D")->add<Ticker>("d");
    // Lets all four start and run once, so the later passes differ just by the changes made here.
    player.frame();
    tc.setEnabled(false);
    ta.setEnabled(false);
    tb.onUpdate = [&] {
        // Without this the second frame would run the hook again, switching d off and creating
        // another "e", and the last expectation would fail.
        tb.onUpdate = nullptr;
        ta.setEnabled(true);   // behind the cursor: next frame
        tc.setEnabled(true);   // ahead: this pass
        td.setEnabled(false);  // ahead: skipped now
        eng::Object::create("E")->add<Ticker>("e");
    };
    log.clear();
    player.frame();
    // Trace with the cursor on b: a was enabled too late for this pass, c in time, d left before
    // its turn, and e did not exist when the pass began.
    EXPECT_EQ(updates(), (std::vector<std::string>{"b:update", "c:update"}));
    // With d back, the next pass holds all five. The order is again that of creation, although a,
    // c and d were each re-enabled at a different moment.
    td.setEnabled(true);
    log.clear();
    player.frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:update", "b:update", "c:update", "d:update",
                                                   "e:update"}));
}

TEST_F(PhaseListTest, DestroyDuringLateUpdateEndsHooksAtTheFrameEnd) {
    auto a = eng::Object::create("A");
    auto& ta = a->add<Ticker>("a");
    auto b = eng::Object::create("B");
    b->add<Ticker>("b");
    player.frame();
    // Runs in a's lateUpdate, after both updates and before b's turn in the late pass.
    ta.onLate = [&] { eng::destroy(b.get()); };
    log.clear();
    player.frame();
    // There is no "b:late": a destroyed component gets no further phase hooks, even in the pass
    // under way. Its disable and destroy hooks still run, once, before frame() returns.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "a:late", "b:disable",
                                             "b:destroy"}));
    // Keeps the next frame from asking for b's destruction a second time.
    ta.onLate = nullptr;
    log.clear();
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "a:late"}));
}

TEST_F(PhaseListTest, DestroyNowDuringUpdateFreesSafely) {
    auto a = eng::Object::create("A");
    auto& ta = a->add<Ticker>("a");
    auto b = eng::Object::create("B");
    b->add<Ticker>("b");
    eng::Object::create("C")->add<Ticker>("c");
    player.frame();
    ta.onUpdate = [&] {
        ta.onUpdate = nullptr;
        // Frees the very component the pass would visit next, while the loop still stands on a.
        // The pass must skip the gap and still reach c.
        eng::destroyNow(b.get());
    };
    log.clear();
    player.frame();
    EXPECT_EQ(updates(), (std::vector<std::string>{"a:update", "c:update"}));
}

TEST_F(PhaseListTest, ComponentsEnabledBeforeTheFirstUpdateStartInCreationOrder) {
    auto late = eng::Object::create("Late");
    late->setActive(false);
    // Created first but on an inactive object, so it is enabled after "second". Start order has to
    // follow creation and not the order of enabling.
    late->add<Ticker>("first");
    eng::Object::create("Now")->add<Ticker>("second");
    late->setActive(true);
    player.frame();
    EXPECT_EQ(only("start"), (std::vector<std::string>{"first:start", "second:start"}));
}

TEST_F(PhaseListTest, EnabledSetsFollowEnableDisableAndTreeOrder) {
    auto& set = eng::EnabledSet<Marked>::of(player);
    auto a = eng::Object::create("A");
    auto b = eng::Object::create("B");
    auto& ma = a->add<Marked>();
    auto& mb = b->add<Marked>();
    // Joins the object names in the set's tree order, so one short string shows both membership
    // and order.
    auto names = [&] {
        std::string out;
        for (Marked* m : set.ordered()) out += m->object().name();
        return out;
    };
    EXPECT_EQ(names(), "AB");
    a->setParent(b.get());  // now below B: after it in tree order
    EXPECT_EQ(names(), "BA");
    b->setAsLastSibling();
    // Unparenting has to come first: sibling order counts among children of one parent, and below
    // B this object is the only child, so moving it to the front there would change nothing.
    a->setParent(nullptr);
    a->setAsFirstSibling();
    EXPECT_EQ(names(), "AB");
    mb.setEnabled(false);
    EXPECT_EQ(names(), "A");
    // The component is enabled while its object is off, so the flag alone must not bring it into
    // the set. Activating the object afterwards does.
    b->setActive(false);
    mb.setEnabled(true);
    EXPECT_EQ(names(), "A") << "an inactive object's components stay out";
    b->setActive(true);
    EXPECT_EQ(names(), "AB");
    // No frame runs before the next check, so the component must have left the set by the time
    // destroyNow returns.
    eng::destroyNow(a.get());
    EXPECT_EQ(names(), "B");
    (void)ma;
}

// Each case changes one thing and checks the cached world positions below it follow.
TEST_F(PhaseListTest, WorldMatricesFollowEveryChangeAbove) {
    struct Case {
        const char* name;
        std::function<void(eng::Object& root, eng::Object& mid, eng::Object& leaf,
                           eng::Object& other)>
            change;
        eng::Vec3 leafWorld;
    };
    // Each case starts with Root at the origin, Mid at (0, 1, 0) below it and Leaf at (1, 0, 1)
    // below Mid, which puts Leaf at (1, 1, 1) in the world. Other stands apart at (4, 0, 0).
    const std::vector<Case> cases = {
        {"move root",
         [](auto& r, auto&, auto&, auto&) {
             r.transform().setLocalPosition({10, 0, 0});
         },
         {11, 1, 1}},
        {"scale mid",
         [](auto&, auto& m, auto&, auto&) {
             // Scales what lies below Mid but not Mid's own offset: (0, 1, 0) + 2 * (1, 0, 1) =
             // (2, 1, 2).
             m.transform().setLocalScale({2, 2, 2});
         },
         {2, 1, 2}},
        {"rotate mid",
         [](auto&, auto& m, auto&, auto&) {
             // A quarter turn about z takes Leaf's offset (1, 0, 1) to (0, 1, 1); adding Mid's (0,
             // 1, 0) gives (0, 2, 1).
             m.transform().setLocalAngles({0, 0, 90});
         },
         {0, 2, 1}},
        {"reparent keeping world",
         [](auto&, auto&, auto& l, auto& o) { l.setParent(&o, true); },
         {1, 1, 1}},
        {"reparent keeping local",
         [](auto&, auto&, auto& l, auto& o) { l.setParent(&o, false); },
         {5, 0, 1}},
        {"move new parent after reparent",
         [](auto&, auto&, auto& l, auto& o) {
             // Leaf keeps its local (1, 0, 1), so moving Other to (0, 5, 0) afterwards must give
             // (1, 5, 1). This shows that changes to the new parent reach Leaf too.
             l.setParent(&o, false);
             o.transform().setLocalPosition({0, 5, 0});
         },
         {1, 5, 1}},
        {"set leaf world position",
         [](auto&, auto&, auto& l, auto&) {
             // Sets a world position although Mid sits at y = 1, so the local y has to become 2
             // for the world to read 3.
             l.transform().setPosition({3, 3, 3});
         },
         {3, 3, 3}},
    };
    for (auto& c : cases) {
        auto root = eng::Object::create("Root");
        auto mid = eng::Object::create("Mid", root.get());
        auto leaf = eng::Object::create("Leaf", mid.get());
        auto other = eng::Object::create("Other");
        mid->transform().setLocalPosition({0, 1, 0});
        leaf->transform().setLocalPosition({1, 0, 1});
        other->transform().setLocalPosition({4, 0, 0});
        // This read must come before the change: with nothing cached yet, a matrix that failed to
        // refresh could not show up.
        EXPECT_EQ(leaf->transform().position(), (eng::Vec3{1, 1, 1})) << c.name;  // cached now
        c.change(*root, *mid, *leaf, *other);
        eng::Vec3 p = leaf->transform().position();
        // Compared with a tolerance because the rotated case goes through floating-point sines and
        // cosines, which need not give exact zeros.
        EXPECT_NEAR(p.x, c.leafWorld.x, 1e-4f) << c.name;
        EXPECT_NEAR(p.y, c.leafWorld.y, 1e-4f) << c.name;
        EXPECT_NEAR(p.z, c.leafWorld.z, 1e-4f) << c.name;
        // These are the two parentless objects of the case, and Leaf is under one of them
        // whichever way it was moved. Removing both gives the next case a fresh start.
        for (auto* o : {root.get(), other.get()}) eng::destroyNow(o);
    }
}

}  // namespace
