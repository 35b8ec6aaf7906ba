// The UI event system: pointers (touches, or the mouse) raycast against the canvases' graphics
// and report to handler components on the object hit, or the first one up its hierarchy that
// handles that kind of report.
//
//   class Press : public eng::Component, public eng::PointerClickHandler {
//       void onPointerClick(eng::PointerEvent& e) override { ... }
//   };
//
// Touches: enter comes with the press and exit after every release. Mouse: enter and exit
// follow the hover. A click is a press and release on the same handler; once a drag passes the
// threshold (pixelDragThreshold) the drag handler takes over and the click is dropped.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace eng {

class Graphic;

struct RaycastResult {
    Ref<Object> gameObject;
    Graphic* graphic = nullptr;
    Vec2 screenPosition;
    int depth = 0;
    int sortingLayer = 0, sortingOrder = 0;
    bool isValid() const { return gameObject.get() != nullptr; }
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct BaseEventData {
    bool used = false;
    void use() { used = true; }
    Object* selectedObject() const;
};

struct PointerEvent : BaseEventData {
    int pointerId = -1;  // touch id, or -1 for the left mouse button
    Vec2 position, delta, pressPosition, scrollDelta;
    InputButton button = InputButton::Left;
    Ref<Object> pointerEnter, pointerPress, rawPointerPress, pointerDrag, lastPress;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    std::vector<Ref<Object>> hovered;
    bool eligibleForClick = false, dragging = false, applyDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    Ref<Camera> pressEventCamera, enterEventCamera;
    bool isPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

struct AxisEventData : BaseEventData {
    Vec2 moveVector;
    int moveDir = 0;  // 0 left, 1 up, 2 right, 3 down
};

// Handler kinds.
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEvent&) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEvent&) = 0;
};
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEvent&) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEvent&) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEvent&) = 0;
};
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onDragCandidate(PointerEvent&) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEvent&) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEvent&) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEvent&) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void onDrop(PointerEvent&) = 0;
};
struct ScrollHandler {
    virtual ~ScrollHandler() = default;
    virtual void onScroll(PointerEvent&) = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void onSelect(BaseEventData&) = 0;
};
struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void onDeselect(BaseEventData&) = 0;
};
struct UpdateSelectedHandler {
    virtual ~UpdateSelectedHandler() = default;
    virtual void onUpdateSelected(BaseEventData&) = 0;
};
struct MoveHandler {
    virtual ~MoveHandler() = default;
    virtual void onMove(AxisEventData&) = 0;
};
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void onSubmit(BaseEventData&) = 0;
};

// Calls fn on every active handler H of target; true when there was one.
template <class H, class Fn>
bool execute(Object* target, Fn&& fn) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<H*> handlers;
    for (auto& c : target->components())
        if (auto* h = dynamic_cast<H*>(c.get()))
            if (c->isActiveAndEnabled()) handlers.push_back(h);
    for (H* h : handlers) fn(*h);
    return !handlers.empty();
}
// The first object from target up with an active H handler.
template <class H>
Object* getEventHandler(Object* target) {
    for (Object* o = target; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
    return nullptr;
}
// Runs fn on that first handler object; returns it (or none).
template <class H, class Fn>
Object* executeHierarchy(Object* target, Fn&& fn) {
    Object* o = getEventHandler<H>(target);
    if (o) execute<H>(o, fn);
    return o;
}

// Makes a canvas hittable; a graphic is hit only through the raycaster of its own canvas.
class GraphicRaycaster : public Component {
    ENG_COMPONENT(GraphicRaycaster)
public:
    static constexpr std::uint32_t kKind = kKindRaycaster;
    using KindType = GraphicRaycaster;
    GraphicRaycaster() { addKind(kKind); }
    bool ignoreReversedGraphics = true;
    void fields(Fields& f) override { f.field("ignoreReversedGraphics", ignoreReversedGraphics); }
    // Hits of this raycaster's canvas tree, front to back.
    std::vector<RaycastResult> raycast(Vec2 screen);
};

class EventSystem : public Component {
    ENG_COMPONENT(EventSystem)
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;
    void fields(Fields& f) override;

    // The player's current event system, or none.
    static EventSystem* current();

    Object* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(Object* o);
    bool alreadySelecting() const { return selecting_; }
    // Whether a pointer (any, when -1 and touches are down, else the mouse) is over a UI graphic.
    bool pointerOverUi(int pointerId = -1) const;
    // Every canvas's hits, front to back.
    std::vector<RaycastResult> raycastAll(Vec2 screen) const;
    // One frame of pointer and key processing (the UI system runs it in Phase::Input).
    void process();
    // The live data of a pointer, when it is down or hovering.
    PointerEvent* pointer(int id);

protected:
    void enableChanged(bool on) override;
    void onEnable() override;
    void onDisable() override;

private:
    void processPointer(PointerEvent& d, bool pressed, bool released, bool touch);
    void enterExit(PointerEvent& d, Object* target);
    void processDrag(PointerEvent& d);
    std::map<int, PointerEvent> pointers_;
    Ref<Object> selected_;
    bool selecting_ = false;
};

}  // namespace eng
