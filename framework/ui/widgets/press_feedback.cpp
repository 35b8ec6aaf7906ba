/*
 * Turns pointer events into button animations and colour changes, and decides where two special
 * images draw or take hits. ButtonScale and BtnChildGray record their resting state once, before
 * anything moves, and return to it on release. ButtonScale sends its animations through TweenTo,
 * while BtnChildGray keeps one tween handle and kills the old tween before starting another.
 * ReverseMark works out its stencil settings from its ancestors, and UIPolygonImage asks a
 * collider.
 */
#include "framework/ui/widgets/press_feedback.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/colliders.h"
#include "engine/motion/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_system.h"

namespace gf {

// ButtonScale -------------------------------------------------------------------------------

void ButtonScale::fields(eng::Fields& f) {
    f.field("tweenTarget", tweenTarget);
    f.field("showHover", showHover);
    f.field("hoverScale", hoverScale);
    f.field("hoverDuration", hoverDuration);
    f.field("showPressed", showPressed);
    f.field("pressedScale", pressedScale);
    f.field("pressedDuration", pressedDuration);
    f.field("IsRepeating", IsRepeating);
}

eng::Object& ButtonScale::Target() const {
    return tweenTarget ? *tweenTarget : object();
}

// Runs its body once, from the component's start or from the first hover, press or hold, whichever
// comes first. baseScale_ has to be read before any tween runs; read later, a half-shrunk size
// would become the resting size.
void ButtonScale::Start() {
    if (started_) return;
    started_ = true;
    if (!tweenTarget) tweenTarget = eng::Ref<eng::Object>(&object());
    baseScale_ = Target().transform().localScale();
}

void ButtonScale::TweenTo(eng::Vec3 scale, float duration, eng::Tween::Callback done) {
    auto t = eng::tweenScale(Target(), scale, duration);
    t->setEase(eng::Ease::InOutQuad);
    if (done) t->onComplete(std::move(done));
}

void ButtonScale::Hover(bool over) {
    // While the button is held, hover changes are ignored so that they don't start a tween
    // competing with the press.
    if (!isActiveAndEnabled() || !showHover || isPressed_) return;
    Start();
    TweenTo(over ? eng::Vec3::scale(baseScale_, hoverScale) : baseScale_, hoverDuration);
}

void ButtonScale::Press(bool pressed) {
    // Recorded before the early return, so Hover sees the right state even when no press animation
    // is shown.
    isPressed_ = pressed;
    if (!isActiveAndEnabled() || !showPressed) return;
    Start();
    eng::Vec3 to = baseScale_;
    if (pressed) {
        // Hover and press scales are factors on baseScale_: a base of 2 with a pressedScale of 0.8
        // shrinks to 1.6.
        to = eng::Vec3::scale(baseScale_, pressedScale);
    } else {
        eng::EventSystem* es = eng::UiSystem::of(eng::player()).eventSystem();
        // A released button that is still the event system's selected object goes to its hover
        // size, not its base size.
        if (es && es->currentSelectedGameObject() == &object())
            to = eng::Vec3::scale(baseScale_, hoverScale);
    }
    TweenTo(to, pressedDuration);
}

void ButtonScale::onPointerDown(eng::PointerEvent&) {
    for (auto& c : object().components())
        if (auto* s = dynamic_cast<eng::Selectable*>(c.get())) {
            // Overwrites the showPressed field on every pointer down with the state of the first
            // Selectable found. The configured value therefore lasts only on objects without one.
            showPressed = s->interactable();
            break;
        }
    if (!IsRepeating) Press(true);
}

void ButtonScale::onPointerUp(eng::PointerEvent&) {
    if (!IsRepeating) Press(false);
}

void ButtonScale::OnHold() {
    if (!IsRepeating || !holdReady_) return;
    // Further holds are dropped until both 0.05-second tweens have completed, so a pulse is never
    // restarted halfway. The callbacks test self first because the component may be gone by the
    // time they run.
    holdReady_ = false;
    Start();
    eng::Ref<ButtonScale> self(this);
    TweenTo(pressedScale, 0.05f, [self] {
        if (!self) return;
        self->TweenTo(self->hoverScale, 0.05f, [self] {
            if (self) self->holdReady_ = true;
        });
    });
}

// BtnChildGray ------------------------------------------------------------------------------

void BtnChildGray::fields(eng::Fields& f) {
    f.field("isOpenGrayAnim", isOpenGrayAnim);
    f.field("isOpenScaleAnim", isOpenScaleAnim);
    f.field("isOpenMoveAnim", isOpenMoveAnim);
    f.field("offPosY", offPosY);
    f.field("scaleRect", scaleRect);
}

void BtnChildGray::awake() {
    Setup();
}

void BtnChildGray::Setup() {
    // Later calls must not read restY_ again, since the rect may then be in the middle of a move.
    if (setUp_) return;
    setUp_ = true;
    if (auto* b = object().get<eng::Button>()) {
        button_ = eng::Ref<eng::Button>(b);
        // The button's own transition is switched off so that it doesn't compete with the tint
        // applied here.
        b->transition = eng::Transition::None;
    }
    graphics_.clear();
    for (eng::Graphic* g : object().getAllInChildren<eng::Graphic>(false))
        graphics_.push_back(eng::Ref<eng::Graphic>(g));
    if (!scaleRect)
        scaleRect = eng::Ref<eng::RectTransform>(&object().getOrAdd<eng::RectTransform>());
    restY_ = scaleRect->anchoredPosition().y;
}

bool BtnChildGray::Interactable() const {
    // An object without a Button counts as interactable.
    return !button_ || button_->interactable();
}

void BtnChildGray::ApplyPressedTint(bool pressed) {
    Setup();
    // Nothing has been tinted yet, so there is nothing to restore. This lets onEnable call in
    // before the first press.
    if (!pressed && savedColors_.empty()) return;
    // Colours are saved when the two lists differ in size, as on the first press. Later presses
    // reuse the saved entries, which are matched to graphics_ by index.
    bool refill = savedColors_.size() != graphics_.size();
    if (refill) {
        if (!pressed) return;
        savedColors_.clear();
    }
    eng::Color p = button_ ? button_->colors.pressedColor : eng::Color{0.78f, 0.78f, 0.78f, 1};
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        eng::Graphic* g = graphics_[i].get();
        if (!g) break;
        eng::Color c = g->color();
        if (pressed) {
            if (refill) savedColors_.push_back(c);
            // The pressed colour multiplies the graphic's own: with the 0.78 fallback, a red of
            // 0.5 becomes 0.39.
            g->setColor({p.r * c.r, p.g * c.g, p.b * c.b, c.a});
        } else if (i < savedColors_.size()) {
            eng::Color s = savedColors_[i];
            // Takes the current alpha, so a fade that ran during the press is not undone by the
            // restore.
            s.a = c.a;
            g->setColor(s);
        }
    }
}

