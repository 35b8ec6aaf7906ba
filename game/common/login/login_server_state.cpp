// The game-server login, the data sync and the tourist binding states.
#include <nlohmann/json.hpp>

#include "framework/data/clog.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/global/global_data.h"
#include "framework/net/game_data_version_mgr.h"
#include "framework/net/http_manager.h"
#include "game/common/login/bind_answer.h"
#include "game/common/login/login_helper.h"
#include "game/common/login/login_report.h"
#include "game/common/login/login_states.h"

namespace game::login {

namespace {

using Bus = gf::MsgDispatcher;
using BusHandler = gf::MsgDispatcher::EventHandler;

// A default-built JSON value is null, so a missing text keeps its key with null, while an empty
// string stays "".
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json();
}

// The device environment of a login request, as JSON text; members without a value are null.
std::string LoginExtJson() {
    // The ordered type keeps the members in the order they are added here, so the text has a fixed
    // member order.
    nlohmann::ordered_json ext;
    ext["os"] = LoginHelper::GetOperatingSystem();
    ext["network"] = LoginHelper::GetNetType();
    ext["device"] = LoginHelper::GetDeviceID();
    ext["appver"] = nullptr;
    ext["deviceModel"] = LoginHelper::GetDeviceModel();
    ext["nickName"] = nullptr;
    ext["platform"] = LoginHelper::GetPlatform();
    ext["channel"] = TextOrNull(LoginHelper::GetAppChannel());
    ext["country"] = TextOrNull(LoginHelper::GetCountry());
    ext["userChannel"] = TextOrNull(LoginHelper::GetUserChannerl());
    ext["selectLobby"] = LoginHelper::GetSelectLobby();
    return ext.dump();
}

}  // namespace

// --- LoginServer ---

LoginServer::LoginServer() : LoginStateBase("LoginServer") {}

void LoginServer::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    // An earlier answer lifted the limit; every stay waits for its own answer at most 10 s.
    LoginTimeOut = kDefaultTimeOut;
    // Both handlers are in place before the request is sent, since the answer may lead to the bind
    // question and its result while this state is still active.
    Bus::AddEventListener(gf::GlobalEventType::ReceiveLogin,
                          BusHandler::Bind(this, &LoginServer::ReceiveLogin));
    SubscribeEvent(LoginFSMEvent::LoginBindResult,
                   EventHandler::Bind(this, &LoginServer::OnLoginBindResult));
    SendLoginRequest();
}

void LoginServer::SendLoginRequest() {
    const std::string platform = LoginHelper::GetPlatform();
    gf::CLog::Log(gf::LogTAG::Login, "platform: ", platform);
    if (auto channel = LoginHelper::GetAppChannel())
        gf::CLog::Log(gf::LogTAG::Login, "channel: ", *channel);
    if (auto country = LoginHelper::GetCountry())
        gf::CLog::Log(gf::LogTAG::Login, "country: ", *country);

    // The user was stored by LoginSDK just before it changed to this state. Without one, the
    // request goes out with an empty user id and the default channel.
    const gf::LoginUserData* user = Procedure().SdkUser();
    const std::string userId = user && user->userId ? *user->userId : std::string();
    gf::RequestLogin request;
    request.userId = userId;
    if (user && user->type) request.channel = *user->type;
    request.env = LoginExtJson();
    request.packVersion = LoginHelper::GetAppVersion();
    request.deviceID = LoginHelper::GetDeviceID();
    if (auto channel = LoginHelper::GetAppChannel()) request.packId = *channel;
    request.os = "Android";

    gf::CLog::Log(gf::LogTAG::Login, "Login:发送登陆请求：" + userId);
    Progress(User_LoginProgress::E_LoginServer_Begin);
    Report::ReportLoginStartServer(userId);
    gf::HttpManager::Instance().Send(static_cast<int>(gf::HttpProtocolType::Login), &request);
}

