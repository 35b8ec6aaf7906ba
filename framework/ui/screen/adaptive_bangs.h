// Screen adaptation placed on objects of templates and scenes:
// - AdaptiveBangs: on a tall screen (ratio above 2) pulls a rect in by a fixed margin, under
//   the notch, and publishes the margin (AppSetting::IsBangs, AppSetting::BangsPixel);
// - CameraAdjust: widens a camera on screens taller than its design so the design width stays.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace gf {

class AdaptiveBangs : public eng::Component {
    ENG_COMPONENT(AdaptiveBangs)
public:
    static constexpr float kMargin = 85;
    bool IsNeedAdaptiveBangs = false;  // move this rect's edge(s) by the margin
    bool IsDoubleEnded = false;        // both edges, not only the top (portrait) or left
    static inline float currScreenRote = 0;

    void fields(eng::Fields& f) override;
    // The margin of a screen: kMargin above a ratio of 2 (long side over short), else 0.
    static float MarginFor(int width, int height, bool portrait);

protected:
    void start() override;
};

class CameraAdjust : public eng::Component {
    ENG_COMPONENT(CameraAdjust)
public:
    int ManualWidth = 720;
    int ManualHeight = 1280;
    void fields(eng::Fields& f) override;
    // The factor the camera's view grows by on a screen of that size.
    float ScaleFor(int width, int height) const;

protected:
    void start() override;
};

}  // namespace gf
