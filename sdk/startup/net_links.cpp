// The network layer's reports and app facts, answered by the SDK services.
#include "framework/net/game_data_version_mgr.h"
#include "framework/net/net_hooks.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/services/report/report_manager.h"
#include "sdk/startup/startup_links.h"

namespace sdk {

namespace {

// Fills only login_uid; the caller adds the fields of its own event before sending. It takes a
// reference, so callers must rule out a null manager first.
template <class R>
std::shared_ptr<R> NewRecord(ReportManager& rm, const std::string& uid) {
    auto record = rm.GetNewReportJsonData<R>(true, false);
    record->login_uid = uid;
    return record;
}

// Picks the record type and sender by exact, case-sensitive name, since each event has its own of
// both. A name that matches no branch sends nothing, as does a missing manager. For example,
// login_SynDatachangeuser also carries lastUid, while login_focusupdate adds nothing to the uid.
// All the events here are PLAIN rows of the pass-through table, so they go out without a mode_name
// stamp.
void ReportLoginSync(const gf::LoginSyncReport& r) {
    auto* rm = ReportManager::Instance();
    if (!rm) return;
    const std::string& n = r.name;
    if (n == "login_startsyndata") {
        auto rec = NewRecord<records::login_startsyndata>(*rm, r.uid);
        rec->login_isfocusupdate = r.isFocusUpdate;
        rec->login_isnewplayer = r.isNewPlayer;
        rm->NewReport_login_startsyndata(rec);
    } else if (n == "login_SynDatachangeuser") {
        auto rec = NewRecord<records::login_SynDatachangeuser>(*rm, r.uid);
        rec->login_lastuid = r.lastUid;
        rm->NewReport_login_SynDatachangeuser(rec);
    } else if (n == "login_focusupdate") {
        rm->NewReport_login_focusupdate(NewRecord<records::login_focusupdate>(*rm, r.uid));
    } else if (n == "login_focusupload") {
        rm->NewReport_login_focusupload(NewRecord<records::login_focusupload>(*rm, r.uid));
    } else if (n == "login_synData_needUpdateData") {
        auto rec = NewRecord<records::login_synData_needUpdateData>(*rm, r.uid);
        rec->login_keys = r.keys;
        rm->NewReport_login_synData_needUpdateData(rec);
    } else if (n == "login_syndata_needuploaddata") {
        auto rec = NewRecord<records::login_syndata_needuploaddata>(*rm, r.uid);
        rec->login_keys = r.keys;
        rm->NewReport_login_syndata_needuploaddata(rec);
    } else if (n == "login_syndata_actionsuccess") {
        rm->NewReport_login_syndata_actionsuccess(
            NewRecord<records::login_syndata_actionsuccess>(*rm, r.uid));
    }
}

// The getter comes in as a member pointer so that the three fact hooks share one null check. A
// missing manager and an empty optional both give "", so the caller cannot tell them apart.
std::string AppFact(OptString (AppInfoManager::*op)()) {
    auto* info = AppInfoManager::Instance();
    if (!info) return {};
    return (info->*op)().value_or("");
}

}  // namespace

// The hooks look up their manager when they are called, not while linking, so this may run before
// the managers exist.
void LinkNetwork() {
    gf::NetLinks::SetHooks({
        .reportGameNetInfo =
            [](int netType, const std::string& url, const std::string& result, int errorCode,
               const std::string& errorMsg, int timeMs) {
                if (auto* rm = ReportManager::Instance())
                    rm->ReportGameNetInfo(netType, url, result, errorCode, errorMsg, timeMs);
            },
        .reportHttpError =
            [](int errorCode, const std::string& uid) {
                auto* rm = ReportManager::Instance();
                if (!rm) return;
                // Must follow the null check above, because NewRecord is handed the dereferenced
                // manager.
                auto rec = NewRecord<records::login_nethttperror>(*rm, uid);
                rec->login_errorcode = errorCode;
                rm->NewReport_login_nethttperror(rec);
            },
        .reportLoginSync = ReportLoginSync,
        .versionName = [] { return AppFact(&AppInfoManager::GetVersionName); },
        .packageName = [] { return AppFact(&AppInfoManager::GetPackageName); },
        .deviceId = [] { return AppFact(&AppInfoManager::GetDeviceId); },
    });
    gf::LinkDataSync();
}

}  // namespace sdk
