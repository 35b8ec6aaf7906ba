// ISDK: the alternative SDK that a mini-game host build hands to the SDK root
// (QEVSDKManager::SetOtherPlatformSdk). In the mini-game native mode every manager operation
// goes to the same-named operation here. Every operation has a default body that does
// nothing and answers the default of its result (false, 0, null), so a host overrides only
// what its platform offers.
//
//   class DouyinSdk : public sdk::ISDK {
//       sdk::OptString GetPackageName() override { return "com.host.game"; }
//   };
//
// Overloads (ShowBannerStatic, OnEvent, PlayEffect, ...) share a name: a host that overrides
// one of them adds `using ISDK::OnEvent;` to keep the others visible.
#pragma once

#include <string>

#include "sdk/core/app_info_ops.h"
#include "sdk/core/iap_ops.h"
#include "sdk/core/isdk_ops.h"
#include "sdk/core/op_table.h"
#include "sdk/core/sdk_tool_ops.h"
#include "sdk/core/user_ops.h"

namespace sdk {

class ISDK {
public:
    virtual ~ISDK() = default;
    // The text form the root logs when the object is set.
    virtual std::string ToString() const { return "ISDK"; }

    SDK_APP_INFO_OPS(SDK_ISDK_OP)
    SDK_ADS_SIGNATURES(SDK_ISDK_SIG)
    SDK_REPORT_SIGNATURES(SDK_ISDK_SIG)
    SDK_USER_CORE_OPS(SDK_ISDK_OP)
    SDK_USER_MORE_OPS(SDK_ISDK_OP)
    SDK_TOOL_OPS(SDK_ISDK_OP)
    SDK_IAP_OPS(SDK_ISDK_OP)
    SDK_STORAGE_SIGNATURES(SDK_ISDK_SIG)

    virtual OptString WebGlGetStringSync(const std::string& key, const std::string& defaultValue) {
        (void)key;
        return defaultValue;
    }
};

}  // namespace sdk
