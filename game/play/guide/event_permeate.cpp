/*
 * Catches pointer events and hands them on to a single target object. Click, down and exit pass
 * through targetUnder, which raycasts at the pointer, while up skips that test; all of them end in
 * deliver, which blocks loops. The last click is kept so that PassEventClickEvent can replay it on
 * an object chosen later.
 */
#include "game/play/guide/event_permeate.h"

namespace game {

void EventPermeate::awake() {
    rect_ = eng::Ref<eng::RectTransform>(object().get<eng::RectTransform>());
}

// Looks the rectangle up again whenever the reference is empty, so it also works when called
// before awake.
eng::RectTransform* EventPermeate::rect() {
    if (!rect_.get()) rect_ = eng::Ref<eng::RectTransform>(object().get<eng::RectTransform>());
    return rect_.get();
}

eng::Object* EventPermeate::targetUnder(const eng::PointerEvent& e) const {
    eng::Object* want = target.get();
    if (!want) return nullptr;
    eng::EventSystem* es = eng::EventSystem::current();
    if (!es) return nullptr;
    // The target may lie anywhere in the hit list, not just on top, but the hit must be the target
    // itself: a hit on one of its children does not count.
    for (const eng::RaycastResult& hit : es->raycastAll(e.position))
        if (hit.gameObject.get() == want) return want;
    return nullptr;
}

// A missing target, this catcher itself and a call made during another delivery are all dropped.
// PassEventClickEvent called from a handler that is being served here therefore changes the target
// but sends no click.
template <class H, class Fn>
void EventPermeate::deliver(eng::Object* to, Fn&& fn) {
    if (!to || to == &object() || delivering_) return;
    delivering_ = true;
    eng::execute<H>(to, fn);
    delivering_ = false;
}

void EventPermeate::onPointerClick(eng::PointerEvent& e) {
    lastClick_ = e;
    hasClick_ = true;
    deliver<eng::PointerClickHandler>(targetUnder(e),
                                      [&](eng::PointerClickHandler& h) { h.onPointerClick(e); });
}

void EventPermeate::onPointerDown(eng::PointerEvent& e) {
    deliver<eng::PointerDownHandler>(targetUnder(e),
                                     [&](eng::PointerDownHandler& h) { h.onPointerDown(e); });
}

void EventPermeate::onPointerUp(eng::PointerEvent& e) {
    deliver<eng::PointerUpHandler>(target.get(),
                                   [&](eng::PointerUpHandler& h) { h.onPointerUp(e); });
}

void EventPermeate::onPointerExit(eng::PointerEvent& e) {
    deliver<eng::PointerExitHandler>(targetUnder(e),
                                     [&](eng::PointerExitHandler& h) { h.onPointerExit(e); });
}

void EventPermeate::PassEventClickEvent(eng::Object* obj) {
    target = eng::Ref<eng::Object>(obj);
    if (!obj) return;
    // A copy: the handlers may catch another click here while they run.
    eng::PointerEvent e = lastClick_;
    if (!hasClick_) {
        e = {};
        e.button = eng::InputButton::Left;
        e.eligibleForClick = true;
    }
    // The stored click may already be marked as used by an earlier handler, so the copy starts
    // unused.
    e.used = false;
    deliver<eng::PointerClickHandler>(obj,
                                      [&](eng::PointerClickHandler& h) { h.onPointerClick(e); });
}

}  // namespace game
