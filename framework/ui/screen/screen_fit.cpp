/*
 * Fits canvases, cameras and backgrounds to the screen's aspect. CanvasAdaptive publishes the
 * orientation in awake, sets up the scaler and fitter, and repeats that from update whenever the
 * aspect changes. ScreenFitCamera and UIBGScaler act at start and do not follow later changes by
 * themselves; Scaler is public and can be called again. UIBGScaler also looks for an AdaptiveBangs
 * above it and makes up for that rect's shift.
 */
#include "framework/ui/screen/screen_fit.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/ui/screen/adaptive_bangs.h"

namespace gf {
namespace {

float ScreenAspect() {
    const auto& s = eng::app().screen();
    return static_cast<float>(s.width) / static_cast<float>(s.height);
}

}  // namespace

void CanvasAdaptive::fields(eng::Fields& f) {
    f.field("widthControlsHeightFactor", widthControlsHeightFactor);
    f.field("heightControlsWidthFactor", heightControlsWidthFactor);
    f.field("isHeightCtrWidthFixedWidth", isHeightCtrWidthFixedWidth);
}

void CanvasAdaptive::awake() {
    scaler_ = object().get<eng::CanvasScaler>();
    fitter_ = &object().getOrAdd<eng::AspectRatioFitter>();
    // Without a scaler the published orientation keeps its earlier value and whRatioConst stays as
    // it was.
    if (scaler_) {
        auto ref = scaler_->referenceResolution;
        whRatioConst = ref.x / ref.y;
        AppSetting::IsPortrait = ref.x < ref.y;
    }
    AppSetting::isHeightCtrWidthFixedWidth = isHeightCtrWidthFixedWidth;
    AdaptCanvas();
}

void CanvasAdaptive::AdaptCanvas() {
    float aspect = ScreenAspect();
    // Landscape designs let the width control in every case; portrait ones only while the screen
    // is no wider in proportion than the design. For 720x1280 the limit is 0.5625: a 1080x2400
    // screen (0.45) takes the width, a 1536x2048 one (0.75) the height.
    bool widthControls = !AppSetting::IsPortrait || aspect <= whRatioConst;
    if (scaler_)
        scaler_->matchWidthOrHeight =
            widthControls ? widthControlsHeightFactor : heightControlsWidthFactor;
    if (fitter_) {
        fitter_->aspectMode = widthControls ? eng::AspectMode::WidthControlsHeight
                                            : eng::AspectMode::HeightControlsWidth;
        fitter_->aspectRatio = aspect;
    }
    lastAspect = aspect;
    if (object().activeInHierarchy()) startRoutine(LogDesignResolution());
}

void CanvasAdaptive::update() {
    // Exact comparison works here, because both values come from the same calculation and differ
    // only when the screen size does.
    if (ScreenAspect() != lastAspect) AdaptCanvas();
}

eng::Routine CanvasAdaptive::LogDesignResolution() {
    // The sizes are read after the wait, so the log shows those in force a second later.
    co_await eng::wait::seconds(1);
    const auto& s = eng::app().screen();
    eng::Vec2 ref = scaler_ ? scaler_->referenceResolution : eng::Vec2{};
    eng::log::info(fmt::format(
        "DesignResolutionInfo:{{designWidth={0}, designHeight={1} , scaleX=0，scaleY=0，"
        "scaleWidth={2}, scaleHeight={3}}}",
        ref.x, ref.y, s.width, s.height));
}

void ScreenFitCamera::fields(eng::Fields& f) {
    f.field("designWidth", designWidth);
    f.field("designHeight", designHeight);
}

void ScreenFitCamera::start() {
    auto* camera = object().get<eng::Camera>();
    if (!camera) return;
    float aspect = ScreenAspect();
    // The visible width is 2 * orthographicSize * aspect. With size 5 and aspect 0.45 it is 4.5,
    // below 7.2, so the size becomes 7.2 / 0.9 = 8. A view that is already wide enough is left
    // alone.
    if (2 * camera->orthographicSize * aspect < designWidth)
        camera->orthographicSize = designWidth / (2 * aspect);
}

void UIBGScaler::fields(eng::Fields& f) {
    f.field("textureOriginSize", textureOriginSize);
}

// Fills the side on which the picture would fall short and lets the other overflow: a 1080x2400
// canvas with a 2048x2048 picture gives 2400x2400, a 1920x1080 one gives 1920x1920. Rounding up
// avoids a gap of part of a unit at the edge.
eng::Vec2 UIBGScaler::CoverSize(eng::Vec2 c, eng::Vec2 t) {
    if (c.x / c.y < t.x / t.y) {
        float h = std::ceil(c.y);
        return {std::ceil(t.x * (h / t.y)), h};
    }
    float w = std::ceil(c.x);
    return {w, std::ceil(t.y * (w / t.x))};
}

void UIBGScaler::Scaler() {
    auto* rect = object().get<eng::RectTransform>();
    if (!rect) return;
    eng::Canvas* root = nullptr;
    // Climbs from this object itself and passes over nested canvases, whose size need not be that
    // of the whole UI.
    for (eng::Object* o = &object(); o && !root; o = o->parent())
        if (auto* c = o->get<eng::Canvas>(); c && c->isRootCanvas()) root = c;
    if (!root) return;
    eng::Vec2 c = root->size();
    // With both anchors on one point, the size delta is the rect's full size and not a difference
    // from the parent's.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setSizeDelta(CoverSize(c, textureOriginSize));
    const auto& s = eng::app().screen();
    eng::Vec2 centre{static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
    auto* parent = object().parent() ? object().parent()->get<eng::RectTransform>() : nullptr;
    eng::Vec2 local;
    if (parent && parent->screenPointToLocal(centre, local)) rect->setAnchoredPosition(local);
    auto* bangs = object().getInParent<AdaptiveBangs>();
    // An adapter that pulls in one edge moves the centre of its rect, so this replaces the
    // position set above with the opposite of that shift: a rect at y = -42.5 gives 42.5.
    if (bangs && bangs->IsNeedAdaptiveBangs && !bangs->IsDoubleEnded)
        if (auto* bangsRect = bangs->object().get<eng::RectTransform>())
            rect->setAnchoredPosition({0, -bangsRect->anchoredPosition().y});
}

}  // namespace gf
