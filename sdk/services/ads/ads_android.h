// AdsAndroid: the native end of the ads manager. Each operation calls one static Java method
// (ads_ops.h names it), writes its "调用安卓..." line under the Ads tag and returns the Java
// result unchanged.
#pragma once

#include "sdk/services/ads/ads_ops.h"

namespace sdk {

class AdsAndroid {
public:
    SDK_ADS_OPS(SDK_BRIDGE_DECL)
};

}  // namespace sdk
