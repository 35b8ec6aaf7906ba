// Pointer listeners: slots, drags that swallow clicks, and the long-press timing and movement
// thresholds, on real presses where the engine delivers them and on reports made by the test.
#include "../ui_fixture.h"
#include "framework/ui/input/event_listener.h"
#include "framework/ui/input/register.h"

namespace gf::test {
namespace {

class Listeners : public UITest {
protected:
    Listeners() { RegisterUIInputComponents(player->components()); }
    // A 200 x 200 image at the canvas centre (the screen's centre).
    eng::Object& Target(const std::string& name) {
        auto o = eng::Object::create(name, canvas.get());
        o->add<eng::RectTransform>().setSizeDelta({200, 200});
        o->add<eng::Image>();
        return *o;
    }
    eng::Vec2 Centre() const { return {270, 480}; }
};

TEST_F(Listeners, GetKeepsOneListenerAndEmptySlotsDoNothing) {
    auto& o = Target("A");
    auto* first = EventListener::Get(&o);
    EXPECT_EQ(EventListener::Get(&o), first);
    EXPECT_EQ(EventListener::Get(o.get<eng::Image>()), first);
    eng::PointerEvent e;
    first->onPointerClick(e);  // no slot: nothing
    auto* drag = DragEventListener::Get(&o, std::any(1));
    EXPECT_EQ(DragEventListener::Get(&o, std::any(2)), drag);
    EXPECT_EQ(std::any_cast<int>(drag->arg), 2);
}

TEST_F(Listeners, RealPressesReachTheSlotsInOrder) {
    auto& o = Target("A");
    std::vector<std::string> log;
    auto* l = EventListener::Get(&o);
    l->onDown = [&](eng::PointerEvent&) { log.push_back("down"); };
    l->onUp = [&](eng::PointerEvent&) { log.push_back("up"); };
    l->onClick = [&](eng::PointerEvent&) { log.push_back("click"); };
    l->onEnter = [&](eng::PointerEvent&) { log.push_back("enter"); };
    l->onExit = [&](eng::PointerEvent&) { log.push_back("exit"); };
    Frames(2);
    eng::input()->script().tap(Centre());
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(Listeners, ADragSwallowsClicksUntilItEnds) {
    auto& o = Target("Card");
    auto* d = DragEventListener::Get(&o);
    std::vector<std::string> log;
    d->onBeginDrag = [&](eng::PointerEvent&) { log.push_back("begin"); };
    d->onEndDrag = [&](eng::PointerEvent&) { log.push_back("end"); };
    d->onClick = [&](eng::PointerEvent&) { log.push_back("click"); };
    eng::PointerEvent e;
    d->BeginDragReport(e);
    d->onPointerClick(e);
    d->EndDragReport(e);
    d->onPointerClick(e);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end", "click"}));
    log.clear();
    // A real drag past the threshold: no click.
    Frames(2);
    auto c = Centre();
    eng::input()->script().drag({c, {c.x + 30, c.y}, {c.x + 60, c.y}});
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(Listeners, LongPressFiresOnceJustPastTheThresholdOnGameTime) {
    auto& trigger = Target("Hold").add<LongPressEventTrigger>();
    int fired = 0;
    trigger.onLongPress.addListener([&] { ++fired; });
    Frames(1);
    // The default is 0.7 s, 42 frames; the frame step is a float a hair above 1/60, so the
    // threshold is set to 42 steps to hold the press for the threshold exactly.
    EXPECT_FLOAT_EQ(trigger.durationThreshold, 0.7f);
    trigger.durationThreshold = static_cast<float>(42.0 * player->time().deltaTime);
    eng::PointerEvent e;
    trigger.onPointerDown(e);
    Frames(42);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
    Frames(60);
    EXPECT_EQ(fired, 1);

    player->time().timeScale = 0;  // paused: game time stands
    trigger.onPointerDown(e);
    Frames(120);
    EXPECT_EQ(fired, 1);
    player->time().timeScale = 1;
}

TEST_F(Listeners, ReleaseMovementAboveTheLimitAndExitsCancelThePress) {
    auto& trigger = Target("Hold").add<LongPressEventTrigger>();
    struct Case {
        float delta;
        bool pending;
    };
    for (Case c : {Case{12, false}, Case{10, true}}) {
        eng::PointerEvent e;
        trigger.onPointerDown(e);
        e.delta = {c.delta, 0};
        trigger.onPointerUp(e);
        EXPECT_EQ(trigger.isPointerDown, c.pending) << c.delta;
    }
    eng::PointerEvent e;
    trigger.onPointerExit(e);
    EXPECT_FALSE(trigger.isPointerDown);
    // A short tap's click ends the press too (a mouse released over the object sends no exit).
    trigger.onPointerDown(e);
    trigger.onPointerClick(e);
    EXPECT_FALSE(trigger.isPointerDown);
}

TEST_F(Listeners, LongPressOrClickGivesOneOfTheTwo) {
    auto& trigger = Target("Card").add<LongPressOrClickEventTrigger>();
    int longs = 0, clicks = 0;
    trigger.onLongPress.addListener([&] { ++longs; });
    trigger.onClick.addListener([&] { ++clicks; });
    Frames(2);
    eng::input()->script().tap(Centre());  // a short tap
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longs, 0);
    eng::input()->script().tap(Centre(), 60);  // one second held
    Frames(64);
    EXPECT_EQ(longs, 1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace gf::test
