// Colliders, event systems and toggles are found through sets kept on enable/disable, so
// queries follow enabling, deactivation and reparenting without a tree search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/colliders.h"
#include "fixture.h"

namespace {

// Joins the names in the order overlapPointAll returns them, so one string comparison checks both
// which colliders are found and how they are sorted. When nothing is hit the string stays empty.
std::string hitNames(eng::Vec2 p) {
    std::string out;
    for (eng::Collider* c : eng::overlapPointAll(p)) out += c->object().name();
    return out;
}

TEST(Registries, CollidersFollowEnableDisableAndReparent) {
    uitest::UiFixture f;
    auto a = eng::Object::create("A");
    auto b = eng::Object::create("B");
    // Both colliders keep their default shape at the origin, so the point (0, 0) lies in both of
    // them.
    auto& ca = a->add<eng::BoxCollider>();
    b->add<eng::CircleCollider>();
    EXPECT_EQ(hitNames({0, 0}), "AB") << "equal depth: tree order";
    a->setParent(b.get());
    EXPECT_EQ(hitNames({0, 0}), "BA") << "a child comes after its parent";
    ca.setEnabled(false);
    EXPECT_EQ(hitNames({0, 0}), "B");
    // Switched back on before B goes inactive, so that the empty answer below comes from the
    // parent alone.
    ca.setEnabled(true);
    b->setActive(false);
    EXPECT_EQ(hitNames({0, 0}), "") << "deactivating the parent takes both out";
    EXPECT_FALSE(eng::raycast2D({-5, 0}, {1, 0}, 10));
    // The collider itself was never touched while B was inactive. Leaving that parent has to put
    // it back in the set with no call on the collider.
    a->setParent(nullptr);
    EXPECT_EQ(hitNames({0, 0}), "A") << "moved out from under the inactive parent";
    // The ray runs from x = -5 to x = 5 and so crosses the origin. B is still inactive, which
    // leaves A's box as the one thing to hit.
    auto hit = eng::raycast2D({-5, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ca);
    b->setActive(true);
    eng::destroyNow(a.get());
    EXPECT_EQ(hitNames({0, 0}), "B");
}

TEST(Registries, DisabledEventSystemHandsOverToTheLastLiveOne) {
    uitest::UiFixture f;  // brings one event system, "EventSystem"
    // Taken before the others are added, because current() moves on to each newly enabled system.
    auto* first = eng::EventSystem::current();
    auto second = eng::Object::create("Second");
    auto third = eng::Object::create("Third");
    auto& es2 = second->add<eng::EventSystem>();
    auto& es3 = third->add<eng::EventSystem>();
    EXPECT_EQ(eng::EventSystem::current(), &es3) << "the newest enabled one is current";
    third->setAsFirstSibling();
    es3.setEnabled(false);
    EXPECT_EQ(eng::EventSystem::current(), &es2) << "last in tree order of the rest";
    // Here the object is deactivated instead of the component, and that must hand over in the same
    // way.
    second->setActive(false);
    EXPECT_EQ(eng::EventSystem::current(), first);
    // With the last live system gone, current() has to give null and not a disabled one.
    first->setEnabled(false);
    EXPECT_EQ(eng::EventSystem::current(), nullptr);
    es3.setEnabled(true);
    EXPECT_EQ(eng::EventSystem::current(), &es3);
}

TEST(Registries, ToggleGroupSeesOnlyLiveMembers) {
    uitest::UiFixture f;
    auto& groupObj = f.box("Group", nullptr, {0, 0, 100, 100});
    auto& group = groupObj.add<eng::ToggleGroup>();
    auto toggle = [&](const char* name, eng::Object* parent) -> eng::Toggle& {
        auto& t = f.box(name, parent, {0, 0, 10, 10}).add<eng::Toggle>();
        // The group is set after the toggle was added, so membership has to follow this field and
        // not just the moment of enabling.
        t.group = eng::Ref<eng::ToggleGroup>(&group);
        return t;
    };
    auto& t1 = toggle("T1", &groupObj);
    // T2 sits one level deeper, so Holder can take it out while T1 and T3 stay.
    auto& holder = f.box("Holder", &groupObj, {0, 0, 50, 50});
    auto& t2 = toggle("T2", &holder);
    auto& t3 = toggle("T3", &groupObj);
    auto names = [&] {
        std::string out;
        for (eng::Toggle* t : group.toggles()) out += t->object().name();
        return out;
    };
    EXPECT_EQ(names(), "T1T2T3");
    t1.setIsOn(true);
    t2.setIsOn(true);
    EXPECT_FALSE(t1.isOn()) << "the group switched the other off";
    holder.setActive(false);
    EXPECT_EQ(names(), "T1T3");
    EXPECT_FALSE(group.anyTogglesOn()) << "the one on sits under an inactive object";
    // T3 moves under the inactive Holder, so activating Holder must bring back T2 and T3 together,
    // in tree order.
    t3.object().setParent(&holder);
    holder.setActive(true);
    EXPECT_EQ(names(), "T1T2T3");
    // T2 was still on from before, so its switching off shows that the returned members exclude
    // each other again.
    t3.setIsOn(true);
    EXPECT_FALSE(t2.isOn());
    t3.setIsOn(false);
    EXPECT_TRUE(t3.isOn()) << "a group that allows no switch-off keeps its last one on";
}

// Lookups of the kinds the frame passes use skip the dynamic cast: they must still find a
// subclass through its base, tell kinds apart, and forget a destroyed component at once.
TEST(Registries, KindLookupsFindBasesSubclassesAndNotTheDestroyed) {
    uitest::UiFixture f;
    eng::Image& img = f.image("Picture", nullptr, {0, 0, 10, 10}, eng::Color::white());
    eng::Object& o = img.object();
    auto& text = o.add<eng::Text>();
    EXPECT_EQ(o.get<eng::Graphic>(), &img) << "the first graphic, in add order";
    EXPECT_EQ(o.get<eng::Image>(), &img);
    EXPECT_EQ(o.get<eng::Text>(), &text);
    EXPECT_EQ(o.getAll<eng::Graphic>(), (std::vector<eng::Graphic*>{&img, &text}));
    EXPECT_EQ(o.get<eng::Canvas>(), nullptr);
    EXPECT_EQ(o.get<eng::Mask>(), nullptr);
    // The object has no canvas of its own, as checked above, so this one is found further up, on
    // the fixture's root.
    EXPECT_EQ(o.getInParent<eng::Canvas>(), f.canvas);
    EXPECT_NE(o.get<eng::RectTransform>(), nullptr);
    // No frame runs between this call and the lookups, so they must already pass over a component
    // that is only marked for destruction.
    eng::destroy(&img);
    EXPECT_EQ(o.get<eng::Graphic>(), &text) << "gone from the call on";
    EXPECT_EQ(o.get<eng::Image>(), nullptr);
    f.player.frame();
    eng::destroy(&text);
    EXPECT_EQ(o.get<eng::Graphic>(), nullptr);
    EXPECT_TRUE(o.getAll<eng::Graphic>().empty());
}

}  // namespace
