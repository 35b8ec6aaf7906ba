/*
 * Expands the operation table into the bodies of AppInfoAndroid, with the SDK log tag.
 */
#include "sdk/core/app_info_android.h"

#include "sdk/core/android_call.h"

namespace sdk {

#define SDK_APP_INFO_BRIDGE_DEF(...) SDK_BRIDGE_DEF(AppInfoAndroid, gf::LogTAG::SDK, __VA_ARGS__)
SDK_APP_INFO_OPS(SDK_APP_INFO_BRIDGE_DEF)
#undef SDK_APP_INFO_BRIDGE_DEF

}  // namespace sdk
