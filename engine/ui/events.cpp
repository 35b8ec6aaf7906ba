/*
 * Turns each frame's touches or mouse state into handler calls. process keeps one PointerEvent per
 * pointer id in pointers_, because clicks, drags and hover compare this frame with earlier ones,
 * and processPointer raycasts and works out press, release, hover and drag from it. The front hit
 * alone picks the target; handlers are then searched for up its hierarchy. Selection is a single
 * object shared by all pointers, and it receives the per-frame update and the Return key.
 */
#include "engine/ui/events.h"

#include <algorithm>

#include "engine/core/enabled_set.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace eng {

Object* BaseEventData::selectedObject() const {
    EventSystem* es = EventSystem::current();
    return es ? es->currentSelectedGameObject() : nullptr;
}

std::vector<RaycastResult> GraphicRaycaster::raycast(Vec2 screen) {
    std::vector<RaycastResult> out;
    auto* canvas = object().get<Canvas>();
    for (auto& h : UiSystem::of(player()).raycast(screen))
        if (h.graphic->canvas() == canvas)
            out.push_back({Ref<Object>(&h.graphic->object()), h.graphic, screen, h.order,
                           h.key.layer, h.key.order});
    return out;
}

void EventSystem::fields(Fields& f) {
    f.field("pixelDragThreshold", pixelDragThreshold);
    f.field("sendNavigationEvents", sendNavigationEvents);
}

EventSystem* EventSystem::current() {
    // Null without a current player, without a UiSystem, or while no event system is set.
    if (!Player::hasCurrent()) return nullptr;
    auto* ui = player().get<UiSystem>();
    return ui ? ui->eventSystem() : nullptr;
}

void EventSystem::enableChanged(bool on) {
    EnabledSet<EventSystem>::of(player()).set(this, on);
}

void EventSystem::onEnable() {
    // The one enabled last becomes current, even when another is already live.
    UiSystem::of(player()).setEventSystem(this);
}

void EventSystem::onDisable() {
    auto& ui = UiSystem::of(player());
    // Another system is current, so there is nothing to hand over.
    if (ui.eventSystem() && ui.eventSystem() != this) return;
    ui.setEventSystem(nullptr);
    // The last live one in tree order takes over.
    for (EventSystem* other : EnabledSet<EventSystem>::of(player()).ordered())
        if (other != this && other->isActiveAndEnabled()) ui.setEventSystem(other);
}

void EventSystem::setSelectedGameObject(Object* o) {
    // Calls made from onSelect or onDeselect are ignored, so a handler cannot nest one selection
    // change inside another.
    if (selecting_) return;
    if (o == selected_.get()) return;
    selecting_ = true;
    BaseEventData data;
    // selected_ still names the old object during onDeselect and already names the new one during
    // onSelect.
    execute<DeselectHandler>(selected_.get(), [&](DeselectHandler& h) { h.onDeselect(data); });
    selected_ = Ref<Object>(o);
    execute<SelectHandler>(o, [&](SelectHandler& h) { h.onSelect(data); });
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screen) const {
    std::vector<RaycastResult> out;
    for (auto& h : UiSystem::of(player()).raycast(screen))
        out.push_back({Ref<Object>(&h.graphic->object()), h.graphic, screen, h.order, h.key.layer,
                       h.key.order});
    return out;
}

bool EventSystem::pointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) return it->second.pointerCurrentRaycast.isValid();
    // An unknown id is over nothing. Only -1 goes on to the scan, which answers for any finger
    // when there is no mouse record.
    if (pointerId != -1) return false;
    for (auto& [id, d] : pointers_)
        if (d.pointerCurrentRaycast.isValid()) return true;
    return false;
}

