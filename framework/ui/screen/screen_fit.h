// Screen fitting:
// - CanvasAdaptive (on the UI canvas): from the screen's aspect, the scaler matches the width or
//   the height; publishes AppSetting::IsPortrait, which the window module reads for its root;
// - ScreenFitCamera: an orthographic camera keeps at least designWidth world units visible;
// - UIBGScaler: a background covers the root canvas without distortion, centred on the screen
//   (and under the notch when the notch adapter above it asks).
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {
class CanvasScaler;
class AspectRatioFitter;
}  // namespace eng

namespace gf {

class CanvasAdaptive : public eng::Component {
    ENG_COMPONENT(CanvasAdaptive)
public:
    float widthControlsHeightFactor = 0;
    float heightControlsWidthFactor = 1;
    bool isHeightCtrWidthFixedWidth = true;
    float whRatioConst = 0;
    float lastAspect = 0;

    void fields(eng::Fields& f) override;
    void AdaptCanvas();

protected:
    void awake() override;
    void update() override;

private:
    eng::Routine LogDesignResolution();
    eng::CanvasScaler* scaler_ = nullptr;
    eng::AspectRatioFitter* fitter_ = nullptr;
};

class ScreenFitCamera : public eng::Component {
    ENG_COMPONENT(ScreenFitCamera)
public:
    float designWidth = 7.2f;    // world units
    float designHeight = 12.8f;  // not read
    void fields(eng::Fields& f) override;

protected:
    void start() override;
};

class UIBGScaler : public eng::Component {
    ENG_COMPONENT(UIBGScaler)
public:
    eng::Vec2 textureOriginSize{2048, 2048};
    void fields(eng::Fields& f) override;
    // The size that covers a canvas of size c with a picture of size t, keeping its aspect.
    static eng::Vec2 CoverSize(eng::Vec2 c, eng::Vec2 t);
    void Scaler();

protected:
    void start() override { Scaler(); }
};

}  // namespace gf
