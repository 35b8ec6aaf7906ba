// Controls: selectable base (interactable, colour or sprite transitions), button, toggle and
// toggle group, slider, scrollbar.
#pragma once

#include <string>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/signal.h"

namespace eng {

class Image;

// With None the state is still tracked, but nothing is applied to the graphic.
enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
// The declaration order is not the priority; currentState() decides which state wins.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scales all four channels of the chosen colour, alpha included.
    float colorMultiplier = 1;
    // Used for state changes only; enabling the control applies its colour at once.
    float fadeDuration = 0.1f;
    void fields(Fields& f);
};

// Each entry is optional; a state without a sprite shows the image's original one.
struct SpriteState {
    AssetRef<Sprite> highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    void fields(Fields& f);
};

// Event handlers only record flags and call evaluate(), which works out the state and applies the
// transition. Derived controls that override a handler or fields() must call this version too, or
// lose that part.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    void fields(Fields& f) override;

    // The control's own switch alone; input handling should ask isInteractable(), which also
    // considers canvas groups.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable and inside canvas groups that allow it.
    bool isInteractable() const;
    SelectionState currentState() const;
    void select();

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerEnter(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;

protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    // Passing true skips both the unchanged-state check and the fade.
    void evaluate(bool instant);

    // Independent of each other, as one control can be hovered, held and selected at once.
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false;

private:
    // Private so that code changes it through setInteractable(), which updates the look
    // immediately.
    bool interactable_ = true;
    // The state last evaluated, recorded even when there is no target graphic.
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
    std::shared_ptr<Sprite> baseSprite_;
};

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENG_COMPONENT(Button)
public:
    Signal<> onClick;
    void onPointerClick(PointerEvent& e) override;
    void onSubmit(BaseEventData& e) override;
};

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
    ENG_COMPONENT(Toggle)
public:
    // Faded by alpha and never deactivated, so its object stays active while the toggle is off.
    Ref<Graphic> graphic;  // shown when on
    Ref<ToggleGroup> group;
    Signal<bool> onValueChanged;
    void fields(Fields& f) override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    void onPointerClick(PointerEvent& e) override;
    void onSubmit(BaseEventData& e) override;

protected:
    void enableChanged(bool on) override;
    void start() override;

private:
    // The group switches members off by writing isOn_ directly, and calls set() and showGraphic()
    // on them.
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic(bool instant);
    bool isOn_ = false;
};

class ToggleGroup : public Component {
    ENG_COMPONENT(ToggleGroup)
public:
    // When false, the last lit toggle cannot be switched off, but nothing lights one if all start
    // off.
    bool allowSwitchOff = false;
    void fields(Fields& f) override { f.field("allowSwitchOff", allowSwitchOff); }
    std::vector<Toggle*> toggles() const;
    bool anyTogglesOn() const;
    void setAllTogglesOff(bool notify = true);
    // Switches off every other enabled member; the caller must already have marked the given
    // toggle as on.
    void notifyToggleOn(Toggle& on, bool notify = true);
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
    ENG_COMPONENT(Slider)
public:
    // Both are optional. Their parents also define the area in which pointer positions are
    // measured.
    Ref<RectTransform> fillRect, handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Signal<float> onValueChanged;
    void fields(Fields& f) override;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float normalizedValue() const;
    // An n outside 0 to 1 extrapolates here and is then clamped by set().
    void setNormalizedValue(float n) { setValue(lerp(minValue, maxValue, n)); }

    void onPointerDown(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    // Clears the drag threshold so that small movements already move the handle.
    void onDragCandidate(PointerEvent& e) override { e.applyDragThreshold = false; }

protected:
    void start() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    void updateVisuals();
    void follow(const PointerEvent& e);
    // In the units of minValue and maxValue, not a 0 to 1 fraction.
    float value_ = 0;
};

class Scrollbar : public Selectable,
                  public BeginDragHandler,
                  public DragHandler,
                  public InitializePotentialDragHandler {
    ENG_COMPONENT(Scrollbar)
public:
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Counts stops, not gaps: 5 allows 0, 0.25, 0.5, 0.75 and 1.
    int numberOfSteps = 0;
    Signal<float> onValueChanged;
    void fields(Fields& f) override;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    float size() const { return size_; }
    // Resizing keeps the value and sends no signal; only the handle is redrawn.
    void setSize(float s);

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onDragCandidate(PointerEvent& e) override { e.applyDragThreshold = false; }

protected:
    // Loaded fields bypass set(), so the handle is placed here for the first time.
    void start() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    void updateVisuals();
    // Both are fractions from 0 to 1: the scroll position, and the handle's share of the track.
    float value_ = 0, size_ = 0.2f;
};

}  // namespace eng
