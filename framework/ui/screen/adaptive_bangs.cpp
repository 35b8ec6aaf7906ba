/*
 * Adjusts rects and cameras once, at start, to screens longer than their design. AdaptiveBangs
 * measures the screen, publishes the margin through AppSetting and, if its flag asks, moves the
 * edges of its own rect. It reads AppSetting::IsPortrait, which CanvasAdaptive sets in awake.
 * CameraAdjust works independently and enlarges its camera's view by the factor from ScaleFor.
 */
#include "framework/ui/screen/adaptive_bangs.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/core/app_setting.h"

namespace gf {

void AdaptiveBangs::fields(eng::Fields& f) {
    f.field("IsNeedAdaptiveBangs", IsNeedAdaptiveBangs);
    f.field("IsDoubleEnded", IsDoubleEnded);
}

float AdaptiveBangs::MarginFor(int width, int height, bool portrait) {
    float r = portrait ? static_cast<float>(height) / static_cast<float>(width)
                       : static_cast<float>(width) / static_cast<float>(height);
    // The limit itself gets no margin: portrait 1080x2160 is exactly 2 and gives 0, while
    // 1080x2340 is about 2.17 and gives kMargin.
    return r > 2.0f ? kMargin : 0;
}

void AdaptiveBangs::start() {
    const auto& screen = eng::app().screen();
    bool portrait = AppSetting::IsPortrait;
    float r = portrait ? static_cast<float>(screen.height) / static_cast<float>(screen.width)
                       : static_cast<float>(screen.width) / static_cast<float>(screen.height);
    eng::log::info("宽高比：", r);
    currScreenRote = r;
    float m = MarginFor(screen.width, screen.height, portrait);
    eng::log::info("刘海屏适配高度:", m);
    // Published before the flag is checked, so a component that leaves its own rect alone still
    // informs the readers of AppSetting.
    AppSetting::BangsPixel = m;
    AppSetting::IsBangs = m != 0;
    if (!IsNeedAdaptiveBangs) return;
    auto* rect = object().get<eng::RectTransform>();
    if (!rect) return;
    if (portrait) {
        // Offsets are changed relative to their present values: a top offset of 0 becomes -85. A
        // margin of 0 leaves the rect as it was.
        rect->setOffsetMax(rect->offsetMax() - eng::Vec2{0, m});
        if (IsDoubleEnded) rect->setOffsetMin(rect->offsetMin() + eng::Vec2{0, m});
    } else {
        rect->setOffsetMin(rect->offsetMin() + eng::Vec2{m, 0});
        if (IsDoubleEnded) rect->setOffsetMax(rect->offsetMax() - eng::Vec2{m, 0});
    }
}

void CameraAdjust::fields(eng::Fields& f) {
    f.field("ManualWidth", ManualWidth);
    f.field("ManualHeight", ManualHeight);
}

// With the 720x1280 design, a 1080x2400 screen has s = 2.22 against d = 1.78, so h = 720 / 1080 *
// 2400 = 1600 and the factor is 1600 / 1280 = 1.25. Screens no taller in proportion than the
// design keep h at ManualHeight and get 1.
float CameraAdjust::ScaleFor(int width, int height) const {
    float s = static_cast<float>(height) / static_cast<float>(width);
    float d = static_cast<float>(ManualHeight) / static_cast<float>(ManualWidth);
    float h = static_cast<float>(ManualHeight);
    // Halves round to even, as the design tables were made.
    if (s > d)
        h = std::nearbyint(static_cast<float>(ManualWidth) / static_cast<float>(width) *
                           static_cast<float>(height));
    return h / static_cast<float>(ManualHeight);
}

void CameraAdjust::start() {
    auto* camera = object().get<eng::Camera>();
    if (!camera) return;
    const auto& screen = eng::app().screen();
    float k = ScaleFor(screen.width, screen.height);
    if (camera->orthographic)
        camera->orthographicSize *= k;
    else
        camera->fieldOfView *= k;
}

}  // namespace gf
