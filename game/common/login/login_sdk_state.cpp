// The server clock check and the SDK account states.
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/net/http_manager.h"
#include "game/common/login/login_report.h"
#include "game/common/login/login_states.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game::login {

namespace {

constexpr eng::Color kRed{1, 0, 0, 1};

const char* BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// --- CheckServerConnection ---

CheckServerConnection::CheckServerConnection() : LoginStateBase("CheckServerConnection") {}

// The listener is registered before the request goes out, so an answer cannot arrive unheard. A
// missing tool manager counts as no network, and the check then fails at once instead of waiting
// for the timeout.
void CheckServerConnection::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    gf::MsgDispatcher::AddEventListener(
        gf::GlobalEventType::ReceiveServerTime,
        gf::MsgDispatcher::EventHandler::Bind(this, &CheckServerConnection::ReceiveServerTime));
    auto* tools = sdk::SDKToolManager::Instance();
    if (tools && tools->GetNetworkingStateStatic() != 0) {
        gf::HttpManager::Instance().RequestServerTime();
    } else {
        gf::CLog::Log(gf::LogTAG::Login, "Login:App没网");
        FailServerCheck(0);
    }
}

void CheckServerConnection::OnUpdate(LoginFsm&, float elapseSeconds, float) {
    CountTimeOut(elapseSeconds, LoginTimeOut);
}

// Without this removal a late server time would reach a state that was already left and run the
// success path again. The handler is bound anew from the same object and method as in OnEnter, and
// both must stay the same for it to match.
void CheckServerConnection::OnLeave(LoginFsm& fsm, bool isShutdown) {
    gf::MsgDispatcher::RemoveEventListener(
        gf::GlobalEventType::ReceiveServerTime,
        gf::MsgDispatcher::EventHandler::Bind(this, &CheckServerConnection::ReceiveServerTime));
    LoginStateBase::OnLeave(fsm, isShutdown);
}

void CheckServerConnection::ReceiveServerTime(const gf::Args&) {
    Progress(User_LoginProgress::E_CheckServerConnection_Success);
    LoginProcedureBase& procedure = Procedure();
    // The machine moves on first because SuccessToConnectionServer may itself start the next step,
    // for example by calling Login(). That call then finds the check already finished.
    ChangeState<ServerConnectionOver>(m_ProcedureOwner);
    procedure.SuccessToConnectionServer();
}

// Only kind 1 carries the timeout text; another kind, such as the 0 used for no network, fails
// with an empty reason.
void CheckServerConnection::FailServerCheck(int kind) {
    Progress(User_LoginProgress::E_CheckServerConnection_Failed);
    FailLoginFlow(LoginFailCode::ServerConnection, kind == 1 ? "检查服务器连接超时" : "");
}

// --- LoginSDK ---

LoginSDK::LoginSDK() : LoginStateBase("LoginSDK") {}

// Subscription and m_LoginType come before either login starts. The callback reads the type to
// decide how a failure ends, and a login with a saved user or as a tourist can leave this state
// before OnEnter returns.
void LoginSDK::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    Progress(User_LoginProgress::E_LoginSDK_Begin);
    m_IsPausing = false;
    SubscribeEvent(LoginFSMEvent::LoginCallback,
                   EventHandler::Bind(this, &LoginSDK::OnSdkLoginCallback));
    m_LoginType = Procedure().GetSdkLoginType();
    if (m_LoginType == SdkLoginType::Login)
        ChooseSdkOrTouristLogin();
    else
        StartCutoverLogin();
}

std::shared_ptr<gf::LoginUserData> LoginSDK::TouristUser() {
    auto user = std::make_shared<gf::LoginUserData>();
    user->type = "0";
    auto* info = sdk::AppInfoManager::Instance();
    // The device id serves as the user id, so repeated tourist logins on one device use the same
    // id. It is empty when the info manager or the id is missing.
    user->userId = info ? info->GetDeviceId().value_or("") : std::string();
    return user;
}

// Picks the first source that applies: the saved user, a tourist when that is the default outside
// mini-game mode, the SDK, and last a tourist again. For example, with IsDefaultTouristLogin set
// and an SDK login available, a normal game goes in as a tourist while a mini-game opens the SDK
// login.
void LoginSDK::ChooseSdkOrTouristLogin() {
    const auto& saved = LoginProcedureBase::Saved();
    if (auto user = saved.ReadLoginUserInfo ? saved.ReadLoginUserInfo() : nullptr) {
        gf::CLog::Log(gf::LogTAG::Login,
                      "Login:本地保存了用户信息，跳过SDK登陆 UserID=" + user->userId.value_or(""));
        GoLoginServer(std::move(user));
        return;
    }
    gf::CLog::Log(gf::LogTAG::Login, "Login:用户本地信息为null，主动拉起登陆");
    auto* accounts = sdk::AppUserManager::Instance();
    const bool canSdk = accounts && accounts->ShowLogin_Override();
    const bool miniGame = gf::AppSetting::IsXYXNativeMode();
    if (!canSdk) gf::CLog::Log(gf::LogTAG::Login, "Login:渠道没有登陆，采用默认游客登陆");
    if (!miniGame && Procedure().IsDefaultTouristLogin) {
        gf::CLog::Log(gf::LogTAG::Login, "Login:默认的登陆方式是游客");
    } else if (canSdk) {
        accounts->Login(static_cast<int>(m_LoginType));
        StartPauseGameStatus();
        // Nothing more happens here: the SDK answers later through OnSdkLoginCallback.
        return;
    }
    GoLoginServer(TouristUser());
}

