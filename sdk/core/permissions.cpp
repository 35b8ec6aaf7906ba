#include "sdk/core/permissions.h"

#include <fmt/format.h>

#include <charconv>

#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/global/global_data.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/qev_sdk_manager.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/service_links.h"

namespace sdk {

namespace {

void Log(const std::string& text) {
    gf::CLog::Log(gf::LogTAG::SDK, text);
}

std::string Online(const char* key) {
    auto* info = AppInfoManager::Instance();
    return info ? info->GetOnlineConfigParams(key).value_or("") : std::string();
}

int TrackState() {
    auto* info = AppInfoManager::Instance();
    return info ? info->GetATTrackStateStatic() : 0;
}

int NotificationsAllowed() {
    auto* tools = SDKToolManager::Instance();
    return tools ? tools->IsAllowedUserNotificationStatic() : 0;
}

bool DesignMode() {
    return IsOpen(SDKOpenFunction::DesignMode);
}

}  // namespace

const char* PermissionTypeName(PermissionType type) {
    return type == PermissionType::Push ? "Push" : type == PermissionType::IDFA ? "IDFA" : "";
}

bool PermissionRequestBase::ParsingParams(const std::string& text) {
    const auto bar = text.find('_');
    if (bar == std::string::npos || text.find('_', bar + 1) != std::string::npos) {
        Log("解析[" + text + "]参数失败，参数格式错误=");
        return false;
    }
    const std::string count = text.substr(0, bar), seconds = text.substr(bar + 1);
    int n = 0;
    auto r = std::from_chars(count.data(), count.data() + count.size(), n);
    if (count.empty() || r.ec != std::errc() || r.ptr != count.data() + count.size()) {
        Log("解析参数失败，解析[" + text + "]时发生了异常" + "count is not an integer");
        return false;
    }
    needOpenUICount = n;
    float s = 0;
    auto r2 = std::from_chars(seconds.data(), seconds.data() + seconds.size(), s);
    if (seconds.empty() || r2.ec != std::errc() || r2.ptr != seconds.data() + seconds.size()) {
        Log("解析参数失败，解析[" + text + "]时发生了异常" + "seconds are not a number");
        return false;
    }
    needGameTimes = s;
    return true;
}

IdfaPermissionRequest::IdfaPermissionRequest() {
    if (!DesignMode()) {
        isNeedRequestPermission = true;
        return;
    }
    const std::string text = Online("IDFA_touchtime");
    if (text.empty()) return;
    if (ParsingParams(text)) {
        isNeedRequestPermission = true;
        gf::GlobalData::SetIDFATouchtime(fmt::format("{}_{}", needOpenUICount, needGameTimes));
    }
}

bool IdfaPermissionRequest::IsRequestDue(int openUICount, double gameTime) {
    Log(fmt::format(
        "IDFA:触发检查权限OpenHomeUITimes=[{0}] GameTimes=[{1}] isNeedRequestPermission=[{2}]",
        openUICount, gameTime, isNeedRequestPermission ? "True" : "False"));
    if (!isNeedRequestPermission) return false;
    const int state = DesignMode() ? TrackState() : -1;
    Log(fmt::format("IDFA:当前IDFA的状态{0}", state));
    Log(fmt::format("IDFA:needOpenUICount={0} OpenUICount={1} needGameTimes={2} GameTimes={3} ",
                    needOpenUICount, openUICount, needGameTimes, gameTime));
    return state == -1 && openUICount >= needOpenUICount && gameTime >= needGameTimes;
}

void IdfaPermissionRequest::ShowSystemRequest() {
    Log("IDFA:申请IDFA权限");
    if (auto* info = AppInfoManager::Instance()) info->ShowAllowedUserATTrackStatic();
}

PushPermissionRequest::PushPermissionRequest() {
    if (!DesignMode() || NotificationsAllowed() != 0 || gf::GlobalData::NoticeCount() != 0) return;
    isNeedRequestPermission = true;
    const std::string text = Online("Notice_touchtime");
    if (!text.empty()) {
        if (ParsingParams(text)) {
            gf::GlobalData::SetNoticeTouchtime(
                fmt::format("{}_{}", needOpenUICount, needGameTimes));
            return;
        }
        const std::string saved = gf::GlobalData::NoticeTouchtime();
        if (!saved.empty()) {
            if (ParsingParams(saved)) return;
            gf::GlobalData::SetNoticeTouchtime("");
        }
    }
    needOpenUICount = 1;
    needGameTimes = 0;
}

bool PushPermissionRequest::IsRequestDue(int openUICount, double gameTime) {
    return isNeedRequestPermission && openUICount >= needOpenUICount && gameTime >= needGameTimes;
}

void PushPermissionRequest::ShowSystemRequest() {
    gf::GlobalData::SetNoticeCount(1);
    if (auto* tools = SDKToolManager::Instance()) tools->ShowAllowedUserNotificationStatic();
}

void PushPermissionRequest::ActivelyRequestPermission() {
    if (!DesignMode()) {
        Log("审核开，不进行推送权限申请！！！！");
        return;
    }
    if (gf::GlobalData::NoticeCount() != 0) {
        if (auto* info = AppInfoManager::Instance()) info->JumpToAppSetting();
        return;
    }
    Log("系统申请还没有弹出，调用系统申请");
    ShowSystemRequest();
}

PermissionRequestBase* PermissionMgr::Request(PermissionType type) {
    for (auto& [t, r] : requests)
        if (t == type) return r.get();
    return nullptr;
}

void PermissionMgr::DefineRequestPermission(PermissionType type) {
    if (Request(type)) {
        Log(fmt::format("权限申请错误---重复的权限申请=[{0}]", PermissionTypeName(type)));
        return;
    }
    std::unique_ptr<PermissionRequestBase> request;
    if (type == PermissionType::IDFA) request = std::make_unique<IdfaPermissionRequest>();
    if (type == PermissionType::Push) request = std::make_unique<PushPermissionRequest>();
    if (!request) return;
    requests.emplace_back(type, std::move(request));
    hasDefinedRequests = true;
}

void PermissionMgr::CheckRequestPermission(int openHomeUITimes, double gameTimes) {
    Log(fmt::format("IDFA:触发申请权限OpenHomeUITimes=[{0}] GameTimes=[{1}]", openHomeUITimes,
                    gameTimes));
    if (!hasDefinedRequests) return;
    Log("IDFA:寻找定义的权限");
    PermissionRequestBase* chosen = nullptr;
    for (auto& [type, request] : requests)
        if (request->IsRequestDue(openHomeUITimes, gameTimes) &&
            (!chosen || request->GetPriority() > chosen->GetPriority()))
            chosen = request.get();
    if (chosen) chosen->ShowSystemRequest();
}

void PermissionMgr::ActivelyRequestPermission(PermissionType type) {
    if (auto* request = Request(type)) {
        request->ActivelyRequestPermission();
        return;
    }
    Log(fmt::format("没有定义[{0}]权限", PermissionTypeName(type)));
}

void PermissionMgr::ClearRequests() {
    hasDefinedRequests = false;
    requests.clear();
}

bool PermissionMgr::UserNotificationPermission() {
    return NotificationsAllowed() == 1;
}

bool PermissionMgr::IDFAPermission() {
    return TrackState() == 1;
}

const char* IDFAStateName(IDFAState state) {
    switch (state) {
        case IDFAState::NoIDFA:
            return "NoIDFA";
        case IDFAState::NoOpenIDFA:
            return "NoOpenIDFA";
        case IDFAState::NoReceiveAward:
            return "NoReceiveAward";
        case IDFAState::ReceiveAward:
            return "ReceiveAward";
    }
    return "";
}

void IDFAHelper::ReportIDFAStep(const std::string& step) {
    if (QEVSDKManager::HasInstance())
        if (auto* reports = QEVSDKManager::Instance().FindLink<ReportRootLink>())
            reports->ReportEventOnlyOnce("IDFAreward", step + "_" + gf::AppSetting::MineGameName());
}

IDFAState IDFAHelper::RefreshIDFAState() {
    const int s = TrackState();
    if (s == 2) return CurrentState = IDFAState::NoIDFA;
    if (s == 1) {
        ReportIDFAStep("Open");
        gf::GlobalData::SetIDFAIsOpen(1);
        CurrentState = gf::GlobalData::IDFAReceiveAward() != 0 ? IDFAState::ReceiveAward
                                                               : IDFAState::NoReceiveAward;
    } else {
        if (gf::GlobalData::IDFAIsOpen() == 1) ReportIDFAStep("Close");
        CurrentState = IDFAState::NoOpenIDFA;
        gf::GlobalData::SetIDFAIsOpen(0);
    }
    if (gf::GlobalData::IDFAReceiveAward() == 1) CurrentState = IDFAState::ReceiveAward;
    return CurrentState;
}

bool IDFAHelper::RefreshIDFAEnterState() {
    const bool configured = Online(("IDFA_Game_" + gf::AppSetting::MineGameName()).c_str()) == "1";
    const IDFAState state = RefreshIDFAState();
    if (!configured) {
        Log("IDFA:在线参数配置错误");
        return false;
    }
    if (!DesignMode()) {
        Log("IDFA:审核状态，不开启入口");
        return false;
    }
    Log(fmt::format("IDFA:iDFAState={0}", IDFAStateName(state)));
    IsEnterOpen = state == IDFAState::NoOpenIDFA || state == IDFAState::NoReceiveAward;
    return IsEnterOpen;
}

void IDFAHelper::OnOpenTrackingClick() {
    if (CurrentState != IDFAState::NoOpenIDFA) return;
    ReportIDFAStep("Click");
    auto* info = AppInfoManager::Instance();
    if (!info) return;
    if (TrackState() == -1)
        info->ShowAllowedUserATTrackStatic();
    else
        info->ShowPreferences();
}

void IDFAHelper::MarkTrackingOpen() {
    if (CurrentState == IDFAState::NoReceiveAward) gf::GlobalData::SetIDFAIsOpen(1);
}

void IDFAHelper::MarkAwardReceived() {
    gf::GlobalData::SetIDFAReceiveAward(1);
    gf::UserDataPrefs::OnSave();
    CurrentState = IDFAState::ReceiveAward;
}

}  // namespace sdk