PointerEvent* EventSystem::pointer(int id) {
    // Map entries do not move, so the returned pointer holds until process erases this id.
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Moves the hover to target and notifies only the objects that differ. Going from Panel/A to
// Panel/B exits A and enters B, while Panel hears nothing. d.hovered lists the objects that were
// entered and have yet to be exited.
void EventSystem::enterExit(PointerEvent& d, Object* target) {
    auto exitAll = [&] {
        for (auto it = d.hovered.rbegin(); it != d.hovered.rend(); ++it)
            execute<PointerExitHandler>(it->get(),
                                        [&](PointerExitHandler& h) { h.onPointerExit(d); });
        d.hovered.clear();
    };
    // This also covers an entered object that no longer exists: its surviving ancestors are still
    // in hovered and get their exit before the new enter.
    if (!target || !d.pointerEnter.get()) {
        exitAll();
        d.pointerEnter.reset();
        if (!target) return;
    }
    if (d.pointerEnter.get() == target) return;
    // Exit up to the common ancestor, enter down from it.
    Object* common = nullptr;
    // Finds the nearest shared ancestor. With none, common stays null and both walks run up to the
    // root.
    for (Object* a = d.pointerEnter.get(); a && !common; a = a->parent())
        for (Object* b = target; b; b = b->parent())
            if (a == b) {
                common = a;
                break;
            }
    for (Object* o = d.pointerEnter.get(); o && o != common; o = o->parent()) {
        execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(d); });
        std::erase_if(d.hovered, [&](const Ref<Object>& r) { return r.get() == o || !r.get(); });
    }
    d.pointerEnter = Ref<Object>(target);
    // The chain is gathered before any handler runs, so a handler that changes parents does not
    // alter who is entered.
    std::vector<Object*> chain;
    for (Object* o = target; o && o != common; o = o->parent()) chain.push_back(o);
    for (Object* o : chain) {
        execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(d); });
        d.hovered.push_back(Ref<Object>(o));
    }
}

