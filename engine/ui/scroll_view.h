// Scroll view: content dragged inside a viewport, with inertia after release and an elastic
// pull back when dragged past its edges.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/controls.h"
#include "engine/ui/events.h"
#include "engine/ui/signal.h"

namespace eng {

// What happens at the edges: Unrestricted lets the content leave the view, Elastic resists a drag
// and springs back, Clamped stops at the edge.
enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
    ENG_COMPONENT(ScrollView)
public:
    // Without a viewport the object's own rect is the view; without content the handlers do
    // nothing.
    Ref<RectTransform> content, viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    // The spring's smoothing time in seconds; smaller values pull back faster.
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    // Multiplies the wheel delta together with a fixed 20, so 1 moves the content 20 units per
    // unit of delta.
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    // Called from lateUpdate, so several moves in one frame give one call; a resized view or
    // content counts too.
    Signal<Vec2> onValueChanged;  // the normalised position, on every content move
    void fields(Fields& f) override;

    Vec2 velocity() const { return velocity_; }
    // In units per second. Without inertia the next undragged lateUpdate drops it, unless the
    // elastic spring is pulling that axis.
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }
    // 0 at the left/bottom, 1 at the right/top.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }

    void onDragCandidate(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onScroll(PointerEvent& e) override;

protected:
    void start() override;
    void lateUpdate() override;

private:
    RectTransform& view();
    void updateBounds();
    Vec2 offsetFor(Vec2 delta) const;
    void setContentPosition(Vec2 p);
    void setNormalized(int axis, float v);
    void updateScrollbars();

    // Both in the view's local space; contentBounds_ is padded to at least the view's size.
    Rect viewBounds_, contentBounds_;
    Vec2 velocity_, pointerStart_, contentStart_, prevPosition_;
    // havePrev_ turns true at the end of the first lateUpdate that has content; the prev values
    // mean nothing before.
    bool dragging_ = false, havePrev_ = false;
    Rect prevViewBounds_, prevContentBounds_;
};

}  // namespace eng
