/*
 * Turns the engine's per-frame input into gesture callbacks. One source is read per frame: the
 * touch list on Android and iOS, the left mouse button and wheel elsewhere; the key reports follow
 * in either case. Both pointer paths record where the press began and compare it with the release
 * point to tell a click from a drag. Listeners run synchronously inside the frame step, from a
 * copy of their list, so they may add or remove callbacks while being called.
 */
#include "framework/ui/input/input_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"

namespace gf {
namespace {

eng::Ref<InputManager>& instance() {
    static eng::Ref<InputManager> i;
    return i;
}

float Distance(float ax, float ay, float bx, float by) {
    return std::hypot(ax - bx, ay - by);
}

bool IsPhone() {
    const auto& platform = eng::app().identity().platform;
    return platform == "Android" || platform == "iOS";
}

}  // namespace

InputManager& InputManager::Instance() {
    auto& i = instance();
    // An empty reference leads to a lookup by name first, so an object already placed in the world
    // is adopted and a second one is not made.
    if (!i) {
        eng::Object* object = eng::world().find("InputManager");
        eng::Ref<eng::Object> made;
        if (!object) {
            made = eng::Object::create("InputManager");
            object = made.get();
        }
        auto& manager = object->getOrAdd<InputManager>();
        // Only a root object is marked to survive loads; one placed under a parent is left to that
        // parent's lifetime.
        if (!object->parent()) object->keepAcrossLoads();
        i = eng::Ref<InputManager>(&manager);
    }
    return *i;
}

void InputManager::Shutdown() {
    // These five lists share one signature and so fit in one loop. Pointer state and held keys are
    // left as they are.
    for (auto* l : {&touchBegin_, &touchMove_, &touchHold_, &touchEnd_, &click_}) l->Clear();
    debug_.Clear();
    mulBegin_.Clear();
    mulMove_.Clear();
    mulHold_.Clear();
    mulEnd_.Clear();
    scale_.Clear();
    keyDown_.Clear();
    keyUp_.Clear();
    keyHold_.Clear();
}

void InputManager::update() {
    eng::Input* in = eng::input();
    if (!in) return;
    IsPhone() ? TouchStep() : MouseStep();
    // The key reports of the frame, one by one, as they arrived.
    for (auto [code, down] : in->keyEvents()) OnKeyEvent(code, down);
}

void InputManager::TouchStep() {
    const auto& touches = eng::input()->touches();
    const auto n = touches.size();
    // Remembers the previous frame before the flag is overwritten; the last branch needs it to
    // notice that the fingers have gone.
    bool hadTouches = touched_;
    touched_ = n > 0;
    if (n == 1) {
        // A single finger also counts as 1, so the first empty frame after it fires the
        // multi-touch end callbacks too.
        mulTouchLen_ = 1;
        const auto& t = touches[0];
        mouseX_ = t.position.x;
        mouseY_ = t.position.y;
        switch (t.phase) {
            case eng::TouchPhase::Began:
                pressPosition = {t.position.x, t.position.y, 0};
                touchBegin_.Fire(mouseX_, mouseY_);
                break;
            case eng::TouchPhase::Ended:
                touchEnd_.Fire(mouseX_, mouseY_);
                // With MoveStep 50, a press at (100, 100) released at (130, 140) has moved exactly
                // 50 and is no click. On touch the end callbacks come before the click; MouseStep
                // has them the other way round.
                if (Distance(pressPosition.x, pressPosition.y, mouseX_, mouseY_) < MoveStep)
                    click_.Fire(mouseX_, mouseY_);
                break;
            case eng::TouchPhase::Moved:
                touchMove_.Fire(mouseX_, mouseY_);
                break;
            case eng::TouchPhase::Stationary:
                touchHold_.Fire(mouseX_, mouseY_);
                break;
            case eng::TouchPhase::Canceled:
                break;
        }
    } else if (n > 1) {
        mulTouchLen_ = 0;
        // The old list is kept for this call because the pinch below compares finger distances
        // between the two frames.
        auto previous = std::move(mulTouchList);
        // A fresh list every frame: listeners may keep the one they got.
        mulTouchList = std::make_shared<std::vector<MulTouchData>>();
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            const auto& t = touches[i];
            // Lifted fingers are skipped but the index still advances, so ids can have gaps: if
            // touch 0 ended, the list starts with id 1.
            if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) continue;
            ++mulTouchLen_;
            mulTouchList->push_back({static_cast<int>(i), t.position.x, t.position.y});
            if (t.phase == eng::TouchPhase::Moved) moved = true;
        }
        if (mulTouchLen_ <= 1) return;
        if (!moved) {
            mulHold_.Fire(mulTouchLen_, mulTouchList);
            return;
        }
        mulMove_.Fire(mulTouchLen_, mulTouchList);
        // Two entries on both sides are needed, as span reads elements 0 and 1. Without scale
        // listeners scaleDelta keeps its former value.
        if (previous && previous->size() >= 2 && !scale_.Empty()) {
            auto span = [](const std::vector<MulTouchData>& l) {
                return Distance(l[0].x, l[0].y, l[1].x, l[1].y);
            };
            // Fingers going from 200 to 250 apart give +1; closing by the same distance gives -1.
            scaleDelta = (span(*mulTouchList) - span(*previous)) / 50;
            if (scaleDelta != 0) scale_.Fire(scaleDelta);
        }
    } else if (mulTouchLen_ > 0 || hadTouches) {
        // Also when every finger lifted in the same frame, which left the count at 0.
        mulTouchLen_ = 0;
        mulEnd_.Fire();
    }
}