void EventSystem::processDrag(PointerEvent& d) {
    Object* drag = d.pointerDrag.get();
    // A pointer that rests sends no onDrag, even in the middle of a drag.
    if (!drag || !d.isPointerMoving()) return;
    if (!d.dragging) {
        Vec2 moved = d.position - d.pressPosition;
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths: with a threshold of 10, a move of (6, 8) gives 100 against 100
        // and starts the drag.
        if (!d.applyDragThreshold || Vec2::dot(moved, moved) >= t * t) {
            execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // A press held by another object, such as a button inside a draggable panel, ends here: it
    // gets its up early and can no longer click. When the same object handles press and drag, the
    // press is kept.
    if (d.pointerPress.get() != drag) {
        execute<PointerUpHandler>(d.pointerPress.get(),
                                  [&](PointerUpHandler& h) { h.onPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    execute<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(d); });
}

// Hit testing comes first, then the press, then either the release or hover and drag. Press and
// release may both be set in one call, as for a quick mouse click, and then both blocks run.
void EventSystem::processPointer(PointerEvent& d, bool pressed, bool released, bool touch) {
    auto hits = raycastAll(d.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Object* over = d.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        d.applyDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Pressing anywhere outside the selected object clears the selection; pressing on it or a
        // child without its own select handler keeps it.
        if (getEventHandler<SelectHandler>(over) != selected_.get()) setSelectedGameObject(nullptr);
        if (touch) enterExit(d, over);
        Object* press = executeHierarchy<PointerDownHandler>(
            over, [&](PointerDownHandler& h) { h.onPointerDown(d); });
        // Without a down handler the click handler stands in as the pressed object, so the release
        // has something to match.
        if (!press) press = getEventHandler<PointerClickHandler>(over);
        double now = player().realtime();
        // Counts repeated presses on one object: each within 0.3 seconds of the one before adds 1,
        // and any other press starts again at 1.
        d.clickCount =
            press && press == d.lastPress.get() && now - d.clickTime < 0.3 ? d.clickCount + 1 : 1;
        d.clickTime = now;
        d.pointerPress = Ref<Object>(press);
        d.lastPress = Ref<Object>(press);
        d.rawPointerPress = Ref<Object>(over);
        // Fixed at the press and kept until release, so a drag goes on after the pointer leaves
        // the object.
        d.pointerDrag = Ref<Object>(getEventHandler<DragHandler>(over));
        execute<InitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](InitializePotentialDragHandler& h) { h.onDragCandidate(d); });
    }
    if (released) {
        // Up goes to the pressed object wherever the pointer is now; the click also needs the
        // release to resolve to that same object.
        execute<PointerUpHandler>(d.pointerPress.get(),
                                  [&](PointerUpHandler& h) { h.onPointerUp(d); });
        Object* click = getEventHandler<PointerClickHandler>(over);
        if (d.pointerPress.get() && d.pointerPress.get() == click && d.eligibleForClick)
            execute<PointerClickHandler>(click,
                                         [&](PointerClickHandler& h) { h.onPointerClick(d); });
        else if (d.pointerDrag.get() && d.dragging)
            executeHierarchy<DropHandler>(over, [&](DropHandler& h) { h.onDrop(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
        // Runs after the drop, so onDrop still sees pointerDrag and dragging set.
        if (d.pointerDrag.get() && d.dragging)
            execute<EndDragHandler>(d.pointerDrag.get(),
                                    [&](EndDragHandler& h) { h.onEndDrag(d); });
        d.dragging = false;
        d.pointerDrag.reset();
        // A lifted finger hovers over nothing, so everything it entered is exited.
        if (touch) enterExit(d, nullptr);
        return;
    }
    // Touches skip this: their hover stays where the press put it until release.
    if (!touch) enterExit(d, over);
    processDrag(d);
}

void EventSystem::process() {
    Input* in = input();
    if (!in) return;
    bool touchMode = in->phoneMode || in->touchCount() > 0;
    if (touchMode) {
        for (const Touch& t : in->touches()) {
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            auto [it, fresh] = pointers_.try_emplace(t.fingerId);
            PointerEvent& d = it->second;
            d.pointerId = t.fingerId;
            // A new touch has no earlier position to measure from, so its first delta is zero.
            d.delta = fresh || pressed ? Vec2{} : t.position - d.position;
            d.position = t.position;
            processPointer(d, pressed, released, true);
            // Makes pointerOverUi false for this finger once it is lifted.
            if (released) d.pointerCurrentRaycast = {};
        }
        // Fingers that are gone keep no data.
        std::erase_if(pointers_, [&](auto& p) {
            if (p.first < 0) return true;
            for (auto& t : in->touches())
                if (t.fingerId == p.first) return false;
            return true;
        });
    } else {
        PointerEvent& d = pointers_[-1];
        Vec2 pos = in->mousePosition().xy();
        d.delta = pos - d.position;
        d.position = pos;
        processPointer(d, in->getMouseButtonDown(0), in->getMouseButtonUp(0), false);
    }
    Vec2 wheel = in->mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        // The wheel uses a temporary event, leaving the stored pointer data alone.
        PointerEvent d;
        d.position = in->mousePosition().xy();
        d.scrollDelta = wheel;
        auto hits = raycastAll(d.position);
        if (!hits.empty())
            executeHierarchy<ScrollHandler>(hits.front().gameObject.get(),
                                            [&](ScrollHandler& h) { h.onScroll(d); });
    }
    // Read after the pointers are handled, so an object selected this frame already gets its
    // update and Return.
    if (Object* sel = selected_.get()) {
        BaseEventData data;
        execute<UpdateSelectedHandler>(sel,
                                       [&](UpdateSelectedHandler& h) { h.onUpdateSelected(data); });
        // The same data went through onUpdateSelected, so a handler there can call use() to keep
        // Return from submitting.
        if (sendNavigationEvents && in->getKeyDown(key::Return) && !data.used)
            execute<SubmitHandler>(sel, [&](SubmitHandler& h) { h.onSubmit(data); });
    }
}

}  // namespace eng
