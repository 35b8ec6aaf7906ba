/*
 * Copies the build stamp into the settings, then logs it from there as a std::string.
 */
#include "framework/kernel/core/app_build_version.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"

namespace gf::AppBuildVersion {

void ShowAppBuildVersion() {
    AppSetting::appBuildTestApkVer = std::string(Stamp);
    CLog::FrameworkLog("App打包版本：" + AppSetting::appBuildTestApkVer);
}

}  // namespace gf::AppBuildVersion
