/*
 * Adds the four advertising component types to the registry it is given; a new component of this
 * folder needs its line here.
 */
#include "sdk/services/ads/register.h"

#include "sdk/services/ads/ads_manager.h"
#include "sdk/services/ads/model_video_btn.h"
#include "sdk/services/ads/qev_video_btn.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace sdk {

void RegisterAdsComponents(eng::ComponentRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<UIVideoBtn>();
    registry.add<ModelVideoBtn>();
    registry.add<QEVVideoBtn>();
}

}  // namespace sdk
