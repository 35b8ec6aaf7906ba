/*
 * Expands the shared operation table into one SDKToolAndroid method body per entry.
 */
#include "sdk/core/sdk_tool_android.h"

#include "sdk/core/android_call.h"

namespace sdk {

#define SDK_TOOL_BRIDGE_DEF(...) SDK_BRIDGE_DEF(SDKToolAndroid, gf::LogTAG::SDK, __VA_ARGS__)
SDK_TOOL_OPS(SDK_TOOL_BRIDGE_DEF)
#undef SDK_TOOL_BRIDGE_DEF

}  // namespace sdk
