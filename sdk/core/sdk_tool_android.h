// SDKToolAndroid: the native side of SDKToolManager. Each operation calls one static Java
// method (sdk_tool_ops.h names it) and, unless marked QUIET, writes its "调用安卓..." line
// under the SDK tag.
#pragma once

#include "sdk/core/op_table.h"
#include "sdk/core/sdk_tool_ops.h"

namespace sdk {

class SDKToolAndroid {
public:
    SDK_TOOL_OPS(SDK_BRIDGE_DECL)
};

}  // namespace sdk
