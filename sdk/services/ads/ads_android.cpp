/*
 * Expands the ads operation table into the bodies of AdsAndroid's static methods.
 */
#include "sdk/services/ads/ads_android.h"

#include "sdk/core/android_call.h"

namespace sdk {

#define SDK_ADS_BRIDGE_DEF(...) SDK_BRIDGE_DEF(AdsAndroid, gf::LogTAG::Ads, __VA_ARGS__)
SDK_ADS_OPS(SDK_ADS_BRIDGE_DEF)
#undef SDK_ADS_BRIDGE_DEF

}  // namespace sdk