void BtnChildGray::onPointerDown(eng::PointerEvent&) {
    Setup();
    if (!Interactable()) return;
    if (isOpenGrayAnim) ApplyPressedTint(true);
    eng::RectTransform* rect = scaleRect.get();
    if (!rect) return;
    // Scaling takes precedence: with both flags set, the move animation does not run.
    if (isOpenScaleAnim) {
        KillTween(tween_, false);
        float x = rect->transform().localScale().x;
        // The shrink to 0.9 starts only from a scale of exactly 1, which the release callback and
        // Reset write back.
        if (x == 1) {
            tween_ = eng::tweenScale(rect->object(), 0.9f, 0.1f);
            tween_->setUnscaled();
        }
    } else if (isOpenMoveAnim) {
        KillTween(tween_, false);
        float y = rect->anchoredPosition().y;
        // The move starts only within 0.1 of the resting height. With restY_ 50 and offPosY -8 it
        // runs from 50 to 42, and a press at 45 starts no new move.
        if (std::fabs(y - restY_) <= 0.1f) {
            eng::Ref<BtnChildGray> self(this);
            tween_ = eng::tweenValue(y, restY_ + offPosY, 0.1f, [self](float v) {
                if (!self || !self->scaleRect) return;
                eng::Vec2 a = self->scaleRect->anchoredPosition();
                self->scaleRect->setAnchoredPosition({a.x, v});
                auto& own = self->object().getOrAdd<eng::RectTransform>();
                eng::Vec2 o = own.anchoredPosition();
                own.setAnchoredPosition({o.x, v});
            });
            tween_->setUnscaled();
        }
    }
}

