/*
 * Turns pointer, selection and submit events into control state, then into tints, sprites, anchors
 * and signals. Selectable keeps the raw input flags and derives one visual state from them; the
 * other controls build on it and check isInteractable() before acting on input. Values pass
 * through a private set() that normalises them, stores them, refreshes the visuals and only then
 * signals, so handlers see the finished state. Toggles and their groups have no member list: a
 * group finds its toggles by scanning the player's enabled set.
 */
#include "engine/ui/controls.h"

#include <cmath>

#include "engine/core/enabled_set.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace eng {

void ColorBlock::fields(Fields& f) {
    f.field("normalColor", normalColor);
    f.field("highlightedColor", highlightedColor);
    f.field("pressedColor", pressedColor);
    f.field("selectedColor", selectedColor);
    f.field("disabledColor", disabledColor);
    f.field("colorMultiplier", colorMultiplier);
    f.field("fadeDuration", fadeDuration);
}

void SpriteState::fields(Fields& f) {
    f.field("highlightedSprite", highlightedSprite);
    f.field("pressedSprite", pressedSprite);
    f.field("selectedSprite", selectedSprite);
    f.field("disabledSprite", disabledSprite);
}

void Selectable::fields(Fields& f) {
    f.field("interactable", interactable_);
    f.field("transition", transition);
    f.field("targetGraphic", targetGraphic);
    f.field("colors", colors);
    f.field("spriteState", spriteState);
}

// An explicitly assigned graphic is kept; otherwise the object's own is used. The image's sprite
// at this moment becomes the one that sprite swapping returns to, so this must run before the
// first evaluate().
void Selectable::awake() {
    if (!targetGraphic.get())
        if (auto* g = object().get<Graphic>()) targetGraphic = Ref<Graphic>(g);
    if (auto* img = dynamic_cast<Image*>(targetGraphic.get())) baseSprite_ = img->spriteShared();
}

void Selectable::onEnable() {
    // Instant, so the look is applied again even if the state has not changed, and without a fade.
    evaluate(true);
}

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    evaluate(false);
}

// Climbs from the control's own object to the top. Disabled groups are skipped, and one enabled
// group that forbids interaction is enough to block. A group that ignores its parents ends the
// climb, but only after its own flag has been checked.
bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    for (Object* o = &object(); o; o = o->parent()) {
        auto* g = o->get<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

// The order of the tests is the priority, since several flags can be set together: a selected
// control under the pointer shows Selected, not Highlighted.
SelectionState Selectable::currentState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::evaluate(bool instant) {
    SelectionState s = currentState();
    // shownOnce_ lets the first call through even when the state equals the initial Normal. After
    // that, unchanged states return here, which keeps the call from update() cheap and avoids
    // restarting a fade.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (transition == Transition::ColorTint) {
        Color c = s == SelectionState::Disabled      ? colors.disabledColor
                  : s == SelectionState::Pressed     ? colors.pressedColor
                  : s == SelectionState::Selected    ? colors.selectedColor
                  : s == SelectionState::Highlighted ? colors.highlightedColor
                                                     : colors.normalColor;
        float m = colors.colorMultiplier;
        g->crossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fadeDuration,
                          true, true);
    } else if (transition == Transition::SpriteSwap) {
        if (auto* img = dynamic_cast<Image*>(g)) {
            const AssetRef<Sprite>* r =
                s == SelectionState::Disabled      ? &spriteState.disabledSprite
                : s == SelectionState::Pressed     ? &spriteState.pressedSprite
                : s == SelectionState::Selected    ? &spriteState.selectedSprite
                : s == SelectionState::Highlighted ? &spriteState.highlightedSprite
                                                   : nullptr;
            // Normal has no entry of its own, and a state without a loaded sprite is treated
            // likewise: both show the sprite saved in awake().
            img->setSprite(r && r->asset ? r->shared() : baseSprite_);
        }
    }
}

// Polling catches changes that send no event to this control, such as a canvas group above it
// being switched.
void Selectable::update() {
    evaluate(false);
}

// Only asks the event system; selected_ changes in onSelect() and onDeselect().
void Selectable::select() {
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(&object());
}