// Accepts only a payload of the exact answer type; the pointer form of any_cast gives null for
// another type instead of throwing. A record counts as empty only when uid, userId and token are
// all missing, so uid 0 with a token still passes.
void LoginServer::ReceiveLogin(const gf::Args& args) {
    const auto* data =
        args.Size() > 0 ? std::any_cast<gf::ResponseLoginInfo::Data>(&args.Values()[0]) : nullptr;
    // The network layer hands an answer without "data" on as an empty record.
    if (!data || (data->uid == 0 && data->userId.empty() && data->token.empty())) {
        gf::CLog::Error("Login:ReceiveLogin参数错误");
        FailLoginServer("ReceiveLogin参数错误");
        return;
    }
    OnLoginAnswer(*data);
}

// Copies the answer into the login record, then decides whether the flow goes on at once or waits
// for the player to answer a bind question. In the second case the flow resumes in
// OnLoginBindResult.
void LoginServer::OnLoginAnswer(const gf::ResponseLoginInfo::Data& data) {
    Progress(User_LoginProgress::E_LoginServer_Success);
    // The server has answered, and what may follow is a question to the player, who can take any
    // amount of time.
    LoginTimeOut = INT_MAX;
    LoginProcedureBase& procedure = Procedure();
    // The existing record is filled in rather than replaced, because it holds the SDK user that
    // the tourist check below and the binding request need.
    auto info = procedure.useInfo();
    if (!info) {
        info = std::make_shared<LoginUseInfo>();
        procedure.SetUseInfo(info);
    }
    info->Uid = data.uid;
    info->shortId = data.shortId;
    // This comes from the upload mark, not from data.isNewPlayer, and the two can differ. An
    // account with isNewPlayer false and isDataUploaded false is stored as new, so LoginSynData
    // still requests the upload mark, yet no registration event is sent.
    info->IsNewPlayer = !data.isDataUploaded;
    info->IsNewDevice = data.isNewDevice;
    info->UserId = data.userId;
    info->Attachment = data.attachment;
    info->Token = data.token;
    info->userExt = data.userExt;
    info->OpenId = data.openId;
    info->haroute = data.haroute;
    info->Lobby = data.lobby;
    info->LobbyHost = data.lobbyHost;
    info->Param = data.param;

    // Must precede the registration event, which takes its id from the uid stored by this call.
    Report::ReportLoginServer(data.uid, 1, "", data.isNewDevice, data.isNewPlayer);
    if (data.isNewPlayer) Report::ReportLoginRegister();

    bool goOn = true;
    const bool newIsTourist = info->sdkUserData && info->sdkUserData->IsTourist();
    const auto& last = procedure.LastUseInfo();
    // Binding is only a question when the player moves from a tourist to a real account. A first
    // login has no last record, and a switch to another tourist has nothing to bind to.
    if (last && last->sdkUserData && last->sdkUserData->IsTourist() && !newIsTourist) {
        if (data.isNewPlayer) {
            procedure.ShowBindConfirmTips();
            // Holds the flow in this state until LoginBindResult is fired. An existing player is
            // only asked when the game allows it; with the default of AllowOldPlayerBindTourist
            // the login goes straight on.
            goOn = false;
        } else if (procedure.AllowOldPlayerBindTourist()) {
            procedure.ShowOldUserBindConfirmTips();
            goOn = false;
        }
    }
    // Set even while a bind question is open, because a refusal later runs
    // ContinueAfterServerLogin, which reads it. NeedSynData is tested first, so a game without
    // sync gets OnlyLogin for tourists as well.
    if (!procedure.NeedSynData())
        gf::ILoginProcedure::accountType = gf::AccountType::OnlyLogin;
    else if (newIsTourist)
        gf::ILoginProcedure::accountType = gf::AccountType::Tourist;
    else
        gf::ILoginProcedure::accountType = gf::AccountType::Account;
    if (goOn) ContinueAfterServerLogin();
}

void LoginServer::ContinueAfterServerLogin() {
    if (gf::ILoginProcedure::accountType != gf::AccountType::OnlyLogin) {
        ChangeState<LoginSynData>(m_ProcedureOwner);
        return;
    }
    // Without the sync state, this is where the login user id is set, so it must happen before
    // success is entered.
    gf::GlobalData::SetLoginUserID(std::to_string(Procedure().Uid()));
    LoginStateBase::LoginSuccess = true;
    // The qualified name is needed: inside a state, plain LoginSuccess means the flag inherited
    // from LoginStateBase, not the state class. The flag is set first so that code run by the
    // state change already sees it.
    ChangeState<game::login::LoginSuccess>(m_ProcedureOwner);
}

