/*
 * Chooses where an SDK call goes, with the switched-off state tested before anything else.
 */
#include "sdk/core/dispatch.h"

#include "sdk/core/qev_sdk_manager.h"

namespace sdk {

Route CurrentRoute() {
    if (QEVSDKManager::IsIgnoreSDK()) return Route::Default;
    // Testing the object here lets Dispatch dereference AlternativeSdk() without a null check.
    if (QEVSDKManager::IsXYXNativeMode() && QEVSDKManager::Instance().OtherPlatformSdk())
        return Route::Alternative;
    return Route::Native;
}

ISDK* AlternativeSdk() {
    return QEVSDKManager::HasInstance() ? QEVSDKManager::Instance().OtherPlatformSdk() : nullptr;
}

}  // namespace sdk
