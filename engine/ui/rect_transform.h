// Rect transforms: a UI object's rectangle, placed by anchors in its parent's rectangle.
//
//   rect size  = parent size x (anchorMax - anchorMin) + sizeDelta
//   position   = parent rect min + parent size x lerp(anchorMin, anchorMax, pivot) +
//   anchoredPosition rect()     = the rectangle around the pivot, in the object's local space
//
// The layout pass writes the object's local position every frame before drawing; moving the
// transform directly (a tween) is read back into anchoredPosition at the next solve.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

class Camera;
class Canvas;

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

class RectTransform : public Component {
    ENG_COMPONENT(RectTransform)
public:
    static constexpr std::uint32_t kKind = kKindRect;
    using KindType = RectTransform;
    RectTransform();
    void fields(Fields& f) override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition();
    Vec3 anchoredPosition3D();
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setAnchoredPosition3D(Vec3 v);
    // Offsets of the rect's corners from the anchor corners.
    Vec2 offsetMin();
    Vec2 offsetMax();
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Stretches over the whole parent with no offsets.
    void stretch();

    // Cached until a rect transform's size inputs or the tree change.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    Rect parentRect() const;
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners bottom-left, top-left, top-right, bottom-right.
    void localCorners(Vec3 out[4]) const;
    void worldCorners(Vec3 out[4]) const;
    // Through the canvas this object is drawn by (its camera, or none for overlay).
    void screenCorners(Vec2 out[4]) const;
    // A screen point (pixels, bottom-left) in this rect's local space; false when the point's
    // ray misses the rect's plane.
    bool screenPointToLocal(Vec2 screen, Vec2& local) const;
    bool containsScreenPoint(Vec2 screen) const;

    // Writes the local position from the anchors.
    void apply();
    // The layout pass, top-down with the parent's rect already known: writes only when the
    // parent rect, the fields or the transform changed since the last write (true then).
    bool solve(const Rect& parent);
    // rect() for a known parent rect.
    Rect rectIn(const Rect& parent) const;
    Canvas* canvas() const;

protected:
    void onDestroy() override;

private:
    Vec2 anchorRef(const Rect& parent) const;
    // A size input changed: every cached rect below may be stale.
    static void sizeChanged();
    void applyIn(const Rect& parent);
    void sync();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_, sizeDelta_{100, 100};
    Vec2 written_;
    Rect solvedParent_;  // the parent rect of the last write
    bool hasWritten_ = false;
    mutable Rect cached_;
    mutable std::uint64_t cachedRects_ = 0, cachedTree_ = 0;
    mutable bool hasCache_ = false;
};

// Canvas-space helpers for a screen point: the canvas's camera (none for overlay).
Camera* canvasCamera(const Canvas* canvas);
Vec2 worldToScreen(const Canvas* canvas, Vec3 world);
// Screen point to the world on the plane through planePoint with planeNormal.
bool screenToWorldOnPlane(const Canvas* canvas, Vec2 screen, Vec3 planePoint, Vec3 planeNormal,
                          Vec3& out);

}  // namespace eng
