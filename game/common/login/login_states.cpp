/*
 * Holds what the login states share (entry, exit, time-out and failure handling) and the states
 * that just wait for an event. Each waiting state runs the base entry before it subscribes and the
 * base exit after it unsubscribes. Idle moves on to CheckServerConnection, the state after the
 * server check to LoginSDK, and the logged-in state to LoginSDK for a switch or back to idle on
 * logout or an invalid login. The static LoginSuccess flag links FailLoginFlow to
 * LoginSuccess::OnEnter.
 */
#include "game/common/login/login_states.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "game/common/login/login_report.h"

namespace game::login {

namespace {

constexpr const char* kStatePrefix = "CommonGameModule.Login.";

}  // namespace

LoginStateBase::LoginStateBase(std::string_view shortName)
    : m_Name(std::string(kStatePrefix) + std::string(shortName)) {}

// Stored here as well as in OnEnter, so Procedure() has an owner before the first entry. The
// pointer is borrowed.
void LoginStateBase::OnInit(LoginFsm& fsm) {
    m_ProcedureOwner = &fsm;
}

void LoginStateBase::OnEnter(LoginFsm& fsm) {
    m_ProcedureOwner = &fsm;
    Report::ReportLoginEnterFsm(m_Name);
    // A state entered again gets its full time limit, as nothing carries over from the earlier
    // stay.
    timer = 0;
    gf::CLog::LogProcedure(fmt::format("Enter '{0}' procedure.", m_Name));
}

void LoginStateBase::OnLeave(LoginFsm&, bool) {
    Report::ReportLoginLeaveFsm(m_Name);
    gf::CLog::LogProcedure(fmt::format("Leave '{0}' procedure.", m_Name));
}

// With limit 10 and steps of 4 s the timer reads 4, 8, 12, so OnTimeOut runs on the third call. It
// runs again on later calls unless the handler leaves the state or resets the timer.
void LoginStateBase::CountTimeOut(float elapseSeconds, int limit) {
    timer += elapseSeconds;
    if (timer >= static_cast<float>(limit)) OnTimeOut();
}

void LoginStateBase::Progress(User_LoginProgress value) {
    gf::MsgDispatcher::SendMessage(LoginEvent::LoginProgress, gf::Args::Of(value));
}

// The kind of attempt picks the way back. LoginFail comes after the ChangeState call in both
// cases, so the procedure is told last.
void LoginStateBase::FailLoginFlow(LoginFailCode code, const std::string& reason) {
    Progress(User_LoginProgress::E_LoginSDK_Failed);
    LoginProcedureBase& procedure = Procedure();
    LoginFsm* fsm = m_ProcedureOwner;
    if (procedure.GetSdkLoginType() == SdkLoginType::Login) {
        gf::CLog::Log(gf::LogTAG::Login,
                      std::string("Login:登陆流程失败：") + std::string(NameOf(code)));
        timer = 0;
        ChangeState<IdelState>(fsm);
    } else {
        gf::CLog::Log(gf::LogTAG::Login,
                      std::string("Login:切换登陆流程失败：") + std::string(NameOf(code)));
        // Must be cleared before the state change: LoginSuccess::OnEnter reads the flag and would
        // otherwise call LoginComplete(true, "") for a failed switch.
        LoginStateBase::LoginSuccess = false;
        // The type is qualified because plain LoginSuccess means the static flag inside this
        // class.
        ChangeState<game::login::LoginSuccess>(fsm);
        // Replaced only after the log line, which therefore still names the original cause while
        // the procedure receives SDKCutoverLogin.
        code = LoginFailCode::SDKCutoverLogin;
    }
    procedure.LoginFail(code, reason);
}

// --- IdelState ---

IdelState::IdelState() : LoginStateBase("IdelState") {}

void IdelState::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    SubscribeEvent(LoginFSMEvent::GoCheckServerConnection,
                   EventHandler::Bind(this, &IdelState::OnGoCheck));
}

void IdelState::OnLeave(LoginFsm& fsm, bool isShutdown) {
    // Has to name the same event, object and method as the subscription in OnEnter.
    UnsubscribeEvent(LoginFSMEvent::GoCheckServerConnection,
                     EventHandler::Bind(this, &IdelState::OnGoCheck));
    LoginStateBase::OnLeave(fsm, isShutdown);
}

void IdelState::OnGoCheck(LoginFsm& fsm, const std::any&, const std::any&) {
    ChangeState<CheckServerConnection>(&fsm);
}

// --- ServerConnectionOver ---

ServerConnectionOver::ServerConnectionOver() : LoginStateBase("ServerConnectionOver") {}

void ServerConnectionOver::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    // One handler serves both events, so a first login and a switch take the same step to
    // LoginSDK.
    auto go = EventHandler::Bind(this, &ServerConnectionOver::OnGoLogin);
    SubscribeEvent(LoginFSMEvent::GoLoginSdk, go);
    SubscribeEvent(LoginFSMEvent::GoCutoverLogin, go);
}

void ServerConnectionOver::OnLeave(LoginFsm& fsm, bool isShutdown) {
    auto go = EventHandler::Bind(this, &ServerConnectionOver::OnGoLogin);
    UnsubscribeEvent(LoginFSMEvent::GoLoginSdk, go);
    UnsubscribeEvent(LoginFSMEvent::GoCutoverLogin, go);
    LoginStateBase::OnLeave(fsm, isShutdown);
}

void ServerConnectionOver::OnGoLogin(LoginFsm& fsm, const std::any&, const std::any&) {
    ChangeState<LoginSDK>(&fsm);
}

// --- LoginSuccess ---

LoginSuccess::LoginSuccess() : LoginStateBase("LoginSuccess") {}

void LoginSuccess::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    SubscribeEvent(LoginFSMEvent::GoCutoverLogin,
                   EventHandler::Bind(this, &LoginSuccess::OnGoCutover));
    auto back = EventHandler::Bind(this, &LoginSuccess::OnBackToIdle);
    SubscribeEvent(LoginFSMEvent::LoginOut, back);
    SubscribeEvent(LoginFSMEvent::LoginInvalid, back);
    // Skipped after a failed switch, which comes back here with the flag cleared; the handlers
    // above are subscribed either way, so another switch or a logout still works.
    if (LoginStateBase::LoginSuccess) Procedure().LoginComplete(true, "");
}

void LoginSuccess::OnLeave(LoginFsm& fsm, bool isShutdown) {
    UnsubscribeEvent(LoginFSMEvent::GoCutoverLogin,
                     EventHandler::Bind(this, &LoginSuccess::OnGoCutover));
    auto back = EventHandler::Bind(this, &LoginSuccess::OnBackToIdle);
    UnsubscribeEvent(LoginFSMEvent::LoginOut, back);
    UnsubscribeEvent(LoginFSMEvent::LoginInvalid, back);
    LoginStateBase::OnLeave(fsm, isShutdown);
}

void LoginSuccess::OnGoCutover(LoginFsm& fsm, const std::any&, const std::any&) {
    ChangeState<LoginSDK>(&fsm);
}

void LoginSuccess::OnBackToIdle(LoginFsm& fsm, const std::any&, const std::any&) {
    ChangeState<IdelState>(&fsm);
}

}  // namespace game::login
