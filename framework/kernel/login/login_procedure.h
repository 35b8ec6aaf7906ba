// ILoginProcedure: the abstract account login a game derives from. The account manager of the
// SDK holds the active procedure and hands it the native login, logout and removal answers.
// While an attempt runs (IsLogining) nothing is saved: the data-manager pool's save switch
// follows the flag both ways.
//
//   class MyLogin : public gf::ILoginProcedure {
//       void Init(const std::string& url, const std::string& appVersion) override;
//       void loginCallback(int code, const std::string& userData) override;
//   };
//   sdk::AppUserManager::Instance()->LoginProcedure = myLogin;   // registers it
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/kernel/datamgr/data_sync.h"
#include "framework/kernel/login/login_user_data.h"

namespace gf {

class ILoginProcedure {
public:
    virtual ~ILoginProcedure();

    // Told when a procedure goes away, so that whoever holds it (the SDK's account manager)
    // forgets it.
    static inline std::function<void(ILoginProcedure*)> OnDestroyed;

    // Written by the login states; read by the SDK's IsUseServer.
    static inline AccountType accountType = AccountType::None;
    // Set when the game server rejects the login token; cleared by a completed login.
    static inline bool IsLoginInvalid = false;

    bool IsLogining() const { return isLogining_; }
    void SetIsLogining(bool on);

    virtual void LoginInvalid() {}
    virtual void SdkLinginOutCallBack() {}
    virtual void LoginInvalid(int code) { (void)code; }
    virtual void Init(const std::string& url, const std::string& appVersion) = 0;
    virtual void loginCallback(int code, const std::string& userData) = 0;
    virtual void loginCallback3p0(int code, const LoginUserData* user) {
        (void)code;
        (void)user;
    }

    // Fills the login members of the data managers' hooks from the procedure `current` gives
    // (none: no login flow): whether one exists, whether it runs, the account type.
    static void AnswerDataSync(DataSyncHooks& hooks, std::function<ILoginProcedure*()> current);

private:
    bool isLogining_ = false;
};

}  // namespace gf
