// Press feedback of buttons and the shaped or inverted UI pieces beside them:
// ButtonScale (shrink while pressed, grow on hover, a pulse per hold repeat), BtnChildGray
// (darken the button's graphics and shrink or sink it), ReverseMark (an image drawn only
// outside its enclosing masks), UIPolygonImage (an invisible hit area shaped by the object's
// polygon collider) and materialGroup (a list of objects for templates).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/motion/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"
#include "framework/ui/widgets/utility_math_helper.h"

namespace gf {

class ButtonScale : public eng::Component,
                    public eng::PointerEnterHandler,
                    public eng::PointerExitHandler,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler {
    ENG_COMPONENT(ButtonScale)
public:
    eng::Ref<eng::Object> tweenTarget;
    bool showHover = false;
    eng::Vec3 hoverScale{1, 1, 1};
    float hoverDuration = 0.2f;
    bool showPressed = true;
    eng::Vec3 pressedScale{0.8f, 0.8f, 0.8f};
    float pressedDuration = 0.1f;
    bool IsRepeating = false;

    void fields(eng::Fields& f) override;
    void onPointerEnter(eng::PointerEvent&) override { Hover(true); }
    void onPointerExit(eng::PointerEvent&) override { Hover(false); }
    void onPointerDown(eng::PointerEvent&) override;
    void onPointerUp(eng::PointerEvent&) override;
    // One hold pulse to the raw pressed scale and back to the raw hover scale.
    void OnHold();

    eng::Vec3 baseScale() const { return baseScale_; }
    bool isPressed() const { return isPressed_; }
    bool holdReady() const { return holdReady_; }

protected:
    void start() override { Start(); }

private:
    void Start();
    void Hover(bool over);
    void Press(bool pressed);
    void TweenTo(eng::Vec3 scale, float duration, eng::Tween::Callback done = {});
    eng::Object& Target() const;
    eng::Vec3 baseScale_{1, 1, 1};
    bool started_ = false, isPressed_ = false, holdReady_ = true;
};

class BtnChildGray : public eng::Component,
                     public eng::PointerDownHandler,
                     public eng::PointerUpHandler,
                     public eng::PointerExitHandler {
    ENG_COMPONENT(BtnChildGray)
public:
    bool isOpenGrayAnim = true;
    bool isOpenScaleAnim = true;
    bool isOpenMoveAnim = false;
    float offPosY = 0;
    eng::Ref<eng::RectTransform> scaleRect;

    void fields(eng::Fields& f) override;
    void onPointerDown(eng::PointerEvent&) override;
    void onPointerUp(eng::PointerEvent&) override;
    void onPointerExit(eng::PointerEvent&) override;
    // Tints (pressed) or restores the graphics; a press leaves each graphic's alpha as it is.
    void ApplyPressedTint(bool pressed);
    static void KillTween(eng::TweenHandle& tween, bool complete) {
        UtilityMathHelper::KillTween(tween, complete);
    }
    float restY() const { return restY_; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Setup();
    bool Interactable() const;
    void Reset();
    bool setUp_ = false;
    float restY_ = 0;
    std::vector<eng::Color> savedColors_;
    std::vector<eng::Ref<eng::Graphic>> graphics_;
    eng::Ref<eng::Button> button_;
    eng::TweenHandle tween_;
};

// The stencil state a masked graphic would draw with (readable for tests and tools).
struct StencilState {
    int depth = 0;
    int reference = 0;  // 2^depth - 1
    eng::MaskCompare compare = eng::MaskCompare::Equal;
    int readMask = 0, writeMask = 0;
    bool masked = false;  // false: the base material, no stencil
};

class ReverseMark : public eng::Image {
    ENG_COMPONENT(ReverseMark)
public:
    // Masks between the image and the nearest canvas that sorts on its own.
    int StencilDepth() const;
    StencilState Stencil() const;
    eng::MaskCompare maskComparison() const override;
};

class UIPolygonImage : public eng::Image {
    ENG_COMPONENT(UIPolygonImage)
public:
    bool raycastLocationValid(eng::Vec2 screen) const override;

protected:
    void populateMesh(eng::VertexStream&) override {}
};

class materialGroup : public eng::Component {
    ENG_COMPONENT(materialGroup)
public:
    std::vector<eng::Ref<eng::Object>> materails;
    void fields(eng::Fields& f) override { f.field("materails", materails); }
};

}  // namespace gf
