// LoginProcedureBase: a whole account login to the game server, for a game to derive from.
// One attempt runs through eight states (login_states.h): server clock check, SDK account,
// game-server login, saved-data sync or tourist binding, success. A failure ends with a
// LoginFailCode and a reason; a failed account switch restores the old account.
//
//   class MyLogin : public game::login::LoginProcedureBase {
//       void SuccessToConnectionServer() override { Login(); }
//       void LoginSuccess() override { ... }
//   };
//   MyLogin login;
//   login.Init("https://game.example", "2.0.1");    // registers with the SDK's account manager
//   login.CheckServerConnection();                   // then Login() or CutoverLogin()
//
// This game derives no procedure: nothing here runs unless a game calls Init. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/kernel/core/args.h"
#include "framework/kernel/core/fsm_manager.h"
#include "framework/kernel/core/resource_collection.h"
#include "framework/kernel/login/login_procedure.h"
#include "framework/net/http_messages.h"
#include "game/common/login/login_types.h"

namespace game::login {

class LoginOutUI;

// Where the last signed-in user is kept on the device. The SDK layer's saved login user
// answers these; unset members read as "no saved user" and save nothing.
struct SavedLoginUser {
    std::function<std::shared_ptr<gf::LoginUserData>()> ReadLoginUserInfo;
    std::function<void(const gf::LoginUserData&)> SaveLoginUserInfo;
    std::function<void()> DeleteLoginInfo;
    // The SDK's user text "{key=value, ...}" as a record; null when it has none.
    std::function<std::shared_ptr<gf::LoginUserData>(const std::string&)> ResolveUserInfo;
};

class LoginProcedureBase : public gf::ILoginProcedure {
public:
    LoginProcedureBase() = default;
    ~LoginProcedureBase() override;
    LoginProcedureBase(const LoginProcedureBase&) = delete;
    LoginProcedureBase& operator=(const LoginProcedureBase&) = delete;

    static void SetSavedLoginUser(SavedLoginUser link);
    static const SavedLoginUser& Saved();

    void Init(const std::string& url, const std::string& appVersion) override;
    // True when a server check was started.
    bool CheckServerConnection();
    void Login();
    void CutoverLogin();
    void loginCallback(int code, const std::string& userData) override;
    // Opens the logout window; collection may be null (the built-in record is read).
    void LogOut(const gf::ResourceCollection* collection);
    void GetOtherPlayerData(std::int64_t uid, const std::vector<std::string>& keys);
    void UploadUserExt(const std::string& ext);
    void SdkLinginOutCallBack() override {}
    void LoginInvalid(int code) override;
    using gf::ILoginProcedure::LoginInvalid;

    virtual void Dispose();
    virtual bool NeedSynData() const { return true; }
    virtual bool AllowOldPlayerBindTourist() const { return false; }
    virtual void LoginFail(LoginFailCode code, const std::string& reason);
    virtual void LoginComplete(bool success, const std::string& reason);
    virtual void SuccessToConnectionServer() = 0;
    virtual void FailToConnectionServer(LoginFailCode code) { (void)code; }
    // Ask the player whether to bind the tourist's data, then fire LoginBindResult.
    virtual void ShowBindConfirmTips();
    virtual void ShowOldUserBindConfirmTips();
    virtual void LoginSuccess() = 0;

    // With no saved user and outside the mini-game mode: a tourist login without the SDK.
    bool IsDefaultTouristLogin = false;

    SdkLoginType GetSdkLoginType() const { return m_SdkLoginType; }
    const std::shared_ptr<LoginUseInfo>& useInfo() const { return m_UseInfo; }
    void SetUseInfo(std::shared_ptr<LoginUseInfo> info) { m_UseInfo = std::move(info); }
    // The account before a switch, and its server id.
    const std::shared_ptr<LoginUseInfo>& LastUseInfo() const { return m_LastUseInfo; }
    std::int64_t LastUid() const { return m_LastUid; }
    const gf::LoginUserData* SdkUser() const {
        return m_UseInfo ? m_UseInfo->sdkUserData.get() : nullptr;
    }
    std::int64_t Uid() const { return m_UseInfo ? m_UseInfo->Uid : 0; }
    bool IsNewDevice() const { return m_UseInfo && m_UseInfo->IsNewDevice; }
    bool IsSucssLoginDone() const { return IsSucssLogin; }

    gf::IFsm<LoginProcedureBase>* Machine() const { return m_Fsm.get(); }
    LoginOutUI* LogoutWindow() const;

protected:
    virtual void OnOtherPlayerData(std::int64_t uid,
                                   const std::map<std::string, std::string>* data) {
        (void)uid;
        (void)data;
    }
    virtual void OnUserAttachment(const std::vector<gf::UserAttachmentInfo>& list) { (void)list; }

    gf::FsmManager* m_FsmManager = nullptr;
    std::shared_ptr<gf::IFsm<LoginProcedureBase>> m_Fsm;
    bool IsSucssLogin = false;

private:
    void OnLogoutConfirmed();
    void ReceiveLoginOut(const gf::Args& args);
    void ReceiveGetOtherGameData(const gf::Args& args);
    void ReceiveUserAttachment(const gf::Args& args);
    void RemoveListeners();

    float m_NextCheckTime = 0;
    SdkLoginType m_SdkLoginType = SdkLoginType::Login;
    std::shared_ptr<LoginUseInfo> m_UseInfo;
    std::shared_ptr<LoginUseInfo> m_LastUseInfo;
    std::int64_t m_LastUid = 0;
    eng::Ref<eng::Object> m_LoginOutObject;
    bool m_Listening = false;
};

// The engine's game time in seconds since start (0 without a running player).
float GameTime();

}  // namespace game::login