void Selectable::onPointerDown(PointerEvent& e) {
    if (e.button != InputButton::Left || !isInteractable()) return;
    select();
    pointerDown_ = true;
    evaluate(false);
}
void Selectable::onPointerUp(PointerEvent& e) {
    // Interactability is deliberately not tested: a control disabled while held must still clear
    // pointerDown_, or it would show Pressed once enabled again.
    if (e.button != InputButton::Left) return;
    pointerDown_ = false;
    evaluate(false);
}
void Selectable::onPointerEnter(PointerEvent&) {
    pointerInside_ = true;
    evaluate(false);
}
void Selectable::onPointerExit(PointerEvent&) {
    // pointerDown_ stays set, so a control held while the pointer slides off remains Pressed until
    // release.
    pointerInside_ = false;
    evaluate(false);
}
void Selectable::onSelect(BaseEventData&) {
    selected_ = true;
    evaluate(false);
}
void Selectable::onDeselect(BaseEventData&) {
    selected_ = false;
    evaluate(false);
}

void Button::onPointerClick(PointerEvent& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

void Button::onSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Toggle::fields(Fields& f) {
    Selectable::fields(f);
    f.field("isOn", isOn_);
    f.field("graphic", graphic);
    f.field("group", group);
}

// Membership of this set is what makes a toggle visible to its group, so a disabled toggle neither
// counts as on nor gets switched off by it.
void Toggle::enableChanged(bool on) {
    Selectable::enableChanged(on);
    EnabledSet<Toggle>::of(player()).set(this, on);
}

void Toggle::start() {
    // A loaded isOn_ has not gone through set(), so the group is told here, without signals. If
    // several enabled toggles of a group load as on, each one that starts while still on switches
    // the others off.
    if (ToggleGroup* g = group.get(); g && isOn_) g->notifyToggleOn(*this, false);
    showGraphic(true);
}

void Toggle::showGraphic(bool instant) {
    if (Graphic* g = graphic.get())
        g->crossFadeAlpha(isOn_ ? 1.f : 0.f, instant ? 0.f : 0.1f, true);
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    // A group that needs one toggle on keeps its last one on.
    if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff) {
        bool another = false;
        // Only enabled toggles in the same group count as another one on. If there is none, the
        // request is dropped with no signal.
        for (Toggle* t : EnabledSet<Toggle>::of(player()).ordered())
            if (t != this && t->group.get() == g && t->isOn_) another = true;
        if (!another) return;
    }
    // Stored before the group is told, so handlers of the toggles being switched off already see
    // this one as on.
    isOn_ = on;
    if (on && g && g->isActiveAndEnabled()) g->notifyToggleOn(*this, notify);
    showGraphic(false);
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::onPointerClick(PointerEvent& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    // The group may refuse this, so clicking the only lit toggle can leave it on.
    setIsOn(!isOn_);
}

void Toggle::onSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

// Returns a separate list, so handlers that enable or disable toggles do not disturb a caller's
// loop over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : EnabledSet<Toggle>::of(player()).ordered())
        if (t->group.get() == this) out.push_back(t);
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    for (Toggle* t : EnabledSet<Toggle>::of(player()).ordered())
        if (t->group.get() == this && t->isOn()) return true;
    return false;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, set() would refuse to switch off the last toggle. The group's own setting is
    // put back afterwards.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->set(false, notify);
    allowSwitchOff = keep;
}

// Writes isOn_ directly because set() could refuse the change under the keep-one-on rule. When B
// replaces A, A signals false from here before B signals true from set().
void ToggleGroup::notifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* t : toggles())
        if (t != &on && t->isOn_) {
            t->isOn_ = false;
            t->showGraphic(false);
            if (notify) t->onValueChanged.invoke(false);
        }
}

namespace {
bool horizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool reversed(SliderDirection d) {
    // TopToBottom counts as reversed because y grows upwards in rect space.
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

// Where a pointer sits along a rect's axis, 0..1.
bool along(RectTransform& area, Vec2 screen, SliderDirection dir, float& t) {
    Vec2 local;
    if (!area.screenPointToLocal(screen, local)) return false;
    Rect r = area.rect();
    int axis = horizontal(dir) ? 0 : 1;
    float size = axis == 0 ? r.width : r.height;
    // Returns before t is written, so callers must not read t after a false result.
    if (size <= 0) return false;
    // With r.x = -100, width 200 and local.x = 50, t is 150 / 200 = 0.75; RightToLeft turns that
    // into 0.25.
    t = clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / size);
    if (reversed(dir)) t = 1 - t;
    return true;
}
}  // namespace

