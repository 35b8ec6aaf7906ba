#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/extension/ui_extension.h"
#include "game/play/guide/event_permeate.h"
#include "tests/engine/ui/fixture.h"

namespace {

struct Recorder : eng::Component,
                  eng::PointerDownHandler,
                  eng::PointerUpHandler,
                  eng::PointerClickHandler,
                  eng::PointerExitHandler {
    ENG_COMPONENT(Recorder)
public:
    std::vector<std::string> log;
    eng::Vec2 lastClickAt;
    void onPointerDown(eng::PointerEvent&) override { log.push_back("down"); }
    void onPointerUp(eng::PointerEvent&) override { log.push_back("up"); }
    void onPointerClick(eng::PointerEvent& e) override {
        log.push_back("click");
        lastClickAt = e.position;
    }
    void onPointerExit(eng::PointerEvent&) override { log.push_back("exit"); }
};

// A full-screen mask with a catcher over two buttons: the hole's target and another one.
struct MaskFixture : uitest::UiFixture {
    Recorder* target = nullptr;
    Recorder* other = nullptr;
    eng::Object* mask = nullptr;
    game::EventPermeate* permeate = nullptr;

    MaskFixture() : UiFixture(400, 400) {
        target =
            &image("Target", nullptr, {50, 50, 100, 100}, {1, 0, 0, 1}).object().add<Recorder>();
        other =
            &image("Other", nullptr, {250, 250, 100, 100}, {0, 1, 0, 1}).object().add<Recorder>();
        mask = &image("Mask", nullptr, {0, 0, 400, 400}, {0, 0, 0, 0.5f}).object();
        permeate = &mask->add<game::EventPermeate>();
        permeate->target = eng::Ref<eng::Object>(&target->object());
        player.frame();
    }
    void tap(eng::Vec2 at) {
        input.script().tap(at);
        player.runFrames(4);
    }
};

using Log = std::vector<std::string>;

TEST(GuideEventPermeate, OnlyTheTargetUnderThePointerGetsTheTap) {
    struct Case {
        const char* name;
        eng::Vec2 at;
        bool hasTarget, targetActive;
        Log target, other;
    } cases[] = {
        // Touch order: down, up, click, then exit after the release.
        {"on the target", {100, 100}, true, true, {"down", "up", "click", "exit"}, {}},
        // The press ends on the target all the same, so it never stays pressed.
        {"on another button", {300, 300}, true, true, {"up"}, {}},
        {"on bare mask", {200, 30}, true, true, {"up"}, {}},
        {"no target", {100, 100}, false, true, {}, {}},
        {"hidden target", {100, 100}, true, false, {}, {}},
    };
    for (const Case& c : cases) {
        MaskFixture f;
        if (!c.hasTarget) f.permeate->target = nullptr;
        f.target->object().setActive(c.targetActive);
        f.player.frame();
        f.tap(c.at);
        EXPECT_EQ(f.target->log, c.target) << c.name;
        EXPECT_EQ(f.other->log, c.other) << c.name;
        EXPECT_TRUE(f.permeate->hasLastClick()) << c.name;
    }
}

TEST(GuideEventPermeate, PassEventClickEventReplaysTheLastClick) {
    MaskFixture f;
    // Nothing caught yet: the forwarded tap is still a left click.
    f.permeate->PassEventClickEvent(&f.other->object());
    EXPECT_EQ(f.other->log, Log{"click"});
    EXPECT_EQ(f.permeate->target.get(), &f.other->object());

    f.permeate->target = eng::Ref<eng::Object>(&f.target->object());
    f.tap({120, 80});
    f.other->log.clear();
    f.permeate->PassEventClickEvent(&f.other->object());
    // Straight to the object, wherever the tap was.
    EXPECT_EQ(f.other->log, Log{"click"});
    EXPECT_FLOAT_EQ(f.other->lastClickAt.x, 120);
    EXPECT_FLOAT_EQ(f.other->lastClickAt.y, 80);

    f.permeate->PassEventClickEvent(nullptr);
    EXPECT_EQ(f.permeate->target.get(), nullptr);
}

TEST(GuideEventPermeate, CatcherForwardsItsFirstTapToTheButtonBelow) {
    // The tool catcher: a tap on it is judged first, then replayed on the button under it.
    uitest::UiFixture f(400, 400);
    auto& buttonObj = f.image("VideoBtn", nullptr, {100, 100, 100, 100}, {1, 1, 1, 1}).object();
    auto& button = buttonObj.add<eng::Button>();
    int presses = 0;
    button.onClick.addListener([&] { ++presses; });
    auto& catcherObj = f.image("Catcher", nullptr, {100, 100, 100, 100}, {0, 0, 0, 0}).object();
    auto& catcher = catcherObj.add<game::EventPermeate>();
    bool allowed = false;
    gf::UIExtension::AddClick(&catcherObj, [&] {
        if (!allowed) return;
        catcher.PassEventClickEvent(&buttonObj);
        catcher.target = nullptr;
    });
    f.player.frame();
    f.input.script().tap({150, 150});
    f.player.runFrames(4);
    EXPECT_EQ(presses, 0);  // the catcher covers it, and the tool was refused
    allowed = true;
    f.input.script().tap({150, 150});
    f.player.runFrames(4);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(catcher.target.get(), nullptr);
}

TEST(GuideEventPermeate, TargetsLeadingBackStopInsteadOfLooping) {
    MaskFixture f;
    // Its own object, and two catchers pointing at each other.
    f.permeate->target = eng::Ref<eng::Object>(f.mask);
    f.tap({100, 100});
    auto& second = f.image("Mask2", nullptr, {0, 0, 400, 400}, {0, 0, 0, 0}).object();
    auto& p2 = second.add<game::EventPermeate>();
    p2.target = eng::Ref<eng::Object>(f.mask);
    f.permeate->target = eng::Ref<eng::Object>(&second);
    f.player.frame();
    f.tap({100, 100});
    f.permeate->PassEventClickEvent(&second);
    EXPECT_TRUE(f.target->log.empty());
}

}  // namespace
