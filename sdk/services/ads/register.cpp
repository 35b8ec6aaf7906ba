#include "sdk/services/ads/register.h"

#include "sdk/services/ads/ads_manager.h"

namespace sdk {

void RegisterAdsComponents(eng::ComponentRegistry& registry) {
    registry.add<AdsManager>();
}

}  // namespace sdk
