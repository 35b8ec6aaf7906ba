// The build stamp, shown once after the first scene has loaded.
#pragma once

#include <string_view>

namespace gf::AppBuildVersion {

inline constexpr std::string_view Stamp = "2402061706";

// Stores the stamp in AppSetting::appBuildTestApkVer and logs "App打包版本：" with it.
void ShowAppBuildVersion();

}  // namespace gf::AppBuildVersion
