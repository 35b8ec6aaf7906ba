/*
 * Sets up the tool manager when its component starts and looks after the asset packs of the
 * mini-games. Awake publishes the instance and registers the handlers through which native answers
 * come back; start then settles the domain mode and launches the load of the multi-game table.
 * Pack queries and downloads depend on that table, so callers wait for the load to finish before
 * using them. A download request puts the game's name in downingGameAssets, and the name stays
 * there until a state query finds the pack's path on the device. Native download answers are
 * parsed and passed on to the registered listeners.
 */
#include "sdk/core/sdk_tool_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/player.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/dispatch.h"
#include "sdk/core/domain_isolation.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_define.h"
#include "sdk/core/sdk_tool_android.h"
#include "sdk/core/service_links.h"
#include "sdk/core/util.h"

namespace sdk {

// The header declares the manager's methods and the Android bridge from this same table, so one
// changed entry there updates declaration, gateway and bridge together and their signatures cannot
// drift apart.
#define SDK_TOOL_DEF(...) SDK_MANAGER_DEF(SDKToolManager, SDKToolAndroid, __VA_ARGS__)
SDK_TOOL_OPS(SDK_TOOL_DEF)
#undef SDK_TOOL_DEF

namespace {

// Removes one occurrence, the one added last, and leaves the list alone when nothing matches. With
// {a, b, a} and listener a, the result is {a, b}. It needs listeners that compare with ==.
template <class L>
void RemoveLast(std::vector<L>& list, const L& listener) {
    auto it = std::find(list.rbegin(), list.rend(), listener);
    // A reverse iterator's base() is the element after the one it refers to, so the iterator is
    // moved on by one first; plain it.base() would erase the neighbour, or be end() for a match in
    // last place.
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace

// The names passed to onMessage are run-time strings that mix "Callback" and "CallBack". A change
// of case still compiles, but the handler is then registered under a different name, so keep each
// spelling exactly.
void SDKToolManager::awake() {
    instance_ = this;
    // One table load per manager: callers of a new root wait for its own table.
    m_gameInfoReadOver = false;
    // The flag is settled here because start() and InitConfig() branch on it. The next line comes
    // second so that it overrides whatever the native call answered.
    IsDebugVer = IsDebugVersion();
    if (gf::AppSetting::IsIgnoreSDK) IsDebugVer = true;
    onMessage("checkTestModeCallback", [this](const std::string& d) { checkTestModeCallback(d); });
    onMessage("createQRcodeCallback", [this](const std::string& d) { createQRcodeCallback(d); });
    onMessage("checkThirdSensitiveInfoCallback",
              [this](const std::string& d) { checkThirdSensitiveInfoCallback(d); });
    onMessage("redeemGetAllInfoCallback",
              [this](const std::string& d) { redeemGetAllInfoCallback(d); });
    onMessage("redeemGetCodeCallback", [this](const std::string& d) { redeemGetCodeCallback(d); });
    onMessage("redeemVerifyCodeCallback",
              [this](const std::string& d) { redeemVerifyCodeCallback(d); });
    onMessage("redeemOffCodeCallback", [this](const std::string& d) { redeemOffCodeCallback(d); });
    onMessage("showPhotoCameraAuthorizationCallback",
              [this](const std::string& d) { showPhotoCameraAuthorizationCallback(d); });
    onMessage("serverFileSelectorCallBack",
              [this](const std::string& d) { serverFileSelectorCallBack(d); });
    onMessage("downloadGoogleAssetSuccessCallBack",
              [this](const std::string& d) { downloadGoogleAssetSuccessCallBack(d); });
    onMessage("downloadGoogleAssetFailCallBack",
              [this](const std::string& d) { downloadGoogleAssetFailCallBack(d); });
    onMessage("downloadGoogleAssetScheduleCallBack",
              [this](const std::string& d) { downloadGoogleAssetScheduleCallBack(d); });
}

// InitConfig() relies on IsDebugVer from awake(). The table load runs as a routine, so start()
// returns while the table may still be absent; code that needs it waits with AwaitLoadGameInfo().
void SDKToolManager::start() {
    DomainIsolationMgr::LoadDomainCongfig();
    if (!gf::AppSetting::IsVersionPackage && IsDebugVer)
        ShowToast("请注意，这个包是测试包！！！！");
    InitConfig();
    startRoutine(LoadGameInfo());
}

// The mode is switched on by a parameter that is present, not empty and different from "1": "2"
// turns it on, while "1", an empty value, a missing parameter or a missing AppInfoManager leaves
// it off.
void SDKToolManager::InitConfig() {
    auto* info = AppInfoManager::Instance();
    OptString mode =
        info ? info->GetOnlineConfigParams(std::string(SdkDefine::DParam)) : OptString();
    if (mode && !mode->empty() && *mode != "1") IsActiveD_ = true;
    // A package that is not a debug one shows an error toast and sends a report, but the mode
    // stays on and the domain table below is still loaded.
    if (!IsDebugVer && IsActiveD_) {
        ShowToast("错误!，非法的域名获取模式");
        // The report is skipped when no ReportRootLink is found; the rest of the method does not
        // depend on it.
        if (auto* reports = QEVSDKManager::Instance().FindLink<ReportRootLink>())
            reports->ReportGetDType();
    }
    if (IsActiveD_) {
        gf::CLog::Log(gf::LogTAG::SDK, "准备加载域名配置");
        gf::GameFrameMono::Instance().LoadDomainTable();
    }
}

// Zero is passed through as the "no time" value; subtracting from it would give -28800000, which
// looks like a real time. A native value of 28801000 becomes 1000.
std::int64_t SDKToolManager::GetServerTimeByServerTimeZone() {
    std::int64_t v = GetServerTimeByServerTimeZoneStatic();
    return v == 0 ? 0 : v - ServerTimeDifference;
}

void SDKToolManager::AppQuit() {
    eng::app().quit();
}

// Without an SDK manager, or without an alternative SDK set in it, the call ends after the log
// line.
void SDKToolManager::CleanAllFileCache() {
    gf::CLog::Log(gf::LogTAG::GFDefault, "CleanAllFileCache清除缓存");
    if (QEVSDKManager::HasInstance())
        if (ISDK* alt = QEVSDKManager::Instance().OtherPlatformSdk()) alt->CleanAllFileCache();
}

// Fetches the "GADConfig" file from the streaming assets through a web request and suspends until
// it completes. A failed response leaves dicGameInfo as it was, and a body that gives no table
// leaves it empty; neither case is reported to the waiting callers.
eng::Routine SDKToolManager::LoadGameInfo() {
    std::string path = (eng::app().streamingAssetsPath() / "GADConfig").string();
    auto op = eng::web::send({.url = path});
    co_await eng::wait::op(op);
    const auto& response = op->response();
    if (response.ok()) {
        dicGameInfo = ParseGameInfoTable(response.body, path);
        if (dicGameInfo) {
            if (!gf::GlobalData::IsReleaseVersion())
                ShowToast("警告：，请确认是否开启谷歌资源分包");
            gf::CLog::Log(gf::LogTAG::GFDefault, "加载多玩法信息配置表成功" + response.body);
        }
    }
    // Set on success and failure alike, otherwise AwaitLoadGameInfo() would never finish after a
    // failed load. It comes after the table is stored, so a waiter that resumes sees the final
    // result, which may still be no table.
    m_gameInfoReadOver = true;
    gf::CLog::Log(gf::LogTAG::GFDefault, "加载玩法信息文件完成");
}

// The condition captures nothing and reads a static flag, so polling it does not touch the manager
// object. Finishing means that the load is over, not that it succeeded.
eng::Routine SDKToolManager::AwaitLoadGameInfo() {
    co_await eng::wait::until([] { return m_gameInfoReadOver; });
}

// The co_return is what makes this body a coroutine, so callers can await it just like
// AwaitLoadGameInfo().
eng::Routine SDKToolManager::AwaitNothing() {
    co_return;
}

// A missing table and a name absent from it both give Disable, the same answer as a game listed as
// Disable. Callers that must tell these apart have to check the table themselves.
GPAssetPackType SDKToolManager::GetGameAssetType(const std::string& GameName) const {
    if (!dicGameInfo) return GPAssetPackType::Disable;
    auto it = dicGameInfo->find(GameName);
    return it == dicGameInfo->end() ? GPAssetPackType::Disable : it->second.GPAssetPackType;
}

int SDKToolManager::GetGameAssetState(const std::string& GameName) {
    // This test has to come before the type check: without a table GetGameAssetType() answers
    // Disable, and the game would be reported as ready (1) instead of 0.
    if (!dicGameInfo) {
        gf::CLog::Warning("GameInfo集合未null");
        return 0;
    }
    // A game that is not split into a pack has nothing to download, so it counts as ready without
    // asking the native side for a path.
    if (GetGameAssetType(GameName) == GPAssetPackType::Disable) {
        gf::CLog::Log(gf::LogTAG::GFDefault, "[" + GameName + "]不进行资源分包");
        return 1;
    }
    // The path is asked for on each call and outranks the download mark. After DownGameAsset() the
    // state is 2 while no path is known; the first query that gets a path returns 1 and drops the
    // mark, and later ones keep returning 1 as long as the path is there.
    OptString path = GetGoogleAssetPath(GameName);
    if (!path || path->empty()) return downingGameAssets.count(GameName) ? 2 : 0;
    // Erasing a name that was never marked does nothing, so packs already on the device need no
    // special case.
    downingGameAssets.erase(GameName);
    return 1;
}

// Starts a download only for a split game whose pack has no path yet. Before the table is loaded
// each game counts as Disable, so a call made too early starts nothing and is not repeated later.
void SDKToolManager::DownGameAsset(const std::string& GameName) {
    using gf::LogTAG;
    if (GetGameAssetType(GameName) == GPAssetPackType::Disable) {
        gf::CLog::Log(LogTAG::GFDefault, "[" + GameName + "]不进行资源分包,不触发下载");
        return;
    }
    OptString path = GetGoogleAssetPath(GameName);
    if (path && !path->empty()) {
        gf::CLog::Log(LogTAG::GFDefault, "本地拥有[" + GameName + "]资源包,不进行重复下载");
        return;
    }
    gf::CLog::Log(LogTAG::GFDefault, "本地未拥有[" + GameName + "]资源包");
    // The second result is true only for a new name. A repeated request for a marked game still
    // reaches the native download below; just the log text differs. GetGameAssetState() tests
    // whether the name is present, not the stored number.
    auto [it, added] = downingGameAssets.insert_or_assign(GameName, 2);
    (void)it;
    gf::CLog::Log(LogTAG::GFDefault,
                  added ? "开始下载[" + GameName + "]资源" : "[" + GameName + "] 重新下载");
    DownloadGoogleAsset(GameName);
}

// Duplicates are kept: a listener added twice is called twice per answer, and needs two removals.
void SDKToolManager::AddDownloadGoogleAssetResultCallBack(ResultListener listener) {
    m_downloadGoogleAssetResultCallBack.push_back(std::move(listener));
}
void SDKToolManager::RemoveDownloadGoogleAssetResultCallBack(const ResultListener& listener) {
    RemoveLast(m_downloadGoogleAssetResultCallBack, listener);
}
void SDKToolManager::AddDownloadGoogleAssetProgressEvent(ProgressListener listener) {
    m_downloadGoogleAssetProgressCallBack.push_back(std::move(listener));
}
void SDKToolManager::RemoveDownloadGoogleAssetProgressEvent(const ProgressListener& listener) {
    RemoveLast(m_downloadGoogleAssetProgressCallBack, listener);
}

// The three answers share one log title, as the native side's documentation does.
void SDKToolManager::downloadGoogleAssetSuccessCallBack(const std::string& data) {
    // Listeners of this answer get code 0, which stands for success; failures go through the same
    // list with their own code.
    gf::CLog::Log(gf::LogTAG::SDK, "downloadGoogleAssetSuccessCallBack回调" + data);
    std::string moduleName = Util::DataParse(data).Text("moduleName");
    // A copy: a listener may remove itself.
    for (auto listener : std::vector(m_downloadGoogleAssetResultCallBack)) listener(moduleName, 0);
}

// Shares the result list with the success answer, so listeners tell the two apart by the code.
void SDKToolManager::downloadGoogleAssetFailCallBack(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "downloadGoogleAssetSuccessCallBack回调" + data);
    AnswerData d = Util::DataParse(data);
    // A missing or unreadable errorCode becomes 2, so a broken answer is not taken for the 0 of
    // success.
    int code = Util::ParseInt32(d.Text("errorCode")).value_or(2);
    std::string moduleName = d.Text("moduleName");
    // Going over a copy keeps the loop valid when a listener adds or removes entries. One that is
    // removed during the round is still called in that round, and one that is added waits for the
    // next answer.
    for (auto listener : std::vector(m_downloadGoogleAssetResultCallBack))
        listener(moduleName, code);
}

void SDKToolManager::downloadGoogleAssetScheduleCallBack(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "downloadGoogleAssetSuccessCallBack回调" + data);
    AnswerData d = Util::DataParse(data);
    // Sizes are 64-bit, so values above 2147483647 fit. One that is missing or unreadable becomes
    // 0, so a listener that computes a percentage has to expect a total of 0.
    std::int64_t total = Util::ParseInt64(d.Text("totalSize")).value_or(0);
    std::int64_t done = Util::ParseInt64(d.Text("downloadSize")).value_or(0);
    std::string moduleName = d.Text("moduleName");
    for (auto listener : std::vector(m_downloadGoogleAssetProgressCallBack))
        listener(moduleName, done, total);
}

// The player's setting is checked here and not in VibrateStatic(), so game code that calls
// VibrateStatic() directly bypasses it.
void SDKToolManager::VibrateStatic_Override(std::int64_t milliseconds, int level) {
    if (gf::GlobalData::Vibration() != 0) VibrateStatic(milliseconds, level);
}

}  // namespace sdk
