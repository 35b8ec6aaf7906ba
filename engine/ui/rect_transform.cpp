/*
 * Turns anchors, pivot, anchored position and size delta into a local rect and a transform
 * position. Sizes flow down from the parent: rect() asks the parent's rect and caches the result
 * until the world's rect or tree version changes. Positions are written to the transform at once
 * by the setters, and again by solve() when the parent rect differs. As other code may move the
 * transform directly, sync() compares it with the last written position and folds the difference
 * into the anchored position before that is read or replaced.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

RectTransform::RectTransform() {
    addKind(kKind);
    sizeChanged();  // children may now measure against this rect
}

void RectTransform::sizeChanged() {
    // Raises a version shared by the whole world, which outdates every cached rect. Without a
    // player there is nothing to raise, and rect() doesn't use its cache then.
    if (Player::hasCurrent()) world().touchRects();
}

void RectTransform::onDestroy() {
    sizeChanged();
}

void RectTransform::fields(Fields& f) {
    f.field("anchorMin", anchorMin_);
    f.field("anchorMax", anchorMax_);
    f.field("pivot", pivot_);
    f.field("anchoredPosition", anchoredPosition_);
    f.field("sizeDelta", sizeDelta_);
    if (f.reading()) {
        // The last written position belongs to the old values. Forgetting it keeps the next sync()
        // from taking the difference for a move, and makes solve() write again.
        hasWritten_ = false;
        sizeChanged();
    }
}

Rect RectTransform::parentRect() const {
    Object* p = object().parent();
    // With no parent, or one without a rect, the parent counts as an empty rect at the origin:
    // anchors have no effect and the size is just sizeDelta.
    if (!p) return {};
    if (auto* prt = p->get<RectTransform>()) return prt->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (!Player::hasCurrent()) return rectIn(parentRect());
    const World& w = world();
    // Only sizes, anchors, pivots and the tree feed the rect, so a plain move leaves the cache
    // valid.
    if (hasCache_ && cachedRects_ == w.rectVersion() && cachedTree_ == w.treeVersion())
        return cached_;
    cached_ = rectIn(parentRect());
    cachedRects_ = w.rectVersion();
    cachedTree_ = w.treeVersion();
    hasCache_ = true;
    return cached_;
}

Rect RectTransform::rectIn(const Rect& parent) const {
    Vec2 ps = parent.size();
    // The part of the parent between the anchors plus sizeDelta, placed so the pivot is at the
    // origin. For a parent 800 wide, anchors 0.25 to 0.75 and a delta of -20, the width is 380; a
    // pivot of 0.5 puts x at -190.
    Vec2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorRef(const Rect& pr) const {
    // The pivot picks the point between the two anchors from which the anchored position is
    // measured.
    Vec2 a = lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

// Picks up a move of the transform made since the last write.
void RectTransform::sync() {
    Vec2 local = transform().localPosition().xy();
    // If (10, 0) was written and the transform now stands at (15, 0), the anchored position grows
    // by 5. Before the first write there is nothing to compare with, so the position is only
    // recorded.
    if (hasWritten_ && !(local == written_)) anchoredPosition_ += local - written_;
    written_ = local;
    hasWritten_ = true;
}

void RectTransform::apply() {
    applyIn(parentRect());
}

void RectTransform::applyIn(const Rect& parent) {
    // Comes before the write, which would otherwise wipe out an outside move.
    sync();
    Vec3 p = transform().localPosition();
    Vec2 target = anchorRef(parent) + anchoredPosition_;
    // z isn't part of the layout and passes through unchanged.
    transform().setLocalPosition({target.x, target.y, p.z});
    written_ = target;
    solvedParent_ = parent;
}

bool RectTransform::solve(const Rect& parent) {
    // Every setter writes at once, so a still rect under a still parent has nothing to do.
    if (hasWritten_ && parent == solvedParent_ && transform().localPosition().xy() == written_)
        return false;
    applyIn(parent);
    return true;
}

Vec2 RectTransform::anchoredPosition() {
    sync();
    return anchoredPosition_;
}
Vec3 RectTransform::anchoredPosition3D() {
    Vec2 a = anchoredPosition();
    return {a.x, a.y, transform().localPosition().z};
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    // Takes in an outside move before v replaces it. Otherwise the sync() inside apply() would
    // find that move and add it on top of v.
    sync();
    anchoredPosition_ = v;
    apply();
}
void RectTransform::setAnchoredPosition3D(Vec3 v) {
    Vec3 p = transform().localPosition();
    // Only z is new here; the call below keeps it while it sets x and y.
    transform().setLocalPosition({p.x, p.y, v.z});
    setAnchoredPosition(v.xy());
}
void RectTransform::setAnchorMin(Vec2 v) {
    setAnchors(v, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 v) {
    setAnchors(anchorMin_, v);
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    sync();
    // Skipped when nothing changes, because it outdates all rects. Don't call rect() on this or a
    // child between here and the assignments: it would cache the old size under the new version.
    if (!(min == anchorMin_ && max == anchorMax_)) sizeChanged();
    anchorMin_ = min, anchorMax_ = max;
    apply();
}
void RectTransform::setPivot(Vec2 v) {
    sync();
    // The pivot changes the rect's origin even though its size stays the same.
    if (!(v == pivot_)) sizeChanged();
    pivot_ = v;
    apply();
}
void RectTransform::setSizeDelta(Vec2 v) {
    sync();
    if (!(v == sizeDelta_)) sizeChanged();
    sizeDelta_ = v;
    apply();
}

Vec2 RectTransform::offsetMin() {
    // The lower left corner relative to the lower left anchor; the parent's size cancels out.
    // offsetMax() is the same for the upper right.
    return anchoredPosition() - Vec2::scale(sizeDelta_, pivot_);
}
Vec2 RectTransform::offsetMax() {
    return anchoredPosition() + Vec2::scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    if (!(off == Vec2{})) sizeChanged();
    // Moves one corner and leaves the other in place. With pivot 0.5, delta 100 and position 0,
    // the offsets are -50 and 50; setting the minimum to -30 gives delta 80 and position 10, so
    // the maximum is still 50.
    sizeDelta_ -= off;
    setAnchoredPosition(anchoredPosition_ + Vec2::scale(off, Vec2{1, 1} - pivot_));
}
void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    if (!(off == Vec2{})) sizeChanged();
    sizeDelta_ += off;
    // The mirror case: the size grows by the offset, and the pivot's share of it moves the
    // position so that the minimum stays.
    setAnchoredPosition(anchoredPosition_ + Vec2::scale(off, pivot_));
}

void RectTransform::stretch() {
    // Needed before the position is cleared, or apply() would add an outside move back to the
    // zero.
    sync();
    sizeChanged();
    anchorMin_ = {0, 0}, anchorMax_ = {1, 1};
    sizeDelta_ = {}, anchoredPosition_ = {};
    apply();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    // Solves the size formula for sizeDelta: a size of 300 in a parent of 800 with anchors half
    // the parent apart gives -100.
    Vec2 ps = parentRect().size();
    Vec2 sd = sizeDelta_;
    float parent = i == 0 ? ps.x : ps.y;
    float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sd.x : sd.y) = size - parent * span;
    setSizeDelta(sd);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool far = edge == Edge::Top || edge == Edge::Right;
    // Both anchors collapse onto the edge, so sizeDelta is the size itself; the other axis keeps
    // its values.
    float a = far ? 1.f : 0.f;
    sync();
    sizeChanged();
    Vec2 pos = anchoredPosition_;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        pos.y = far ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        // Measured from the edge to the pivot. On the right with inset 10, size 100 and pivot 0.5
        // it is -60, so the rect spans -110 to -10 from that edge.
        pos.x = far ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    anchoredPosition_ = pos;
    apply();
}

void RectTransform::localCorners(Vec3 out[4]) const {
    Rect r = rect();
    // The order is bottom left, top left, top right, bottom right; the world and screen corners
    // keep it.
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::worldCorners(Vec3 out[4]) const {
    localCorners(out);
    Mat4 m = transform().localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.point(out[i]);
}

Canvas* RectTransform::canvas() const {
    return object().getInParent<Canvas>();
}

void RectTransform::screenCorners(Vec2 out[4]) const {
    Vec3 w[4];
    worldCorners(w);
    Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) out[i] = worldToScreen(c, w[i]);
}

bool RectTransform::screenPointToLocal(Vec2 screen, Vec2& local) const {
    // Sends a line through the screen point onto the plane of the rect, so rotated rects work as
    // well. When it fails, local is left unset and must not be read.
    Mat4 m = transform().localToWorld();
    Vec3 origin = m.point({0, 0, 0});
    Vec3 normal = m.vector({0, 0, 1});
    Vec3 hit;
    if (!screenToWorldOnPlane(canvas(), screen, origin, normal, hit)) return false;
    local = transform().worldToLocal().point(hit).xy();
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenPointToLocal(screen, local) && rect().contains(local);
}

Camera* canvasCamera(const Canvas* canvas) {
    if (!canvas) return nullptr;
    // The root canvas decides, whatever mode a nested canvas has.
    const Canvas* root = canvas->rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    // Only a world space canvas falls back to the main camera. A null result makes the two
    // functions below treat world units as pixels.
    return root->worldCamera.get()
               ? root->worldCamera.get()
               : (root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr);
}

Vec2 worldToScreen(const Canvas* canvas, Vec3 world) {
    if (Camera* cam = canvasCamera(canvas)) return cam->worldToScreenPoint(world).xy();
    return world.xy();  // overlay: world units are screen pixels
}

bool screenToWorldOnPlane(const Canvas* canvas, Vec2 screen, Vec3 planePoint, Vec3 n, Vec3& out) {
    Vec3 a, b;
    if (Camera* cam = canvasCamera(canvas)) {
        // Points on the near and far planes give the line of sight, for perspective and
        // orthographic cameras alike.
        a = cam->screenToWorldPoint({screen.x, screen.y, cam->nearClipPlane});
        b = cam->screenToWorldPoint({screen.x, screen.y, cam->farClipPlane});
    } else {
        a = {screen.x, screen.y, -1000};
        b = {screen.x, screen.y, 1000};
    }
    Vec3 d = b - a;
    float den = Vec3::dot(d, n);
    // The line runs along the plane, as for a rect seen edge-on, so no single point is hit.
    if (std::fabs(den) < 1e-9f) return false;
    // t isn't limited to 0 to 1, so the hit may lie beyond either of the two points.
    float t = Vec3::dot(planePoint - a, n) / den;
    out = a + d * t;
    return true;
}

}  // namespace eng