// True binds the tourist's data to the new account through CutoverLoginSynData; false goes on with
// the new account alone. A payload that is not a bool is logged and changes nothing.
void LoginServer::OnLoginBindResult(LoginFsm& fsm, const std::any&, const std::any& data) {
    const auto* bind = std::any_cast<bool>(&data);
    if (!bind) {
        gf::CLog::Error("Login:LoginBindResult参数错误");
        return;
    }
    if (*bind)
        ChangeState<CutoverLoginSynData>(&fsm);
    else
        ContinueAfterServerLogin();
}

void LoginServer::OnUpdate(LoginFsm&, float elapseSeconds, float) {
    CountTimeOut(elapseSeconds, LoginTimeOut);
}

// Reports the failed answer with id 0 before ending the flow, so the events that follow carry "0"
// and not the id of an earlier account.
void LoginServer::FailLoginServer(const std::string& reason) {
    Progress(User_LoginProgress::E_LoginServer_Failed);
    Report::ReportLoginServer(0, 0, "", false, false);
    FailLoginFlow(LoginFailCode::LoginServer, reason);
}

// Once removed, an answer that arrives after a timeout can no longer fill the record or move the
// machine.
void LoginServer::OnLeave(LoginFsm& fsm, bool isShutdown) {
    Bus::RemoveEventListener(gf::GlobalEventType::ReceiveLogin,
                             BusHandler::Bind(this, &LoginServer::ReceiveLogin));
    UnsubscribeEvent(LoginFSMEvent::LoginBindResult,
                     EventHandler::Bind(this, &LoginServer::OnLoginBindResult));
    LoginStateBase::OnLeave(fsm, isShutdown);
}

// --- LoginSynData ---

LoginSynData::LoginSynData() : LoginStateBase("LoginSynData") {}

void LoginSynData::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    Bus::AddEventListener(gf::GlobalEventType::LoginSynDataOver,
                          BusHandler::Bind(this, &LoginSynData::ReceiveSynDataOver));
    Bus::AddEventListener(gf::GlobalEventType::ReceiveDataUploaded,
                          BusHandler::Bind(this, &LoginSynData::ReceiveDataUploaded));
    // Must be read before UserLogin, which may change the current user id; OnTimeOut needs the old
    // value to go back to.
    m_PreviousLoginUserID = gf::GlobalData::LoginUserID();
    const auto& info = Procedure().useInfo();
    // Called last because the sync may report its end through the listeners registered above. The
    // record is used without a check: LoginServer has made sure that one exists before it changes
    // to this state.
    gf::GameDataVersionMgr::Instance().UserLogin(info->Uid, info->IsNewDevice, info->IsNewPlayer);
}

void LoginSynData::ReceiveSynDataOver(const gf::Args&) {
    Report::ReportLoginSynDataFsmSuccess();
    // A new player needs a second round trip: the server is told that the data is uploaded, and
    // the login finishes only on ReceiveDataUploaded. For others the end of the sync is enough.
    if (Procedure().useInfo()->IsNewPlayer) {
        if (auto* http = gf::HttpManager::Instance().GetLoginTransmitter())
            http->RequestDataUploaded();
        return;
    }
    FinishSynData();
}

void LoginSynData::ReceiveDataUploaded(const gf::Args&) {
    FinishSynData();
}

void LoginSynData::FinishSynData() {
    LoginStateBase::LoginSuccess = true;
    ChangeState<game::login::LoginSuccess>(m_ProcedureOwner);
}

// Uses its own limit instead of LoginTimeOut. It covers the wait for the sync as well as the wait
// for the upload answer.
void LoginSynData::OnUpdate(LoginFsm&, float elapseSeconds, float) {
    CountTimeOut(elapseSeconds, kSyncTimeOut);
}