void InputManager::MouseStep() {
    eng::Input& in = *eng::input();
    eng::Vec3 p = in.mousePosition();
    // The chain lets a frame report one button state only, with press tested before release and
    // release before hold.
    if (in.getMouseButtonDown(0)) {
        mouseX_ = lastX = p.x;
        mouseY_ = lastY = p.y;
        pressPosition = p;
        touchBegin_.Fire(mouseX_, mouseY_);
    } else if (in.getMouseButtonUp(0)) {
        mouseX_ = p.x;
        mouseY_ = p.y;
        if (Distance(pressPosition.x, pressPosition.y, mouseX_, mouseY_) < MoveStep)
            click_.Fire(mouseX_, mouseY_);
        lastX = mouseX_;
        lastY = mouseY_;
        touchEnd_.Fire(mouseX_, mouseY_);
    } else if (in.getMouseButton(0)) {
        // The old position must be saved before it is overwritten, since the comparison below
        // picks move or hold from it.
        lastX = mouseX_;
        lastY = mouseY_;
        mouseX_ = p.x;
        mouseY_ = p.y;
        if (mouseX_ != lastX || mouseY_ != lastY)
            touchMove_.Fire(mouseX_, mouseY_);
        else
            touchHold_.Fire(mouseX_, mouseY_);
    }
    // Outside the button chain, so the wheel can scale in the same frame as a drag.
    float wheel = in.mouseScrollDelta().y;
    if (wheel != 0) {
        scaleDelta = wheel;
        scale_.Fire(wheel);
    }
}

void InputManager::OnKeyEvent(int code, bool down) {
    if (!heldKeys) heldKeys = std::make_unique<std::vector<int>>();
    // Code 0 changes no key state, yet still reaches the hold callbacks below.
    if (code != 0) {
        lastKey = code;
        auto at = std::find(heldKeys->begin(), heldKeys->end(), code);
        if (down) {
            // A repeated down report for a held key is not added again, so key down fires once per
            // press while hold fires on each report.
            if (at == heldKeys->end()) {
                heldKeys->push_back(code);
                keyDown_.Fire(code);
            }
        } else {
            keyUp_.Fire(code);
            // Searched again because a key-up listener may call OnKeyEvent itself and change the
            // vector, leaving the earlier iterator invalid.
            at = std::find(heldKeys->begin(), heldKeys->end(), code);
            if (at != heldKeys->end()) heldKeys->erase(at);
        }
    }
    if (!heldKeys->empty()) keyHold_.Fire(*heldKeys);
}

ClickIsOverUI& ClickIsOverUI::Instance() {
    static ClickIsOverUI i;
    return i;
}

bool ClickIsOverUI::IsPointerOverUIObject(eng::Canvas* canvas, eng::Vec2 position) const {
    if (!canvas) return false;
    auto* raycaster = canvas->object().get<eng::GraphicRaycaster>();
    return raycaster && !raycaster->raycast(position).empty();
}

bool ClickIsOverUI::IsPointerOverUIObject(eng::Vec2 position) const {
    auto* events = eng::EventSystem::current();
    return !events || !events->raycastAll(position).empty();
}

}  // namespace gf
