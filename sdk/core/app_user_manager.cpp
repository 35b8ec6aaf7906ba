#include "sdk/core/app_user_manager.h"

#include "framework/kernel/core/app_setting.h"
#include "sdk/core/android_call.h"
#include "sdk/core/dispatch.h"

namespace sdk {

#define SDK_USER_BRIDGE_DEF(...) SDK_BRIDGE_DEF(AppUserAndroid, gf::LogTAG::SDK, __VA_ARGS__)
SDK_USER_CORE_OPS(SDK_USER_BRIDGE_DEF)
#undef SDK_USER_BRIDGE_DEF

#define SDK_USER_DEF(...) SDK_MANAGER_DEF(AppUserManager, AppUserAndroid, __VA_ARGS__)
SDK_USER_CORE_OPS(SDK_USER_DEF)
#undef SDK_USER_DEF

bool AppUserManager::IsShowShare_Override() {
    return !gf::AppSetting::IsVersionPackage && IsShowShare();
}

bool AppUserManager::ShowLogin_Override() {
    return !gf::AppSetting::IsVersionPackage && ShowLogin();
}

}  // namespace sdk