void BtnChildGray::onPointerUp(eng::PointerEvent&) {
    Setup();
    if (!Interactable()) return;
    if (isOpenGrayAnim) ApplyPressedTint(false);
    eng::RectTransform* rect = scaleRect.get();
    if (!rect) return;
    eng::Ref<BtnChildGray> self(this);
    auto done = [self] {
        if (!self) return;
        // Writes an exact 1 after the tween, because onPointerDown compares the scale with 1 for
        // equality.
        if (self->scaleRect) self->scaleRect->transform().setLocalScale({1, 1, 1});
        self->transform().setLocalScale({1, 1, 1});
    };
    if (isOpenScaleAnim) {
        KillTween(tween_, false);
        tween_ = eng::tweenScale(rect->object(), 1.f, 0.1f);
    } else if (isOpenMoveAnim) {
        KillTween(tween_, false);
        tween_ = eng::tweenValue(rect->anchoredPosition().y, restY_, 0.1f, [self](float v) {
            if (!self || !self->scaleRect) return;
            eng::Vec2 a = self->scaleRect->anchoredPosition();
            self->scaleRect->setAnchoredPosition({a.x, v});
        });
    } else {
        return;
    }
    tween_->setUnscaled();
    tween_->onComplete(done);
}

void BtnChildGray::onPointerExit(eng::PointerEvent&) {
    // Leaving the button restores the colours only; scale and position wait for the pointer to be
    // released.
    if (Interactable() && isOpenGrayAnim) ApplyPressedTint(false);
}

void BtnChildGray::Reset() {
    // The tween must be killed first, or it would overwrite the values set below.
    KillTween(tween_, false);
    if (eng::RectTransform* rect = scaleRect.get()) {
        rect->transform().setLocalScale({1, 1, 1});
        eng::Vec2 a = rect->anchoredPosition();
        rect->setAnchoredPosition({a.x, restY_});
    }
    transform().setLocalScale({1, 1, 1});
}

void BtnChildGray::onEnable() {
    // Setup has to come before Reset, which moves the rect to restY_.
    Setup();
    ApplyPressedTint(false);
    Reset();
}

void BtnChildGray::onDisable() {
    Reset();
}

// ReverseMark --------------------------------------------------------------------------------

int ReverseMark::StencilDepth() const {
    if (!maskable) return 0;
    int depth = 0;
    // Masks only: a scroll viewport's rectangular clip writes no stencil.
    for (eng::Object* o = object().parent(); o; o = o->parent()) {
        auto* mask = o->get<eng::Mask>();
        if (mask && mask->isActiveAndEnabled()) ++depth;
        auto* c = o->get<eng::Canvas>();
        if (c && (c->overrideSorting || c->isRootCanvas())) break;
    }
    return depth;
}

StencilState ReverseMark::Stencil() const {
    StencilState s;
    s.depth = StencilDepth();
    auto* own = object().get<eng::Mask>();
    // An active mask on the object itself leaves the default, unmasked state.
    if (s.depth > 0 && !(own && own->isActiveAndEnabled())) {
        s.masked = true;
        // One bit per enclosing mask: depth 2 gives binary 11, which is 3. NotEqual then draws
        // where those two bits are not both set, and the zero write mask leaves the stencil
        // unchanged for other graphics.
        s.reference = (1 << s.depth) - 1;
        s.compare = eng::MaskCompare::NotEqual;
        s.readMask = s.reference;
        s.writeMask = 0;
    }
    return s;
}

eng::MaskCompare ReverseMark::maskComparison() const {
    return Stencil().masked ? eng::MaskCompare::NotEqual : eng::MaskCompare::Equal;
}

// UIPolygonImage ---------------------------------------------------------------------------

bool UIPolygonImage::raycastLocationValid(eng::Vec2 screen) const {
    auto* poly = object().get<eng::PolygonCollider>();
    // Without a collider the image takes no hits at all.
    if (!poly) return false;
    eng::Camera* cam = eng::canvasCamera(canvas());
    // When the canvas has no camera, the screen position is used directly as the collider's world
    // position.
    eng::Vec2 world = cam ? cam->screenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
    return poly->overlapPoint(world);
}

}  // namespace gf