// A switch skips the saved user and the tourist choice, since the player is asking for a different
// account.
void LoginSDK::StartCutoverLogin() {
    if (auto* accounts = sdk::AppUserManager::Instance())
        accounts->LoginComStatic(static_cast<int>(m_LoginType));
    StartPauseGameStatus();
    gf::MsgDispatcher::SendMessage(LoginEvent::CutOverLogin);
}

// Starts the pause together with a countdown that ends it even if the SDK never answers. The guard
// keeps a second call from pausing again or extending the countdown.
void LoginSDK::StartPauseGameStatus() {
    if (m_IsPausing) return;
    gf::CLog::LogByColor(
        gf::LogTAG::Login, kRed,
        std::string("StartPauseGameStatus GamePauseStatus=: ") + BoolText(m_IsPausing));
    m_PauseTimer = kPauseSeconds;
    m_IsPausing = true;
    gf::GlobalData::PauseGame(true);
}

void LoginSDK::ResetPauseGameStatus() {
    gf::CLog::LogByColor(
        gf::LogTAG::Login, kRed,
        std::string("reset GamePausestatus11: GamePauseStatsu= ") + BoolText(m_IsPausing));
    // Several paths call this for the same pause, so only the first call may resume the game;
    // later ones must not lift a pause set by someone else.
    if (!m_IsPausing) return;
    gf::CLog::LogByColor(
        gf::LogTAG::Login, kRed,
        std::string("reset GamePausestatus: GamePauseStatsu= ") + BoolText(m_IsPausing));
    m_IsPausing = false;
    m_PauseTimer = 0;
    gf::GlobalData::PauseGame(false);
}

void LoginSDK::OnSdkLoginCallback(LoginFsm&, const std::any&, const std::any& data) {
    ResetPauseGameStatus();
    const auto* info = std::any_cast<SdkLoginCallBackInfo>(&data);
    // A payload of another type yields a null info and code 0, which is handled as a failure. Code
    // 1 is therefore proof that info can be dereferenced below.
    const int code = info ? info->Code : 0;
    if (code == 1) {
        const auto& saved = LoginProcedureBase::Saved();
        auto user = saved.ResolveUserInfo ? saved.ResolveUserInfo(info->UserData) : nullptr;
        if (user && user->userId && !user->userId->empty()) {
            Report::ReportLoginSdk(1, "");
            GoLoginServer(std::move(user));
            return;
        }
        // A success without a readable user cannot log in to the game server: it counts as
        // the SDK's failure.
        gf::CLog::Warning("Login:SDK登陆成功但用户数据不可用");
    }
    // A first login does not fail here: when the SDK refuses, the player goes on as a tourist. A
    // switch must fail instead, because falling back would replace the current account with a
    // tourist.
    if (m_LoginType == SdkLoginType::Login) {
        GoLoginServer(TouristUser());
        return;
    }
    Report::ReportLoginSdk(0, "");
    FailLoginFlow(LoginFailCode::LoginSDK, "SDK登录失败：" + std::to_string(code));
}

void LoginSDK::GoLoginServer(std::shared_ptr<gf::LoginUserData> user) {
    ResetPauseGameStatus();
    // A fresh record is used so that no server fields of an earlier login survive. It must be set
    // before the state change, because LoginServer reads the SDK user from it as it enters.
    auto info = std::make_shared<LoginUseInfo>();
    info->sdkUserData = std::move(user);
    Procedure().SetUseInfo(std::move(info));
    ChangeState<LoginServer>(m_ProcedureOwner);
}

void LoginSDK::OnUpdate(LoginFsm&, float elapseSeconds, float realElapseSeconds) {
    if (m_IsPausing) {
        // Counted in real time, so the countdown does not depend on how the paused game measures
        // its own time.
        m_PauseTimer -= realElapseSeconds;
        if (m_PauseTimer <= 0) ResetPauseGameStatus();
        // The login timeout stands still during the pause and only counts once the pause has
        // ended, so the player's time in the SDK window is not charged to it until then.
        return;
    }
    CountTimeOut(elapseSeconds, LoginTimeOut);
}

// The fail code tells the two flows apart: a first login ends with LoginSDK, a switch with
// SDKCutoverLogin.
void LoginSDK::OnTimeOut() {
    FailLoginFlow(m_LoginType == SdkLoginType::Login ? LoginFailCode::LoginSDK
                                                     : LoginFailCode::SDKCutoverLogin,
                  "登录或者切换登录超时");
}

void LoginSDK::OnLeave(LoginFsm& fsm, bool isShutdown) {
    UnsubscribeEvent(LoginFSMEvent::LoginCallback,
                     EventHandler::Bind(this, &LoginSDK::OnSdkLoginCallback));
    // Whatever ends the stay, the game does not stay paused.
    if (m_IsPausing) ResetPauseGameStatus();
    LoginStateBase::OnLeave(fsm, isShutdown);
}

}  // namespace game::login
