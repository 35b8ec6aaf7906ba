// The GM gate of the platform tools: debug packages, the native intranet check and the online
// parameter "gm_tool_param".
#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/service_links.h"
#include "sdk/core/util.h"

namespace sdk {

eng::Task<bool> SDKToolManager::IsCanShowGM() {
    if (IsDebugVer) co_return true;
    IsIntranet();
    co_await Await();
    bool result = IntranetResult;
    auto* info = AppInfoManager::Instance();
    const OptString param =
        info ? info->GetOnlineConfigParams_Override("gm_tool_param") : OptString();
    if (param && !param->empty()) {
        const int value = Util::ParseInt32(*param).value_or(0);
        eng::log::info("GM在线参数值为", value);
        result = value == 1;
        if (value == 1) ShowToast("警告！，GM在线参数为1");
    }
    co_return result;
}

eng::Task<> SDKToolManager::Await() {
    co_await eng::wait::until([this] { return IsIntranetCheckOver; });
}

void SDKToolManager::IsIntranet() {
    IntranetResult = false;
    IsIntranetCheckOver = false;
    CheckTestModeStatic();
}

void SDKToolManager::checkTestModeCallback(const std::string& data) {
    eng::log::info("获取内网情况：", data);
    // A number or its text; anything else (or no object at all) is outside the intranet.
    const int code = Util::ParseInt32(Util::DataParse(data).Text("code")).value_or(0);
    if (code == 1) {
        IntranetResult = true;
        gf::CLog::SetIsShowLog(true);
        if (gf::GlobalData::IsReleaseVersion()) {
            ShowToast("警告：正式包开启GM模块");
            if (QEVSDKManager::HasInstance())
                if (auto* reports = QEVSDKManager::Instance().FindLink<ReportRootLink>())
                    reports->ReportGMLogOpen();
        }
    }
    IsIntranetCheckOver = true;
}

}  // namespace sdk
