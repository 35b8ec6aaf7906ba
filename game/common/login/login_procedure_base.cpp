/*
 * Drives the login as a state machine and looks after the user data, bus listeners and logout
 * window around it. Init comes first: it creates the machine and subscribes the listeners, and
 * Dispose undoes both. Calls such as Login, CutoverLogin and loginCallback become events for the
 * current state. LoginComplete closes an attempt, directly or by way of LoginFail, and either
 * saves the user or, after a failed switch, puts the previous one back. Account removal runs
 * beside this, from LogOut through OnLogoutConfirmed to ReceiveLoginOut.
 */
#include "game/common/login/login_procedure_base.h"

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/net/http_manager.h"
#include "game/common/login/login_helper.h"
#include "game/common/login/login_out_ui.h"
#include "game/common/login/login_report.h"
#include "game/common/login/login_states.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/util.h"

namespace game::login {

namespace {

using Bus = gf::MsgDispatcher;
using BusHandler = gf::MsgDispatcher::EventHandler;

// The SDK's saved login user file; tests put a store of their own in its place.
SavedLoginUser UtilStore() {
    // The functions are matched to SavedLoginUser's members by position: read, save, delete, then
    // resolve a text into a user.
    return {[] { return std::shared_ptr<gf::LoginUserData>(sdk::Util::ReadLoginUserInfo()); },
            [](const gf::LoginUserData& user) { sdk::Util::SaveLoginUserInfo(user); },
            [] { sdk::Util::DeleteLoginInfo(); },
            [](const std::string& text) {
                return std::shared_ptr<gf::LoginUserData>(sdk::Util::ResolveUserInfo(text));
            }};
}

SavedLoginUser& SavedSlot() {
    // One store serves every procedure, so SetSavedLoginUser changes it for all of them.
    static SavedLoginUser link = UtilStore();
    return link;
}

}  // namespace

std::string_view NameOf(LoginFailCode code) {
    // There is no default label, so a compiler that checks switches can point out a new code
    // without a name. The return after the switch covers values outside the enum.
    switch (code) {
        case LoginFailCode::unknown:
            return "unknown";
        case LoginFailCode::ServerConnection:
            return "ServerConnection";
        case LoginFailCode::LoginSDK:
            return "LoginSDK";
        case LoginFailCode::LoginServer:
            return "LoginServer";
        case LoginFailCode::SynData:
            return "SynData";
        case LoginFailCode::SDKCutoverLogin:
            return "SDKCutoverLogin";
        case LoginFailCode::ServerCutoverLogin:
            return "ServerCutoverLogin";
        case LoginFailCode::CheckConnectionOften:
            return "CheckConnectionOften";
        case LoginFailCode::FSMStateError:
            return "FSMStateError";
    }
    return "unknown";
}

float GameTime() {
    return eng::Player::hasCurrent() ? static_cast<float>(eng::player().time().time) : 0.f;
}

void LoginProcedureBase::SetSavedLoginUser(SavedLoginUser link) {
    SavedSlot() = std::move(link);
}

const SavedLoginUser& LoginProcedureBase::Saved() {
    return SavedSlot();
}

LoginProcedureBase::~LoginProcedureBase() {
    // Dispose clears both conditions, so a procedure that was already disposed is not taken down
    // twice.
    if (m_FsmManager || m_Listening) Dispose();
    // The window's confirm callback captures this, so the window must not outlive the procedure.
    // Dispose leaves the window alone; it goes here.
    if (m_LoginOutObject) eng::destroy(m_LoginOutObject.get());
}

void LoginProcedureBase::Init(const std::string& url, const std::string& appVersion) {
    gf::HttpManager::Instance().Init(url, nullptr);
    if (!appVersion.empty()) LoginHelper::SetAppVersion(appVersion);
    if (auto* accounts = sdk::AppUserManager::Instance()) accounts->LoginProcedure = this;
    m_UseInfo = std::make_shared<LoginUseInfo>();
    m_FsmManager = &gf::GameFrameEntry::GetModule<gf::FsmManager>();
    // CheckServerConnection and LoginSuccess are also methods of this class, and inside a member
    // function those names hide the state types. That is why these two are written with their
    // namespace.
    gf::Fsm<LoginProcedureBase>::StateList states{
        std::make_shared<IdelState>(),
        std::make_shared<game::login::CheckServerConnection>(),
        std::make_shared<ServerConnectionOver>(),
        std::make_shared<LoginSDK>(),
        std::make_shared<LoginServer>(),
        std::make_shared<LoginSynData>(),
        std::make_shared<CutoverLoginSynData>(),
        std::make_shared<game::login::LoginSuccess>(),
    };
    // The object's address serves as the machine's name, which keeps procedures that exist at the
    // same time apart.
    m_Fsm = m_FsmManager->CreateFsm<LoginProcedureBase>(
        std::to_string(reinterpret_cast<std::uintptr_t>(this)), this, states);
    m_Fsm->Start<IdelState>();
    // Each listener added here needs its counterpart in RemoveListeners, or the bus would keep a
    // handler bound to a destroyed procedure.
    Bus::AddEventListener(gf::GlobalEventType::ReceiveLoginOut,
                          BusHandler::Bind(this, &LoginProcedureBase::ReceiveLoginOut));
    Bus::AddEventListener(gf::GlobalEventType::ReceiveGetOtherGameData,
                          BusHandler::Bind(this, &LoginProcedureBase::ReceiveGetOtherGameData));
    Bus::AddEventListener(gf::GlobalEventType::ReceiveUserAttachment,
                          BusHandler::Bind(this, &LoginProcedureBase::ReceiveUserAttachment));
    m_Listening = true;
}

// Starts a server check if the wait after a failure is over and the machine is idle. True means
// that the check has begun, not that the server answered.
bool LoginProcedureBase::CheckServerConnection() {
    auto* current = m_Fsm ? m_Fsm->CurrentState() : nullptr;
    const auto* state = dynamic_cast<const LoginStateBase*>(current);
    gf::CLog::Log(gf::LogTAG::Login,
                  "检查服务器连接时得状态：" + (state ? state->Name() : std::string("null")));
    LoginFailCode code;
    // 0 means that no wait is set; without the second test, a first check at time 0 would be
    // refused, as 0 <= 0. After a failure at 42 s the limit is 52: a check at 50 is refused, one
    // at 52.5 goes through.
    if (GameTime() <= m_NextCheckTime && m_NextCheckTime > 0) {
        code = LoginFailCode::CheckConnectionOften;
    } else if (current && dynamic_cast<IdelState*>(current)) {
        // Sent ahead of the event, so listeners hear of the start before anything the new state
        // sends.
        Bus::SendMessage(LoginEvent::LoginProgress,
                         gf::Args::Of(User_LoginProgress::E_CheckServerConnection_Begin));
        m_Fsm->FireEvent(this, LoginFSMEvent::GoCheckServerConnection);
        return true;
    } else {
        code = LoginFailCode::FSMStateError;
    }
    // A refusal does not move m_NextCheckTime, so trying too early does not lengthen the wait.
    FailToConnectionServer(code);
    return false;
}

void LoginProcedureBase::Login() {
    SetIsLogining(true);
    // Remembered for LoginComplete, which treats a failed first login and a failed switch
    // differently.
    m_SdkLoginType = SdkLoginType::Login;
    Report::ReportLoginRequest(1);
    if (m_Fsm) m_Fsm->FireEvent(this, LoginFSMEvent::GoLoginSdk);
}

// Starts a switch to another account. It needs a channel that supports login, a saved SDK user and
// a numeric current user id; these are checked before the attempt is marked as running, so a
// refusal leaves no login in progress.
void LoginProcedureBase::CutoverLogin() {
    auto* accounts = sdk::AppUserManager::Instance();
    if (!accounts || !accounts->ShowLogin_Override()) {
        gf::CLog::Log(gf::LogTAG::Login, "Login:当前渠道不支持登陆");
        return;
    }
    auto user = Saved().ReadLoginUserInfo ? Saved().ReadLoginUserInfo() : nullptr;
    // Fills the SDK user from the saved one if this run has none yet.
    if (m_UseInfo && !m_UseInfo->sdkUserData) m_UseInfo->sdkUserData = user;
    if (!user) {
        gf::CLog::Warning("上一个用户未登录到SDK，不能进行切换登陆");
        return;
    }
    const std::string current = gf::GlobalData::LoginUserID();
    auto lastUid = sdk::Util::ParseInt64(current);
    if (current.empty() || !lastUid) {
        gf::CLog::Warning("上一个用户UID为空，不能进行切换登陆");
        return;
    }
    // This shares the object and copies nothing, so a rollback brings the old user back only if
    // the switch replaces m_UseInfo and does not edit it in place.
    m_LastUseInfo = m_UseInfo;
    m_LastUid = *lastUid;
    SetIsLogining(true);
    m_SdkLoginType = SdkLoginType::CutoverLogin;
    Report::ReportLoginRequest(0);
    if (m_Fsm) m_Fsm->FireEvent(this, LoginFSMEvent::GoCutoverLogin);
}

void LoginProcedureBase::loginCallback(int code, const std::string& userData) {
    // The code and text travel as the event's payload; without a machine the callback is dropped.
    if (m_Fsm)
        m_Fsm->FireEvent(this, LoginFSMEvent::LoginCallback, SdkLoginCallBackInfo{code, userData});
}

void LoginProcedureBase::LoginInvalid(int code) {
    gf::ILoginProcedure::LoginInvalid(code);
    if (m_Fsm) m_Fsm->FireEvent(this, LoginFSMEvent::LoginInvalid);
}

void LoginProcedureBase::LoginFail(LoginFailCode code, const std::string& reason) {
    // The attempt is closed first, so IsLogining is already off when the failure is passed on. A
    // connection failure alone starts the 10-second wait.
    LoginComplete(false, reason);
    if (code == LoginFailCode::ServerConnection) {
        m_NextCheckTime = GameTime() + 10.f;
        FailToConnectionServer(LoginFailCode::ServerConnection);
    }
}

void LoginProcedureBase::LoginComplete(bool success, const std::string& reason) {
    SetIsLogining(false);
    // Read before the reset below, because the failure branch still needs to know which kind of
    // attempt this was.
    const SdkLoginType type = m_SdkLoginType;
    // The attempt is over: a later failure (a server check) is a first login's again.
    m_SdkLoginType = SdkLoginType::Login;
    if (success) {
        IsSucssLogin = true;
        IsLoginInvalid = false;
        if (m_UseInfo && m_UseInfo->sdkUserData && Saved().SaveLoginUserInfo) {
            // Logging in again needs the user id only: the password is never kept.
            gf::LoginUserData user = *m_UseInfo->sdkUserData;
            // Clears the password in the copy; the user held by m_UseInfo stays as it is.
            user.password.reset();
            Saved().SaveLoginUserInfo(user);
        }
        // Saving comes before LoginSuccess(), so whatever that call starts finds the user already
        // stored.
        gf::UserDataPrefs::OnSave();
        LoginSuccess();
        Report::ReportLoginSuccess();
        return;
    }
    if (type == SdkLoginType::Login) {
        accountType = gf::AccountType::None;
    } else if (m_LastUseInfo) {
        m_UseInfo = m_LastUseInfo;
        // The id is restored before the data path is refreshed and the preferences are saved, so
        // both steps run under the previous user.
        gf::GlobalData::SetLoginUserID(std::to_string(m_LastUseInfo->Uid));
        gf::GamePath::Instance().ReshMineGameDataPath();
        gf::UserDataPrefs::OnSave();
    }
    // An empty reason ends the attempt without a failure report.
    if (!reason.empty()) Report::ReportLoginFail(reason);
}

void LoginProcedureBase::LogOut(const gf::ResourceCollection* collection) {
    LoginOutUI* window = LogoutWindow();
    // The window is made once and reused; a new one is needed on first use or when the old object
    // no longer has its LoginOutUI.
    if (!window) {
        m_LoginOutObject = eng::Ref<eng::Object>(LoginOutUI::Make(collection));
        window = LogoutWindow();
    }
    if (!window) return;
    // Cancelling leaves the window inactive, so it has to be switched on again before Show.
    window->object().setActive(true);
    window->Show([this] { OnLogoutConfirmed(); });
}

LoginOutUI* LoginProcedureBase::LogoutWindow() const {
    return m_LoginOutObject ? m_LoginOutObject->get<LoginOutUI>() : nullptr;
}

void LoginProcedureBase::OnLogoutConfirmed() {
    const gf::LoginUserData* user = SdkUser();
    if (!user || !user->userId) {
        gf::CLog::Warning("Login:注销账号时没有SDK用户");
        return;
    }
    // Two separate requests: the game server is asked to remove the account, and the SDK to log
    // its own account off. The window waits for ReceiveLoginOut to settle it.
    if (auto* http = gf::HttpManager::Instance().GetLoginTransmitter())
        http->RequestLoginOut(0, *user->userId);
    if (auto* accounts = sdk::AppUserManager::Instance()) accounts->DoAccountLoginOffStatic();
}

void LoginProcedureBase::ReceiveLoginOut(const gf::Args& args) {
    // The pointer form of any_cast gives null on a wrong type where the other form throws. The
    // type must match exactly: a 64-bit state would be rejected, not converted.
    const auto* state = args.Size() > 0 ? std::any_cast<int>(&args.Values()[0]) : nullptr;
    if (!state) {
        gf::CLog::Error("Login:ReceiveLoginOut参数错误");
        return;
    }
    // -1 shows the failure page and 2 completes the removal. Any other state changes nothing here.
    if (*state == -1) {
        if (auto* window = LogoutWindow()) window->LoginOutComplete(false);
    } else if (*state == 2) {
        // The local traces are cleared even when no window is open. The id is emptied before
        // OnSave, so the save already runs without a user.
        gf::GlobalData::SetLoginUserID("");
        m_UseInfo = std::make_shared<LoginUseInfo>();
        m_LastUseInfo = nullptr;
        m_LastUid = -1;
        if (Saved().DeleteLoginInfo) Saved().DeleteLoginInfo();
        gf::UserDataPrefs::OnSave();
        if (auto* window = LogoutWindow()) window->LoginOutComplete(true);
    }
}

void LoginProcedureBase::GetOtherPlayerData(std::int64_t uid,
                                            const std::vector<std::string>& keys) {
    // The transmitter is looked up for each request; without one the request is dropped with a
    // warning and OnOtherPlayerData is not called from here.
    if (auto* http = gf::HttpManager::Instance().GetLoginTransmitter())
        http->GetOtherPlayerData(uid, keys);
    else
        gf::CLog::Warning("请先初始化HttpManager");
}

void LoginProcedureBase::ReceiveGetOtherGameData(const gf::Args& args) {
    if (args.Size() < 2) {
        gf::CLog::Error("Login:ReceiveGetOtherGameData参数错误");
        return;
    }
    const auto* uid = std::any_cast<std::int64_t>(&args.Values()[0]);
    const auto* data = std::any_cast<std::map<std::string, std::string>>(&args.Values()[1]);
    if (!uid || !data) {
        eng::log::error("ReceiveGetOtherGameData:参数类型错误");
        // Arguments of the wrong type still reach the handler, as uid -1 and null data, so it must
        // accept null. Too few arguments, above, end with the log alone.
        OnOtherPlayerData(-1, nullptr);
        return;
    }
    // data points into args, so a handler that needs the map later must copy it.
    OnOtherPlayerData(*uid, data);
}

void LoginProcedureBase::ReceiveUserAttachment(const gf::Args& args) {
    if (args.Size() < 1) {
        gf::CLog::Error("Login:ReceiveUserAttachment参数错误");
        return;
    }
    const auto* list = std::any_cast<std::vector<gf::UserAttachmentInfo>>(&args.Values()[0]);
    if (!list) {
        gf::CLog::Error("Login:ReceiveUserAttachment参数错误");
        return;
    }
    OnUserAttachment(*list);
}

void LoginProcedureBase::UploadUserExt(const std::string& ext) {
    // Both tests are needed: starting a switch leaves IsSucssLogin as it was, so after an earlier
    // success IsLogining alone holds back an upload during the switch.
    if (IsSucssLogin && !IsLogining())
        gf::HttpManager::Instance().UploadUserExtNet(ext);
    else
        gf::CLog::Log(gf::LogTAG::Login, "请先登录完");
}

void LoginProcedureBase::ShowBindConfirmTips() {
    // Logs and fires no event, so this call does not move the machine on.
    gf::CLog::Warning("Login:触发了游客绑定新账号逻辑，登录流程中断，请用户进行是否绑定选择");
}

void LoginProcedureBase::ShowOldUserBindConfirmTips() {
    gf::CLog::Warning("Login:触发了游客绑定已有数据账号逻辑，登录流程中断，请用户进行是否绑定选择");
}

void LoginProcedureBase::RemoveListeners() {
    if (!m_Listening) return;
    // The handlers are bound afresh here, so they must name the same object and methods as in Init
    // to match.
    Bus::RemoveEventListener(gf::GlobalEventType::ReceiveLoginOut,
                             BusHandler::Bind(this, &LoginProcedureBase::ReceiveLoginOut));
    Bus::RemoveEventListener(gf::GlobalEventType::ReceiveGetOtherGameData,
                             BusHandler::Bind(this, &LoginProcedureBase::ReceiveGetOtherGameData));
    Bus::RemoveEventListener(gf::GlobalEventType::ReceiveUserAttachment,
                             BusHandler::Bind(this, &LoginProcedureBase::ReceiveUserAttachment));
    m_Listening = false;
}

void LoginProcedureBase::Dispose() {
    // The module is looked up again and compared with the stored pointer before that pointer is
    // used. If the manager is gone or has been replaced, DestroyFsm is skipped.
    if (m_FsmManager && m_Fsm && gf::GameFrameEntry::HaveModule<gf::FsmManager>() == m_FsmManager)
        m_FsmManager->DestroyFsm(m_Fsm);
    // With m_Fsm empty, later calls such as Login or loginCallback fire no event.
    m_Fsm.reset();
    m_FsmManager = nullptr;
    m_UseInfo = nullptr;
    RemoveListeners();
}

}  // namespace game::login
