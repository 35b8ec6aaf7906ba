/*
 * Sends the login flow's analytics events through one shared pattern: a typed event record is
 * fetched with its properties emptied, the values of the step are written into it, and it is
 * handed to the matching send method. The static uid links the events: the game-server answer
 * stores it, and the later events for registration, binding, sync, success and failure copy it.
 * ReportLoginServer therefore has to run before them. Without a report manager the record is null
 * and the event is skipped.
 */
#include "game/common/login/login_report.h"

#include "sdk/services/report/report_manager.h"

namespace game::login {

namespace {

// The cached record of the event with every property but the game name emptied; null without
// the report manager.
template <class R>
std::shared_ptr<R> Record(sdk::ReportManager*& rm) {
    // Handed back through the reference because callers need the manager again to send; a non-null
    // record implies that rm is non-null too.
    rm = sdk::ReportManager::Instance();
    return rm ? rm->GetNewReportJsonData<R>(true, false) : nullptr;
}

}  // namespace

namespace rec = sdk::records;

void Report::ReportLoginRequest(int type) {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_request>(rm)) {
        r->login_type = type;
        rm->NewReport_login_request(r);
    }
}

void Report::ReportLoginSdk(int result, const std::string& reason) {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_sdk>(rm)) {
        r->login_result = result;
        r->login_errormsg = reason;
        rm->NewReport_login_sdk(r);
    }
}

void Report::ReportLoginStartServer(const std::string& userId) {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_startserver>(rm)) {
        r->login_usreid = userId;
        rm->NewReport_login_startserver(r);
    }
}

void Report::ReportLoginServer(std::int64_t id, int result, const std::string& reason,
                               bool isNewDevice, bool isNewPlayer) {
    // Stored before the record is requested, so uid is updated even when nothing can be sent. A
    // failed login passes 0, and the events after it then carry "0".
    uid = std::to_string(id);
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_server>(rm)) {
        r->login_uid = uid;
        r->login_result = result;
        r->login_errormsg = reason;
        // The flags travel as numbers: true becomes 1 and false becomes 0.
        r->login_isnewdevice = isNewDevice ? 1 : 0;
        r->login_isnewplayer = isNewPlayer ? 1 : 0;
        rm->NewReport_login_server(r);
    }
}

// Takes no id of its own, so it must follow the ReportLoginServer call of the same answer.
void Report::ReportLoginRegister() {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_register>(rm)) {
        r->login_uid = uid;
        rm->NewReport_login_register(r);
    }
}

void Report::ReportLoginBind() {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_bind>(rm)) {
        r->login_uid = uid;
        rm->NewReport_login_bind(r);
    }
}

void Report::ReportLoginSynDataFsmSuccess() {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_syndata_fsmsuccess>(rm)) {
        r->login_uid = uid;
        rm->NewReport_login_syndata_fsmsuccess(r);
    }
}

void Report::ReportLoginSuccess() {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_success>(rm)) {
        r->login_uid = uid;
        rm->NewReport_login_success(r);
    }
}

void Report::ReportLoginFail(const std::string& reason) {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_fail>(rm)) {
        r->login_uid = uid;
        r->login_errormsg = reason;
        rm->NewReport_login_fail(r);
    }
}

void Report::ReportLoginEnterFsm(const std::string& stateName) {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_enterfsm>(rm)) {
        r->login_fsmname = stateName;
        rm->NewReport_login_enterfsm(r);
    }
}

void Report::ReportLoginLeaveFsm(const std::string& stateName) {
    sdk::ReportManager* rm;
    if (auto r = Record<rec::login_leavefsm>(rm)) {
        r->login_fsmname = stateName;
        rm->NewReport_login_leavefsm(r);
    }
}

}  // namespace game::login
