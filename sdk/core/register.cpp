/*
 * Registers the core component types under which the SDK root finds its managers by name; IDFAMono
 * is registered too, although the root does not add it itself.
 */
#include "sdk/core/register.h"

#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/iap_manager.h"
#include "sdk/core/idfa_mono.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_tool_manager.h"

namespace sdk {

void RegisterCoreComponents(eng::ComponentRegistry& registry) {
    registry.add<QEVSDKManager>();
    registry.add<IapManager>();
    registry.add<AppInfoManager>();
    registry.add<AppUserManager>();
    registry.add<SDKToolManager>();
    registry.add<IDFAMono>();
}

}  // namespace sdk
