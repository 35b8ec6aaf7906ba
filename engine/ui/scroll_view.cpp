/*
 * Scrolls a content rect inside a view rect: drags, wheel steps, scrollbar values and leftover
 * velocity each become a new anchored position, written through setContentPosition. updateBounds
 * measures both rects in the view's local space, and offsetFor tells from them how far a move
 * would uncover the view, so the bounds must be fresh before it is asked. lateUpdate runs glide
 * and spring, then compares with the previous frame to refresh the scrollbars and call the
 * listeners.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

namespace {
// Resistance past an edge: the result keeps the sign of over and stays below viewSize in length.
// With viewSize 100, over 20 gives about 9.9 and over 100 about 35.5.
float rubber(float over, float viewSize) {
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

// Critically damped spring towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or crossed the target: the value lands on it and the velocity
    // becomes 0, so the spring doesn't swing past. Needs dt above 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

float& at(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float at(const Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
}  // namespace

void ScrollView::fields(Fields& f) {
    f.field("content", content);
    f.field("viewport", viewport);
    f.field("horizontal", horizontal);
    f.field("vertical", vertical);
    f.field("movementType", movementType);
    f.field("elasticity", elasticity);
    f.field("inertia", inertia);
    f.field("decelerationRate", decelerationRate);
    f.field("scrollSensitivity", scrollSensitivity);
    f.field("horizontalScrollbar", horizontalScrollbar);
    f.field("verticalScrollbar", verticalScrollbar);
}

RectTransform& ScrollView::view() {
    if (RectTransform* v = viewport.get()) return *v;
    return object().getOrAdd<RectTransform>();
}

// The content is measured as the upright box around its four corners in the view's space, so
// scaled or turned content still compares with the view.
void ScrollView::updateBounds() {
    RectTransform& v = view();
    viewBounds_ = v.rect();
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = viewBounds_;
        return;
    }
    Vec3 corners[4];
    c->worldCorners(corners);
    Mat4 toView = v.transform().worldToLocal();
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (auto& w : corners) {
        Vec2 p = toView.point(w).xy();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view scrolls as if it were as large, placed by its pivot.
    Vec2 size = mx - mn, piv = c->pivot();
    // A view 100 high and content 60 high with pivot y 1 leave an excess of 40: the box grows by
    // 40 at the bottom and 0 at the top, so resting at the top counts as in place.
    for (int a = 0; a < 2; ++a) {
        float excess = at(viewBounds_.size(), a) - at(size, a);
        if (excess > 0) {
            at(mn, a) -= excess * at(piv, a);
            at(mx, a) += excess * (1 - at(piv, a));
        }
    }
    contentBounds_ = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// The correction that makes the content cover the view again after a move by delta; zero on a
// locked axis. With the view at 0 to 100, content at 0 to 300 and delta 20, the content's min
// lands at 20 and the result is -20.
Vec2 ScrollView::offsetFor(Vec2 delta) const {
    Vec2 off;
    if (movementType == MovementType::Unrestricted) return off;
    Vec2 mn = contentBounds_.min() + delta, mx = contentBounds_.max() + delta;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        float vmin = at(viewBounds_.min(), a), vmax = at(viewBounds_.max(), a);
        if (at(mn, a) > vmin)
            at(off, a) = vmin - at(mn, a);
        else if (at(mx, a) < vmax)
            at(off, a) = vmax - at(mx, a);
    }
    return off;
}

// Locked axes keep their current value whatever the caller asks, and a real move measures the
// bounds again.
void ScrollView::setContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->setAnchoredPosition(p);
    updateBounds();
}

void ScrollView::onDragCandidate(PointerEvent& e) {
    if (e.button == InputButton::Left) velocity_ = {};
}

void ScrollView::onBeginDrag(PointerEvent& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content.get()) return;
    updateBounds();
    // A pointer ray that misses the view's plane leaves dragging_ as it was, so no new drag
    // starts.
    if (!view().screenPointToLocal(e.position, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollView::onDrag(PointerEvent& e) {
    if (!dragging_ || e.button != InputButton::Left || !content.get()) return;
    Vec2 local;
    if (!view().screenPointToLocal(e.position, local)) return;
    updateBounds();
    // Counted from the start of the drag, not from the last event, so the resistance below doesn't
    // pile up and the content meets the pointer again on its way back.
    Vec2 pos = contentStart_ + (local - pointerStart_);
    Vec2 off = offsetFor(pos - content->anchoredPosition());
    // Puts the content exactly at the edge; the elastic type then lets it out again by the damped
    // distance, about 9.9 for a pull of 20 past a 100 wide view.
    pos += off;
    if (movementType == MovementType::Elastic) {
        if (off.x != 0) pos.x -= rubber(off.x, viewBounds_.width);
        if (off.y != 0) pos.y -= rubber(off.y, viewBounds_.height);
    }
    setContentPosition(pos);
}

void ScrollView::onEndDrag(PointerEvent& e) {
    if (e.button == InputButton::Left) dragging_ = false;
}

void ScrollView::onScroll(PointerEvent& e) {
    if (!isActiveAndEnabled() || !content.get()) return;
    updateBounds();
    Vec2 d = e.scrollDelta;
    d.y = -d.y;  // wheel up moves the content down (towards its top)
    if (vertical && !horizontal) {
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    Vec2 pos = content->anchoredPosition() + d * scrollSensitivity * 20;
    // An elastic view may be wheeled past its edge here; lateUpdate springs it back.
    if (movementType == MovementType::Clamped) pos += offsetFor(pos - content->anchoredPosition());
    setContentPosition(pos);
}

void ScrollView::start() {
    // Dragging a scrollbar scrolls the content.
    if (Scrollbar* h = horizontalScrollbar.get())
        h->onValueChanged.addListener([this](float v) { setHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.get())
        v->onValueChanged.addListener([this](float x) { setVerticalNormalizedPosition(x); });
}

void ScrollView::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float dt = time().unscaledDeltaTime;
    Vec2 off = offsetFor({});
    // Before the first layout pass the rects sit where the template left them: no pull yet.
    if (!havePrev_) off = {};
    if (!dragging_ && dt > 0 && havePrev_ &&
        (off.x != 0 || off.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // The spring takes over the glide's velocity, so content that glides past the edge
            // slows down, turns and settles.
            if (movementType == MovementType::Elastic && at(off, a) != 0) {
                float speed = at(velocity_, a);
                at(pos, a) = smoothDamp(at(pos, a), at(pos, a) + at(off, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                at(velocity_, a) = speed;
            } else if (inertia) {
                // Decay by elapsed time, not by frame: 0.135 with a dt of 1/60 keeps about 96.7%
                // of the velocity.
                at(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(at(velocity_, a)) < 1) at(velocity_, a) = 0;
                at(pos, a) += at(velocity_, a) * dt;
            } else {
                at(velocity_, a) = 0;
            }
        }
        if (movementType == MovementType::Clamped) pos += offsetFor(pos - c->anchoredPosition());
        setContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0 && havePrev_) {
        // Moves a sixth of the way to the current speed at 60 frames per second, so one uneven
        // frame doesn't decide the throw and holding still lets it fade.
        Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (v - velocity_) * std::min(1.f, dt * 10);
    }
    Vec2 now = c->anchoredPosition();
    if (!havePrev_ || !(now == prevPosition_) || !(viewBounds_ == prevViewBounds_) ||
        !(contentBounds_ == prevContentBounds_)) {
        updateScrollbars();
        if (havePrev_) onValueChanged.invoke(normalizedPosition());
    }
    // now was read before the listeners ran, so a move made by a listener still shows up as a
    // change in the next frame.
    prevPosition_ = now;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    havePrev_ = true;
}

Vec2 ScrollView::normalizedPosition() {
    updateBounds();
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        // View 0 to 100 and content -50 to 250 give an excess of 200 and a from of 50, so 0.25.
        // Nothing is clamped: content pulled past an edge reads below 0 or above 1.
        float excess = at(contentBounds_.size(), a) - at(viewBounds_.size(), a);
        float from = at(viewBounds_.min(), a) - at(contentBounds_.min(), a);
        at(out, a) = excess <= 0 ? (from > 0.001f ? 1.f : 0.f) : from / excess;
    }
    return out;
}

// The inverse of normalizedPosition for one axis: 0.25 with an excess of 200 puts the content's
// min 50 below the view's. It also ends the glide.
void ScrollView::setNormalized(int axis, float v) {
    RectTransform* c = content.get();
    if (!c) return;
    updateBounds();
    float excess = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    float target = at(viewBounds_.min(), axis) - v * excess;  // content min wanted here
    float delta = target - at(contentBounds_.min(), axis);
    Vec2 pos = c->anchoredPosition();
    at(pos, axis) += delta;
    bool keepH = horizontal, keepV = vertical;
    horizontal = vertical = true;  // a code-set position moves either axis
    setContentPosition(pos);
    horizontal = keepH, vertical = keepV;
    velocity_ = {};
}

void ScrollView::setNormalizedPosition(Vec2 p) {
    setNormalized(0, p.x);
    setNormalized(1, p.y);
}

void ScrollView::updateScrollbars() {
    Vec2 n = normalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.get()) {
        h->setSize(contentBounds_.width > 0 ? clamp01(viewBounds_.width / contentBounds_.width)
                                            : 1);
        h->setValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.get()) {
        v->setSize(contentBounds_.height > 0 ? clamp01(viewBounds_.height / contentBounds_.height)
                                             : 1);
        v->setValueWithoutNotify(n.y);
    }
}

}  // namespace eng
