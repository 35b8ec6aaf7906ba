// Domains of the platform tools: business domains by type and the CDN base address.
#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/domain_isolation.h"
#include "sdk/core/sdk_tool_manager.h"

namespace sdk {

// RD domains come from the isolation table in native mode and from GetGameBizDomainStatic
// otherwise, where no answer becomes empty text. Every other type goes to the framework, and only
// while IsActiveD_ is set.
std::string SDKToolManager::GetGameBizDomainStatic_Override(const std::string& gamename,
                                                            gf::DType dType,
                                                            const std::string& businessName) {
    if (dType == gf::DType::RD) {
        if (gf::AppSetting::IsXYXNativeMode())
            return DomainIsolationMgr::GetGameDonmain(gamename, businessName);
        return GetGameBizDomainStatic(gamename, businessName).value_or("");
    }
    if (IsActiveD_)
        return gf::GameFrameMono::Instance().GetDomainValue(gamename, dType, businessName);
    gf::CLog::Log(gf::LogTAG::SDK, "要获取测试域名，请打开[NetDType]在线参数");
    return {};
}

OptString SDKToolManager::GetGameCDNDomainStatic_Override(CdnType cdnType) {
    auto* info = AppInfoManager::Instance();
    // Without the info manager the country is 0, which takes the same branch as any country other
    // than 100.
    const int country = info ? info->GetLocaleCountryCode() : 0;
    std::string key;
    // The country is tested first, so cdnType matters only for 100: there New gives "cdn-hz",
    // while country 1 gives "cdn-xjp" for every type.
    if (country != 100)
        key = "cdn-xjp";
    else if (cdnType == CdnType::Old)
        key = "merundapposs";
    else if (cdnType == CdnType::New)
        key = "cdn-hz";
    else
        return std::nullopt;
    return GetGameCDNDomainStatic(key);
}

// Team3 and any value outside the enum share the final return.
const char* SDKToolManager::TeamFolder(TeamType teamType) {
    switch (teamType) {
        case TeamType::Team4:
            return "morvane";
        case TeamType::Team5:
            return "app-kq";
        case TeamType::Team3:
            break;
    }
    return "app-3";
}

// Joins base, team folder, build kind, game and platform in that order. Team4 in a release build
// gives base/morvane/Release/game/platform.
std::string SDKToolManager::GetGameNewCDNDomainByTeam(TeamType teamType) {
    const std::string base = GetGameCDNDomainStatic_Override(CdnType::New).value_or("");
    const std::string address =
        fmt::format("{}/{}/{}/{}/{}", base, TeamFolder(teamType),
                    gf::GlobalData::IsReleaseVersion() ? "Release" : "Test",
                    gf::AppSetting::MineGameName(), gf::AppSetting::PlatformName());
    gf::CLog::Log(gf::LogTAG::SDK, "获取的CDN地址：" + address);
    return address;
}

}  // namespace sdk
