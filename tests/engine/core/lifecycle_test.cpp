#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "probe.h"

namespace {

using probe::Probe;
class CoreTest : public probe::ProbeTest {};

TEST_F(CoreTest, LifecycleRunsInFixedOrder) {
    auto o = eng::Object::create("A");
    o->add<Probe>("a");
    player.frame();
    o->setActive(false);
    o->setActive(true);
    eng::destroy(o.get());
    EXPECT_FALSE(o);  // handles read empty from the destroy call on
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:disable",
                                             "a:enable", "a:disable", "a:destroy"}));
}

TEST_F(CoreTest, ComponentOnInactiveObjectWaitsForActivation) {
    auto o = eng::Object::create("A");
    o->setActive(false);
    o->add<Probe>("a");
    player.frame();
    EXPECT_TRUE(log.empty());
    o->setActive(true);
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(CoreTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    auto o = eng::Object::create("A");
    auto& a = o->add<Probe>("a");
    a.onUpdate = [&] {
        if (eng::time().frameCount == 1) eng::Object::create("B")->add<Probe>("b");
    };
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "b:awake", "b:enable",
                                             "a:late"}));
    log.clear();
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST_F(CoreTest, DestroyDuringUpdateStopsLaterUpdates) {
    auto a = eng::Object::create("A");
    auto b = eng::Object::create("B");
    a->add<Probe>("a").onUpdate = [&] { eng::destroy(b.get()); };
    b->add<Probe>("b");
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                                             "a:update", "a:late", "b:disable", "b:destroy"}));
}

TEST_F(CoreTest, WeakHandlesToChildrenAndComponentsDie) {
    auto parent = eng::Object::create("P");
    auto child = eng::Object::create("C", parent.get());
    eng::Ref<Probe> probe(&child->add<Probe>("c"));
    EXPECT_TRUE(probe);
    eng::destroy(parent.get());
    EXPECT_FALSE(child);
    EXPECT_FALSE(probe);
    player.frame();
    EXPECT_FALSE(probe);
    EXPECT_EQ(eng::world().find("C"), nullptr);
}

TEST_F(CoreTest, FindByNamePathAndTag) {
    auto root = eng::Object::create("Root");
    auto panel = eng::Object::create("Panel", root.get());
    auto button = eng::Object::create("Button", panel.get());
    button->setTag("GFUICanvas");
    EXPECT_EQ(eng::world().find("Button"), button.get());
    EXPECT_EQ(eng::world().find("Root/Panel/Button"), button.get());
    EXPECT_EQ(root->find("Panel/Button"), button.get());
    EXPECT_EQ(eng::world().findWithTag("GFUICanvas"), button.get());
    panel->setActive(false);
    EXPECT_EQ(eng::world().find("Button"), nullptr);  // only active objects are found
    EXPECT_EQ(root->find("Panel/Button"), button.get());
}

TEST_F(CoreTest, SetParentKeepsWorldPose) {
    auto a = eng::Object::create("A");
    a->transform().setLocalPosition({10, 0, 0});
    a->transform().setLocalScale({2, 2, 1});
    auto b = eng::Object::create("B");
    b->transform().setLocalPosition({12, 4, 0});
    b->setParent(a.get(), true);
    EXPECT_NEAR(b->transform().localPosition().x, 1, 1e-5);
    EXPECT_NEAR(b->transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(b->transform().position().x, 12, 1e-5);
    b->setParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, 1, 1e-5);
}

TEST_F(CoreTest, SingleSceneLoadKeepsPersistentObjects) {
    auto keep = eng::Object::create("Keep");
    keep->keepAcrossLoads();
    auto gone = eng::Object::create("Gone");
    gone->add<Probe>("g");
    auto& old = eng::world().activeScene();
    auto& next = eng::world().createScene("Next");
    eng::world().setActiveScene(next);
    eng::world().unloadScene(old);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_EQ(log.back(), "g:destroy");
}

class Answer : public eng::Component {
    ENG_COMPONENT(Answer)
public:
    Answer() {
        onMessage("onAnswer", [this](const std::string& s) { got.push_back(s); });
    }
    std::vector<std::string> got;
};

TEST_F(CoreTest, MessagesFromOtherThreadsArriveInOrderOnMainThread) {
    auto root = eng::Object::create("QEVSDKManager");
    auto& answer = root->add<Answer>();
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) player.messages().post("QEVSDKManager", "onAnswer", std::to_string(i));
    });
    worker.join();
    EXPECT_TRUE(answer.got.empty());  // never inside the sending call
    player.frame();
    ASSERT_EQ(answer.got.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(answer.got[static_cast<std::size_t>(i)], std::to_string(i));
}

}  // namespace

namespace {

TEST_F(CoreTest, DeactivatedDuringUpdateSkipsLaterHooksOfThatFrame) {
    auto a = eng::Object::create("A");
    auto b = eng::Object::create("B");
    a->add<Probe>("a").onUpdate = [&] { b->setActive(false); };
    b->add<Probe>("b");
    player.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                                             "a:update", "b:disable", "a:late"}));
}

}  // namespace
