// The eight states of one login attempt on the procedure's machine. Each reports and logs its
// entry and exit under its name ("CommonGameModule.Login.IdelState", ...), subscribes its
// handlers at entry and removes them at exit, and ends every failure through FailLoginFlow:
// a first login goes back to IdelState, a failed switch to LoginSuccess without completing.
//
// Time-outs count game time from entry: 10 s (LoginTimeOut) in CheckServerConnection, LoginSDK
// (not while the SDK window pauses the game, at most 60 s of real time), LoginServer (until
// the answer) and CutoverLoginSynData; 30 s in LoginSynData.
#pragma once

#include <any>
#include <climits>
#include <string>
#include <string_view>

#include "framework/kernel/core/args.h"
#include "framework/kernel/core/fsm.h"
#include "game/common/login/login_procedure_base.h"

namespace game::login {

using LoginFsm = gf::IFsm<LoginProcedureBase>;

class LoginStateBase : public gf::FsmState<LoginProcedureBase> {
public:
    static constexpr int kDefaultTimeOut = 10;

    explicit LoginStateBase(std::string_view shortName);
    // "CommonGameModule.Login." and the state's name.
    const std::string& Name() const { return m_Name; }

    int LoginTimeOut = kDefaultTimeOut;
    float timer = 0;
    // Set when entering LoginSuccess completes a login; cleared by a failed switch.
    static inline bool LoginSuccess = false;

protected:
    void OnInit(LoginFsm& fsm) override;
    void OnEnter(LoginFsm& fsm) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;
    // Counts the stay's game time; runs OnTimeOut once the limit is reached.
    void CountTimeOut(float elapseSeconds, int limit);
    virtual void OnTimeOut() {}

    void FailLoginFlow(LoginFailCode code, const std::string& reason);
    LoginProcedureBase& Procedure() const { return m_ProcedureOwner->Owner(); }
    static void Progress(User_LoginProgress value);

    LoginFsm* m_ProcedureOwner = nullptr;

private:
    std::string m_Name;
};

class IdelState : public LoginStateBase {
public:
    IdelState();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;

private:
    void OnGoCheck(LoginFsm& fsm, const std::any& sender, const std::any& data);
};

class CheckServerConnection : public LoginStateBase {
public:
    CheckServerConnection();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnUpdate(LoginFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;
    void OnTimeOut() override { FailServerCheck(1); }

private:
    void ReceiveServerTime(const gf::Args& args);
    void FailServerCheck(int kind);
};

class ServerConnectionOver : public LoginStateBase {
public:
    ServerConnectionOver();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;

private:
    void OnGoLogin(LoginFsm& fsm, const std::any& sender, const std::any& data);
};

class LoginSDK : public LoginStateBase {
public:
    static constexpr float kPauseSeconds = 60;

    LoginSDK();
    void ResetPauseGameStatus();
    bool IsPausing() const { return m_IsPausing; }

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnUpdate(LoginFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;
    void OnTimeOut() override;

private:
    void ChooseSdkOrTouristLogin();
    void StartCutoverLogin();
    void StartPauseGameStatus();
    void OnSdkLoginCallback(LoginFsm& fsm, const std::any& sender, const std::any& data);
    void GoLoginServer(std::shared_ptr<gf::LoginUserData> user);
    static std::shared_ptr<gf::LoginUserData> TouristUser();

    SdkLoginType m_LoginType = SdkLoginType::Login;
    bool m_IsPausing = false;
    float m_PauseTimer = 0;
};

class LoginServer : public LoginStateBase {
public:
    LoginServer();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnUpdate(LoginFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;
    void OnTimeOut() override { FailLoginServer("登录服务器超时"); }

private:
    void ReceiveLogin(const gf::Args& args);
    void OnLoginAnswer(const gf::ResponseLoginInfo::Data& data);
    void ContinueAfterServerLogin();
    void OnLoginBindResult(LoginFsm& fsm, const std::any& sender, const std::any& data);
    void FailLoginServer(const std::string& reason);
    void SendLoginRequest();
};

class LoginSynData : public LoginStateBase {
public:
    static constexpr int kSyncTimeOut = 30;

    LoginSynData();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnUpdate(LoginFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;
    void OnTimeOut() override;

private:
    void ReceiveSynDataOver(const gf::Args& args);
    void ReceiveDataUploaded(const gf::Args& args);
    void FinishSynData();

    std::string m_PreviousLoginUserID;
};

class CutoverLoginSynData : public LoginStateBase {
public:
    CutoverLoginSynData();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnUpdate(LoginFsm& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;
    void OnTimeOut() override { FailLoginFlow(LoginFailCode::ServerCutoverLogin, "绑定数据超时"); }

private:
    void ReceiveBindOver(const gf::Args& args);
};

class LoginSuccess : public LoginStateBase {
public:
    LoginSuccess();

protected:
    void OnEnter(LoginFsm& fsm) override;
    void OnLeave(LoginFsm& fsm, bool isShutdown) override;

private:
    void OnGoCutover(LoginFsm& fsm, const std::any& sender, const std::any& data);
    void OnBackToIdle(LoginFsm& fsm, const std::any& sender, const std::any& data);
};

}  // namespace game::login