// Undoes a half-done account change before failing. The order matters: the user id is restored
// first, then the data path is refreshed for it, then the sync is closed, and only then are the
// models read again, so they load from the restored user's folder.
void LoginSynData::OnTimeOut() {
    // Kept before the id is overwritten, to tell whether the sync had changed the user. With
    // "10002" here and "10001" as the previous id, the user models are read again; with equal ids
    // they are left as they are.
    const std::string syncing = gf::GlobalData::LoginUserID();
    gf::GlobalData::SetLoginUserID(m_PreviousLoginUserID);
    gf::GamePath::Instance().ReshMineGameDataPath();
    gf::GameDataVersionMgr::Instance().CloseSynData();
    // The sync may have loaded the new account's data: read the restored user's back, so
    // that nothing of the new account is later saved into the old account's folder.
    if (syncing != m_PreviousLoginUserID)
        for (const auto& model : gf::DataManagerPool::Instance().Models())
            if (model->userData) model->UpdataData(false);
    FailLoginFlow(LoginFailCode::SynData, "同步数据超时");
}

void LoginSynData::OnLeave(LoginFsm& fsm, bool isShutdown) {
    Bus::RemoveEventListener(gf::GlobalEventType::LoginSynDataOver,
                             BusHandler::Bind(this, &LoginSynData::ReceiveSynDataOver));
    Bus::RemoveEventListener(gf::GlobalEventType::ReceiveDataUploaded,
                             BusHandler::Bind(this, &LoginSynData::ReceiveDataUploaded));
    LoginStateBase::OnLeave(fsm, isShutdown);
}

// --- CutoverLoginSynData ---

CutoverLoginSynData::CutoverLoginSynData() : LoginStateBase("CutoverLoginSynData") {}

// Asks the server to bind the tourist's data to the new account. The request names the new
// account's user id, the tourist's user id and the tourist's server id, the last two taken from
// what was kept before the switch. A missing user is sent as an empty string.
void CutoverLoginSynData::OnEnter(LoginFsm& fsm) {
    LoginStateBase::OnEnter(fsm);
    LoginProcedureBase& procedure = Procedure();
    const gf::LoginUserData* user = procedure.SdkUser();
    const auto& last = procedure.LastUseInfo();
    const gf::LoginUserData* guest = last ? last->sdkUserData.get() : nullptr;
    Bus::AddEventListener(gf::GlobalEventType::ServerBindOver,
                          BusHandler::Bind(this, &CutoverLoginSynData::ReceiveBindOver));
    if (auto* http = gf::HttpManager::Instance().GetLoginTransmitter())
        http->RequestCutoverLoginData(user && user->userId ? *user->userId : std::string(),
                                      guest && guest->userId ? *guest->userId : std::string(),
                                      procedure.LastUid());
}

// A payload that is not text is logged and the state keeps waiting, so another answer or the
// timeout has to end it.
void CutoverLoginSynData::ReceiveBindOver(const gf::Args& args) {
    const auto* text = args.Size() > 0 ? std::any_cast<std::string>(&args.Values()[0]) : nullptr;
    if (!text) {
        gf::CLog::Error("Login:ReceiveLogin参数错误");
        return;
    }
    Report::ReportLoginBind();
    // Stays -1 unless ReadBindAnswer writes a code, so the reason can read "绑定数据失败：-1".
    int code = -1;
    auto answer = ReadBindAnswer(*text, &code);
    if (!answer) {
        FailLoginFlow(LoginFailCode::ServerCutoverLogin, "绑定数据失败：" + std::to_string(code));
        return;
    }
    auto info = Procedure().useInfo();
    // Binding can change the launch parameter and the lobby host, so both replace the values from
    // the login answer. The other fields, such as Uid and Token, stay as LoginServer stored them.
    info->Param = answer->param;
    info->LobbyHost = answer->lobbyHost;
    LoginStateBase::LoginSuccess = true;
    ChangeState<game::login::LoginSuccess>(m_ProcedureOwner);
}

void CutoverLoginSynData::OnUpdate(LoginFsm&, float elapseSeconds, float) {
    CountTimeOut(elapseSeconds, LoginTimeOut);
}

// Removed on each exit, so a bind answer that comes after the timeout cannot turn the failed
// switch into a success.
void CutoverLoginSynData::OnLeave(LoginFsm& fsm, bool isShutdown) {
    Bus::RemoveEventListener(gf::GlobalEventType::ServerBindOver,
                             BusHandler::Bind(this, &CutoverLoginSynData::ReceiveBindOver));
    LoginStateBase::OnLeave(fsm, isShutdown);
}

}  // namespace game::login