void Slider::fields(Fields& f) {
    Selectable::fields(f);
    f.field("fillRect", fillRect);
    f.field("handleRect", handleRect);
    f.field("direction", direction);
    f.field("minValue", minValue);
    f.field("maxValue", maxValue);
    f.field("wholeNumbers", wholeNumbers);
    f.field("value", value_);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 rather than dividing by zero. A descending range works too: from 10
    // to 0, value 8 gives -2 / -10 = 0.2.
    return maxValue == minValue ? 0 : clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::set(float v, bool notify) {
    // std::clamp needs ordered bounds, while minValue may be above maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The visuals are refreshed even for an unchanged value, as the range or direction may
        // have changed since; no signal is sent.
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int axis = horizontal(direction) ? 0 : 1;
    bool rev = reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        Vec2 mn = fill->anchorMin(), mx = fill->anchorMax();
        (axis == 0 ? mn.x : mn.y) = rev ? 1 - n : 0;
        (axis == 0 ? mx.x : mx.y) = rev ? 1 : n;
        fill->setAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 mn = handle->anchorMin(), mx = handle->anchorMax();
        float p = rev ? 1 - n : n;
        (axis == 0 ? mn.x : mn.y) = p;
        (axis == 0 ? mx.x : mx.y) = p;
        handle->setAnchors(mn, mx);
    }
}

// Measures in the handle's parent first, then the fill's, because their anchors are fractions of
// that rect; the slider's own rect is the last resort. The value is set with notification.
void Slider::follow(const PointerEvent& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get(); h && h->object().parent())
        area = h->object().parent()->get<RectTransform>();
    if (!area)
        if (RectTransform* f = fillRect.get(); f && f->object().parent())
            area = f->object().parent()->get<RectTransform>();
    if (!area) area = object().get<RectTransform>();
    float t;
    if (area && along(*area, e.position, direction, t)) setNormalizedValue(t);
}

void Slider::onPointerDown(PointerEvent& e) {
    // The base selects the control and marks it pressed first; then the value jumps to the
    // pointer.
    Selectable::onPointerDown(e);
    if (isInteractable() && e.button == InputButton::Left) follow(e);
}

void Slider::onDrag(PointerEvent& e) {
    if (isInteractable() && e.button == InputButton::Left) follow(e);
}

void Scrollbar::fields(Fields& f) {
    Selectable::fields(f);
    f.field("handleRect", handleRect);
    f.field("direction", direction);
    f.field("value", value_);
    f.field("size", size_);
    f.field("numberOfSteps", numberOfSteps);
}

void Scrollbar::setSize(float s) {
    size_ = clamp01(s);
    updateVisuals();
}

void Scrollbar::set(float v, bool notify) {
    v = clamp01(v);
    // Snaps to evenly spaced stops that include both ends. With 5 steps, 0.3 * 4 = 1.2 rounds to
    // 1, giving 0.25. A count of 0 or 1 leaves the value continuous and avoids dividing by zero.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) /
            static_cast<float>(numberOfSteps - 1);
    if (v == value_) {
        updateVisuals();
        return;
    }
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    int axis = horizontal(direction) ? 0 : 1;
    // The handle can travel only what its size leaves free. Value 0.5 with size 0.2 spans 0.4 to
    // 0.6, and value 1 ends exactly at 1. Reversed, value 0 starts at 0.8.
    float start = value_ * (1 - size_);
    if (reversed(direction)) start = 1 - start - size_;
    Vec2 mn = h->anchorMin(), mx = h->anchorMax();
    (axis == 0 ? mn.x : mn.y) = start;
    (axis == 0 ? mx.x : mx.y) = start + size_;
    h->setAnchors(mn, mx);
}

// The handle follows the pointer's movement from the drag's start; nothing to set up.
void Scrollbar::onBeginDrag(PointerEvent&) {}

void Scrollbar::onDrag(PointerEvent& e) {
    if (!isInteractable() || e.button != InputButton::Left) return;
    RectTransform* h = handleRect.get();
    RectTransform* area =
        h && h->object().parent() ? h->object().parent()->get<RectTransform>() : nullptr;
    if (!area) return;
    // Both the current and the previous pointer position are converted to local space, so their
    // difference is in the track's own units whatever the canvas scale.
    Vec2 a, b;
    if (!area->screenPointToLocal(e.position, a) ||
        !area->screenPointToLocal(e.position - e.delta, b))
        return;
    Rect r = area->rect();
    int axis = horizontal(direction) ? 0 : 1;
    // On a track of 200 with size 0.2 the travel is 160, so moving 40 changes the value by 0.25. A
    // handle filling the track has no travel, and the drag is ignored.
    float travel = (axis == 0 ? r.width : r.height) * (1 - size_);
    if (travel <= 0) return;
    float d = ((axis == 0 ? a.x - b.x : a.y - b.y)) / travel;
    if (reversed(direction)) d = -d;
    setValue(value_ + d);
}

}  // namespace eng
