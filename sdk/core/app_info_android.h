// AppInfoAndroid: the native side of AppInfoManager. Each operation calls one static Java
// method (app_info_ops.h names it) and writes its "调用安卓..." line under the SDK tag.
#pragma once

#include "sdk/core/app_info_ops.h"
#include "sdk/core/op_table.h"

namespace sdk {

class AppInfoAndroid {
public:
    SDK_APP_INFO_OPS(SDK_BRIDGE_DECL)
};

}  // namespace sdk
