/*
 * Fills typed records for video, UI, payment, login and error events and sends them as JSON
 * events. Operations that build their own record take the cached one from GetNewReportJsonData,
 * emptied of the last call's values, set its fields and pass it to OnNewEvent, which drops it
 * while new reports are off. That cached record is shared by later calls for the same event, so it
 * must be filled and sent in one go. Other operations send the caller's record and skip null ones.
 * ReportGameNetInfo limits repeats by time, and CheckWebGLEventOnce by a saved list of keys.
 */
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "sdk/services/report/cash_data.h"
#include "sdk/services/report/report_manager.h"

namespace sdk {
namespace {

const std::string& modeName() {
    return gf::AppSetting::mineGameModelName;
}

// The video events: name, level of the last level start, mode; the three-argument ones also
// their two parameters.
template <class T>
void videoEvent(ReportManager& rm, const std::string& name, const std::string* param1 = nullptr,
                const std::string* param2 = nullptr) {
    // OnNewEvent would drop the record anyway; leaving early also spares the shared record from
    // being cleared and filled.
    if (!ReportManager::isUseNewReport()) return;
    auto record = rm.GetNewReportJsonData<T>(true, false);
    record->video_name = name;
    // This is the level of the last NewReportGameStart, so a video shown in a menu after level 12
    // still reports 12.
    record->mode_level = ReportManager::mode_Level;
    record->mode_name = modeName();
    // A null pointer means the event has no such parameter and the property stays unset; an empty
    // string is still assigned.
    if (param1) record->video_param1 = *param1;
    if (param2) record->video_param2 = *param2;
    rm.OnNewEvent(*record);
}

}  // namespace

void ReportManager::NewReportVideoUnable(const std::string& video_name) {
    videoEvent<records::video_unable>(*this, video_name);
}
void ReportManager::NewReportVideoNoAds(const std::string& video_name) {
    videoEvent<records::video_noAds>(*this, video_name);
}
void ReportManager::NewReportVideoShow(const std::string& video_name, const std::string& p1,
                                       const std::string& p2) {
    videoEvent<records::video_show>(*this, video_name, &p1, &p2);
}
void ReportManager::NewReportVideoClick(const std::string& video_name, const std::string& p1,
                                        const std::string& p2) {
    videoEvent<records::video_click>(*this, video_name, &p1, &p2);
}
void ReportManager::NewReportVideoSuccess(const std::string& video_name, const std::string& p1,
                                          const std::string& p2) {
    videoEvent<records::video_success>(*this, video_name, &p1, &p2);
}
void ReportManager::NewReportVideoFail(const std::string& video_name, const std::string& p1,
                                       const std::string& p2) {
    videoEvent<records::video_fail>(*this, video_name, &p1, &p2);
}
void ReportManager::NewReportVideoPlay(const std::string& video_name, const std::string& p1,
                                       const std::string& p2) {
    videoEvent<records::video_play>(*this, video_name, &p1, &p2);
}

void ReportManager::NewReportOpenUI(const std::string& UIName, int, const std::string& LastUIName,
                                    int) {
    if (!isUseNewReport()) return;
    auto record = GetNewReportJsonData<records::ui_open>(true, false);
    record->ui_name = UIName;
    // Without a previous screen the property stays empty and is left out of the JSON.
    if (!LastUIName.empty()) record->ui_name_last = LastUIName;
    OnNewEvent(*record);
}

void ReportManager::NewReportCloseUI(const std::string& UIName, int, int) {
    if (!isUseNewReport()) return;
    auto record = GetNewReportJsonData<records::ui_close>(true, false);
    record->ui_name = UIName;
    OnNewEvent(*record);
}

void ReportManager::NewReportSkinUnlock(const std::shared_ptr<records::skin_unlock>& record) {
    if (record && isUseNewReport()) OnNewEvent(*record);
}

void ReportManager::NewReportSkinUse(const std::shared_ptr<records::skin_use>& record) {
    if (record && isUseNewReport()) OnNewEvent(*record);
}

void ReportManager::NewReportPayShow(
    const std::vector<std::shared_ptr<records::pay_show>>* pay_show) {
    if (!isUseNewReport()) return;
    // Null and empty lists differ: null logs a warning, an empty list sends nothing silently, and
    // null entries inside a list are skipped.
    if (!pay_show) {
        gf::CLog::Warning("上报：payShow数据为null");
        return;
    }
    for (const auto& record : *pay_show)
        if (record) OnNewEvent(*record);
}

void ReportManager::NewReoirtPayClick_WebGL(const std::string& sku) {
    // There is no switch check in this method or in several below; they rely on the one behind
    // OnNewEvent.
    auto record = GetNewReportJsonData<in_app_purchase>(true, false);
    record->action = "start";
    record->sku = sku;
    OnNewEvent(*record);
}

// The three callers share one cached activity_start record and differ only in the activity name.
void ReportManager::sendActivity(const char* name) {
    auto record = GetNewReportJsonData<records::activity_start>(true, false);
    record->activity_name = name;
    OnNewEvent(*record);
}

void ReportManager::ReportGMToolOpen() {
    sendActivity("gmtool_open");
}
void ReportManager::ReportGMLogOpen() {
    sendActivity("gmtool_showlog");
}
void ReportManager::ReportGetDType() {
    sendActivity("GetDomain_illegal");
}

void ReportManager::ReportLoginUserIDChange(const std::string& preUserId,
                                            const std::string& userId) {
    // Only an unchanged, non-empty id is skipped. Going from "" to "u1" is sent, and so is a call
    // with both ids empty.
    if (!preUserId.empty() && preUserId == userId) return;
    auto record = GetNewReportJsonData<records::login_userid_change>(true, false);
    // An empty id is replaced by a visible placeholder so that the property is still filled in.
    record->login_lastuid = preUserId.empty() ? "空" : preUserId;
    record->login_uid = userId.empty() ? "空" : userId;
    OnNewEvent(*record);
}

void ReportManager::Reportclient_error(int errorId, const std::string& errorMsg) {
    auto record = GetNewReportJsonData<records::engine_error>(true, false);
    record->engine_errorid = errorId;
    record->engine_errormsg = errorMsg;
    OnNewEvent(*record);
}

void ReportManager::ReportSaveUserData(const std::string& Info) {
    auto record = GetNewReportJsonData<records::engine_save_userdata>(true, false);
    record->engine_data_info = Info;
    OnNewEvent(*record);
}

void ReportManager::ReportGameNetInfo(int netType, const std::string& url,
                                      const std::string& result, int errorCode,
                                      const std::string& errorMsg, int time) {
    // Unscaled time keeps the interval in real seconds even when the game slows or stops its own
    // time.
    const double now = eng::time().unscaledTime;
    // One window covers all requests, whatever their type or address. With an interval of 10, a
    // report at 100 blocks calls up to just before 110; a call at exactly 110 passes. Blocked
    // calls are dropped, not queued.
    if (now < netReportWeekTime) {
        gf::CLog::FrameworkLog("网络上报时间间隔不满足要求");
        return;
    }
    netReportWeekTime = now + netReportInterval;
    auto record = GetNewReportJsonData<records::login_ReportGameNetInfo>(true, false);
    record->login_nettype = netType;
    record->result = result;
    record->login_url = url;
    record->login_errorcode = errorCode;
    record->login_errormsg = errorMsg;
    record->login_time = time;
    OnNewEvent(*record);
}

// Returns true only for a key not yet in the list. It sends nothing itself, so the caller sends
// the event when it gets true.
bool ReportManager::CheckWebGLEventOnce(const std::string& eventId) {
    // Must be a reference: with a copy, the new key would never reach the data that SaveCashData
    // stores.
    auto& keys = CashDataUtility::SDKCashData().OnceReportKeys;
    if (std::find(keys.begin(), keys.end(), eventId) != keys.end()) {
        gf::CLog::SDKLog("WX：单次上报事件[" + eventId + "]已经上报过");
        return false;
    }
    keys.push_back(eventId);
    CashDataUtility::SaveCashData();
    return true;
}

// For events that carry a mode: the current mode name overwrites whatever the caller's record
// held, then the record is sent.
#define SDK_PASS_MODE(event)                                                               \
    void ReportManager::NewReport_##event(const std::shared_ptr<records::event>& record) { \
        if (!record) return;                                                               \
        record->mode_name = modeName();                                                    \
        OnNewEvent(*record);                                                               \
    }
#define SDK_PASS_PLAIN(event)                                                              \
    void ReportManager::NewReport_##event(const std::shared_ptr<records::event>& record) { \
        if (record) OnNewEvent(*record);                                                   \
    }
// Defines the methods that the header declares from the same list. An event in the mode group
// needs a mode_name member, or its method does not compile.
SDK_REPORT_PASS_THROUGH(SDK_PASS_MODE, SDK_PASS_PLAIN)
#undef SDK_PASS_MODE
#undef SDK_PASS_PLAIN

}  // namespace sdk
