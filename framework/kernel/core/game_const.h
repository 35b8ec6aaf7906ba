// Program constants shared by the start-up, saved data and reports. (The cipher keys are build
// settings of the file cipher.)
#pragma once

#include <string_view>

namespace gf::GameConst {

inline constexpr std::string_view UserDataFileName = "UserData.txt";
inline constexpr std::string_view ZuruRaraZoduScene = "ZuruRaraZodu";
inline constexpr int ReportIntervalTimes = 30;
inline constexpr std::string_view KeywordEncryption = "buildpackege";
inline constexpr std::string_view GameInfoFileName = "GADConfig";
inline constexpr std::string_view GPGameAssetsPackName = "_AssetPack";

}  // namespace gf::GameConst
