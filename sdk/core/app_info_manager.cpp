/*
 * Answers questions about the application, device and channel by sending each to an alternative
 * ISDK or to the Java bridge. The plain operations get their bodies from the table, while those
 * that need an extra log line or check are written out here. The online country code takes two
 * steps: a request goes out, and the answer returns later as a message registered in awake().
 */
#include "sdk/core/app_info_manager.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "sdk/core/app_info_android.h"
#include "sdk/core/dispatch.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/service_links.h"
#include "sdk/core/util.h"

namespace sdk {

#define SDK_APP_INFO_DEF(...) SDK_MANAGER_DEF(AppInfoManager, AppInfoAndroid, __VA_ARGS__)
SDK_APP_INFO_OPS(SDK_APP_INFO_DEF)
#undef SDK_APP_INFO_DEF

namespace {

// Identifiers read on the native path, then logged whatever the path.
template <class Alt, class Native>
OptString LoggedId(std::string_view javaName, Alt&& alt, Native&& native) {
    // The caller gets the optional unchanged; a missing id looks like an empty one only in the
    // log.
    OptString v = Dispatch<OptString>(alt, native);
    gf::CLog::Log(gf::LogTAG::SDK,
                  "调用代理层" + std::string(javaName) + ": 结果为:[" + v.value_or("") + "]");
    return v;
}

}  // namespace

void AppInfoManager::awake() {
    // The message name is the contract with the sender: a different spelling here would leave
    // country code requests unanswered.
    instance_ = this;
    onMessage("OnlineIsoCountryCodeCallback",
              [this](const std::string& data) { OnlineIsoCountryCodeCallback(data); });
}

OptString AppInfoManager::GetAndroidId() {
    return LoggedId(
        "getAndroidId", [](ISDK& s) { return s.GetAndroidId(); },
        [] { return AppInfoAndroid::GetAndroidId(); });
}

OptString AppInfoManager::GetIMEI() {
    return LoggedId(
        "getIMEI", [](ISDK& s) { return s.GetIMEI(); }, [] { return AppInfoAndroid::GetIMEI(); });
}

OptString AppInfoManager::GetIMSI() {
    return LoggedId(
        "getIMSI", [](ISDK& s) { return s.GetIMSI(); }, [] { return AppInfoAndroid::GetIMSI(); });
}

OptString AppInfoManager::GetIDFA() {
    // The table gives this entry no Java class, so there is no native branch to pass.
    OptString v = DispatchAltOnly<OptString>([](ISDK& s) { return s.GetIDFA(); });
    gf::CLog::Log(gf::LogTAG::SDK, "调用代理层getIDFA: 结果为:[" + v.value_or("") + "]");
    return v;
}

int AppInfoManager::GetATTrackStateStatic() {
    int v = DispatchAltOnly<int>([](ISDK& s) { return s.GetATTrackStateStatic(); });
    gf::CLog::Log(gf::LogTAG::SDK,
                  "调用代理层getATTrackStateStatic: 结果为:[" + std::to_string(v) + "]");
    return v;
}

void AppInfoManager::ShowAllowedUserATTrackStatic() {
    DispatchAltOnly<void>([](ISDK& s) { s.ShowAllowedUserATTrackStatic(); });
    gf::CLog::Log(gf::LogTAG::SDK, "调用代理层showAllowedUserATTrackStatic:");
}

void AppInfoManager::SetGameId(int gameId) {
    gf::AppSetting::GameId = gameId;
    // Both ends are accepted: 3000 and 5000 pass, 2999 is reported. The report stops nothing, and
    // the id is still stored and sent on.
    if (gameId < 3000 || gameId > 5000) {
        std::string text = "GameID=[" + std::to_string(gameId) + "]错误";
        gf::CLog::Error(text);
        if (auto* tools = SDKToolManager::Instance()) tools->ShowToast(text);
    }
    Dispatch<void>([&](ISDK& s) { s.SetGameId(gameId); },
                   [&] { AppInfoAndroid::SetGameId(gameId); });
}

std::pair<int, int> AppInfoManager::GetAppChannel_Override() {
    return ParseAppChannel(GetAppChannel());
}

const ChannelInfo& AppInfoManager::GetChannelInfoStatic_Override() {
    // The optional tells "not read yet" from "read and empty". The reference points into this
    // manager and must not outlive it.
    if (!channelInfo) channelInfo = ReadChannelInfo(GetChannelInfoStatic());
    return *channelInfo;
}

void AppInfoManager::GetOnlineOsCountryCode_Override(
    std::function<void(const std::string&)> callback) {
    // Stored before the request, so the function is in place whenever the answer comes. A second
    // request replaces the first one's callback.
    OsCountryCodeCallBack = std::move(callback);
    GetOnlineOsCountryCode();
}

void AppInfoManager::OnlineIsoCountryCodeCallback(const std::string& data) {
    gf::CLog::Log(gf::LogTAG::SDK, "AppInfo:收到设备地区回调：" + data);
    std::string code = Util::DataParse(data).Text("result");
    // {"result":"US"} passes "US" on. An empty result asks the device instead, and if that has
    // none either the callback gets "".
    if (code.empty()) {
        gf::CLog::Log(gf::LogTAG::SDK, "AppInfo:通过在线参数获取的设备地区为null，调用本地的：");
        code = GetOsCountryCode().value_or("");
    }
    // The callback is kept after the call, so a further answer reaches it too.
    if (OsCountryCodeCallBack) OsCountryCodeCallBack(code);
}

std::string AppInfoManager::Dev_ID() const {
    // Instance() is used as a reference here, so its existence is checked first.
    if (!QEVSDKManager::HasInstance()) return {};
    auto* cache = QEVSDKManager::Instance().FindLink<SdkCacheLink>();
    return cache ? cache->CachedDeviceId().value_or("") : std::string();
}

}  // namespace sdk
