/*
 * Finds the canvas that governs a UI element's scale and sorting, and writes sizes and positions
 * into rect transforms for the fitters and layout groups. Canvas lookups climb the parent chain on
 * every call and cache nothing, so reparenting takes effect at once. The applyLayout methods read
 * the current rects and overwrite them, so a result depends on what earlier layout steps left
 * there. Canvases, masks and canvas groups also enter or leave a per-player enabled set whenever
 * their enabled state changes.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/enabled_set.h"
#include "engine/core/object.h"
#include "engine/ui/mask.h"

namespace eng {

void Canvas::fields(Fields& f) {
    f.field("renderMode", renderMode);
    f.field("worldCamera", worldCamera);
    f.field("planeDistance", planeDistance);
    f.field("overrideSorting", overrideSorting);
    f.field("sortingLayerName", sortingLayerName);
    f.field("sortingOrder", sortingOrder);
    f.field("additionalShaderChannels", additionalShaderChannels);
}

// Guarantees the rect that size() reads; without one, size() reports zero.
void Canvas::awake() {
    object().getOrAdd<RectTransform>();
}

void Canvas::enableChanged(bool on) {
    EnabledSet<Canvas>::of(player()).set(this, on);
}

// The search begins at the parent so that the canvas does not find itself.
bool Canvas::isRootCanvas() const {
    Object* p = object().parent();
    return !p || !p->getInParent<Canvas>();
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    // Each canvas met higher up replaces the previous one, so the outermost wins. With none above,
    // the result is this canvas.
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* pc = p->get<Canvas>()) c = pc;
    return c;
}
Canvas* Canvas::rootCanvas() {
    return const_cast<Canvas*>(static_cast<const Canvas*>(this)->rootCanvas());
}

// The recursion goes one level deep, because a root's rootCanvas() is itself. A factor set on a
// nested canvas is stored but not read while it stays nested.
float Canvas::scaleFactor() const {
    const Canvas* r = rootCanvas();
    return r == this ? scaleFactor_ : r->scaleFactor();
}

// Picks the nearest canvas, starting with this one, that overrides sorting or is a root. A
// non-root has a root somewhere above it, so the climb ends there at the latest.
const Canvas& Canvas::sortingCanvas() const {
    if (overrideSorting || isRootCanvas()) return *this;
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* pc = p->get<Canvas>())
            if (pc->overrideSorting || pc->isRootCanvas()) return *pc;
    return *this;
}

Vec2 Canvas::size() const {
    auto* rt = object().get<RectTransform>();
    return rt ? rt->rect().size() : Vec2{};
}

void CanvasScaler::fields(Fields& f) {
    f.field("uiScaleMode", uiScaleMode);
    f.field("scaleFactor", scaleFactor);
    f.field("referenceResolution", referenceResolution);
    f.field("matchWidthOrHeight", matchWidthOrHeight);
    f.field("referencePixelsPerUnit", referencePixelsPerUnit);
}

float CanvasScaler::computeScale(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    // Blending logarithms makes doubling one axis and halving the other cancel out at 0.5. For an
    // 800x600 reference and a 1600x600 screen, lw is 1 and lh is 0: match 0 gives 2, match 1 gives
    // 1, and 0.5 gives about 1.41.
    float lw = std::log2(screen.x / referenceResolution.x),
          lh = std::log2(screen.y / referenceResolution.y);
    return std::pow(2.f, lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

void Mask::enableChanged(bool on) {
    EnabledSet<Mask>::of(player()).set(this, on);
}

void CanvasGroup::enableChanged(bool on) {
    EnabledSet<CanvasGroup>::of(player()).set(this, on);
}

void CanvasGroup::fields(Fields& f) {
    f.field("alpha", alpha);
    f.field("interactable", interactable);
    f.field("blocksRaycasts", blocksRaycasts);
    f.field("ignoreParentGroups", ignoreParentGroups);
}

void AspectRatioFitter::fields(Fields& f) {
    f.field("aspectMode", aspectMode);
    f.field("aspectRatio", aspectRatio);
}

// aspectRatio is width over height: a width of 200 at ratio 2 gives a height of 100. A ratio of
// zero or less leaves the rect alone, which also protects the divisions.
void AspectRatioFitter::applyLayout() {
    auto* rt = object().get<RectTransform>();
    if (!rt || aspectMode == AspectMode::None || aspectRatio <= 0) return;
    Rect r = rt->rect();
    switch (aspectMode) {
        case AspectMode::WidthControlsHeight:
            rt->setSizeWithCurrentAnchors(Axis::Vertical, r.width / aspectRatio);
            break;
        case AspectMode::HeightControlsWidth:
            rt->setSizeWithCurrentAnchors(Axis::Horizontal, r.height * aspectRatio);
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            Vec2 ps = rt->parentRect().size();
            if (ps.y <= 0) return;
            // Fitting follows the parent's tighter axis, enveloping the looser one. In a 400x200
            // parent at ratio 1, FitInParent gives 200x200 and EnvelopeParent gives 400x400.
            bool fitWidth =
                (ps.x / ps.y > aspectRatio) == (aspectMode == AspectMode::EnvelopeParent);
            Vec2 size = fitWidth ? Vec2{ps.x, ps.x / aspectRatio} : Vec2{ps.y * aspectRatio, ps.y};
            // With both anchors at one point, sizeDelta is the whole size and no longer stretches
            // with the parent.
            rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->setAnchoredPosition({});
            rt->setSizeDelta(size);
            break;
        }
        default:
            break;
    }
}

void SizeFitter::fields(Fields& f) {
    f.field("horizontalFit", horizontalFit);
    f.field("verticalFit", verticalFit);
}

void SizeFitter::applyLayout() {
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    LayoutElementSource* src = nullptr;
    // The first matching component in component order wins. A failed cast leaves src null, so null
    // after the loop means none was found.
    for (auto& c : object().components())
        if ((src = dynamic_cast<LayoutElementSource*>(c.get()))) break;
    if (!src) return;
    // Width is applied before the height is requested, so a source whose height depends on its
    // width can answer from the new one.
    if (horizontalFit != FitMode::Unconstrained)
        rt->setSizeWithCurrentAnchors(Axis::Horizontal, src->preferredWidth());
    if (verticalFit != FitMode::Unconstrained)
        rt->setSizeWithCurrentAnchors(Axis::Vertical, src->preferredHeight());
}

void LayoutGroup::fields(Fields& f) {
    f.field("padding", padding);
    f.field("spacing", spacing);
    f.field("childAlignment", childAlignment);
    f.field("controlChildWidth", controlChildWidth);
    f.field("controlChildHeight", controlChildHeight);
    f.field("forceExpandWidth", forceExpandWidth);
    f.field("forceExpandHeight", forceExpandHeight);
}

// Works in four passes: collect the active children, measure them, spread spare room, then place
// them. "Inner" runs along the row or column and "cross" runs across it.
void LayoutGroup::applyLayout() {
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    auto& kids = kids_;
    kids.clear();
    for (auto& c : object().children())
        if (c->activeSelf())
            if (auto* k = c->get<RectTransform>()) kids.push_back(k);
    // Must precede the spacing total, where an unsigned zero minus one would wrap, and the
    // division by the child count.
    if (kids.empty()) return;
    bool v = vertical();
    float inner = v ? r.height - padding.z - padding.w : r.width - padding.x - padding.y;
    float cross = v ? r.width - padding.x - padding.y : r.height - padding.z - padding.w;
    float total = spacing * static_cast<float>(kids.size() - 1);
    auto& sizes = sizes_;
    sizes.clear();
    for (auto* k : kids) {
        Vec2 s = k->rect().size();
        // Filling the cross axis takes both the control and the force-expand flag; otherwise the
        // child keeps its own size.
        if (v ? controlChildWidth && forceExpandWidth : controlChildHeight && forceExpandHeight)
            (v ? s.x : s.y) = cross;
        sizes.push_back(s);
        total += v ? s.y : s.x;
    }
    if (v ? controlChildHeight && forceExpandHeight : controlChildWidth && forceExpandWidth) {
        // The share is equal per child and negative when the children overflow. With inner 300,
        // spacing 10 and heights 100 and 50, total is 160 and extra is 70, giving 170 and 120.
        float extra = (inner - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) (v ? s.y : s.x) += extra;
        total = inner;
    }
    // The alignment is a 3x3 grid read row by row: 5 gives ha 2 and va 1, which is middle right.
    int ha = childAlignment % 3, va = childAlignment / 3;
    float along = v ? (va == 0   ? 0
                       : va == 1 ? (inner - total) / 2
                                 : inner - total)
                    : (ha == 0   ? 0
                       : ha == 1 ? (inner - total) / 2
                                 : inner - total);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        RectTransform* k = kids[i];
        Vec2 s = sizes[i];
        // Anchoring to the parent's top left corner makes x grow rightwards and downward offsets
        // negative.
        k->setAnchors({0, 1}, {0, 1});
        Vec2 piv = k->pivot();
        k->setSizeDelta(s);
        float x, y;
        if (v) {
            float free = cross - s.x;
            float cx = ha == 0 ? 0 : ha == 1 ? free / 2 : free;
            x = padding.x + cx + s.x * piv.x;
            // The position is that of the pivot, measured up from the bottom edge. With top
            // padding 10, height 50 and pivot 0.5, the first child gets y = -35, so its top sits
            // at -10.
            y = -(padding.z + along + s.y * (1 - piv.y));
            along += s.y + spacing;
        } else {
            float free = cross - s.y;
            float cy = va == 0 ? 0 : va == 1 ? free / 2 : free;
            x = padding.x + along + s.x * piv.x;
            y = -(padding.z + cy + s.y * (1 - piv.y));
            along += s.x + spacing;
        }
        k->setAnchoredPosition({x, y});
    }
}

}  // namespace eng
