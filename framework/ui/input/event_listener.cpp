/*
 * Hands engine pointer reports to callback slots and times long presses. Get finds or adds an
 * object's listener, so callers binding on one object share its slots. Drags raise a flag that
 * suppresses clicks. The long-press triggers note the time at pointer down, compare it on each
 * update and let the click handler see whether the long press has fired.
 */
#include "framework/ui/input/event_listener.h"

#include <cmath>

#include "engine/core/player.h"

namespace gf {

EventListener* EventListener::Get(eng::Object* object) {
    if (!object || object->destroyed()) return nullptr;
    return &object->getOrAdd<EventListener>();
}

EventListener* EventListener::Get(eng::Component* component) {
    if (!component || component->destroyed()) return nullptr;
    return Get(&component->object());
}

// Each call overwrites arg, even with the empty default.
DragEventListener* DragEventListener::Get(eng::Object* object, std::any arg) {
    if (!object || object->destroyed()) return nullptr;
    auto& listener = object->getOrAdd<DragEventListener>();
    listener.arg = std::move(arg);
    return &listener;
}

void DragEventListener::BeginDragReport(eng::PointerEvent& e) {
    if (onBeginDrag) onBeginDrag(e);
    isDragging = true;
}

void DragEventListener::DragReport(eng::PointerEvent& e) {
    if (onDrag) onDrag(e);
}

void DragEventListener::EndDragReport(eng::PointerEvent& e) {
    // The flag drops after the callback, so onEndDrag still sees isDragging as true.
    if (onEndDrag) onEndDrag(e);
    isDragging = false;
}

void DragEventListener::DropReport(eng::PointerEvent& e) {
    if (onDrop) onDrop(e);
    isDragging = false;
}

void DragEventListener::onPointerClick(eng::PointerEvent& e) {
    if (!isDragging && onClick) onClick(e);
}

void LongPressEventTrigger::fields(eng::Fields& f) {
    f.field("durationThreshold", durationThreshold);
    f.field("moveDisCancel", moveDisCancel);
}

void LongPressEventTrigger::onPointerDown(eng::PointerEvent&) {
    timePressStarted = eng::time().time;
    isPointerDown = true;
    longPressTriggered = false;
}

void LongPressEventTrigger::onPointerUp(eng::PointerEvent& e) {
    // With the default limit of 10, a delta of (6, 8) has length 10 and does not cancel; (9, 8),
    // about 12, does.
    if (std::hypot(e.delta.x, e.delta.y) > moveDisCancel) isPointerDown = false;
}

void LongPressEventTrigger::onPointerExit(eng::PointerEvent&) {
    isPointerDown = false;
}

void LongPressEventTrigger::OnPointerClick(eng::PointerEvent&) {
    if (!longPressTriggered) isPointerDown = false;
}

void LongPressEventTrigger::update() {
    // Compared in float, so a press held for the threshold exactly does not count yet.
    auto held = static_cast<float>(eng::time().time - timePressStarted);
    if (isPointerDown && !longPressTriggered && held > durationThreshold) {
        // Set before the signal and cleared by the next press, so one press fires once.
        longPressTriggered = true;
        onLongPress.invoke();
    }
}

void LongPressOrClickEventTrigger::OnPointerClick(eng::PointerEvent&) {
    if (longPressTriggered) return;  // the long press had this press
    onClick.invoke();
    isPointerDown = false;
}

}  // namespace gf
