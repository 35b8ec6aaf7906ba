// AppUserManager: the SDK's account and user-facing service. It starts the native login and
// hands every login, logout and removal answer to the game's login procedure, invalidates the
// login on the game server's token errors, shows the anti-addiction banner, offers sharing,
// links, feedback, the update dialog, policy pages and achievements, and gates the rating
// prompt (ShowEvaluate_M).
//
//   auto* user = sdk::AppUserManager::Instance();
//   user->LoginProcedure = myLogin;                       // the login procedure registers
//   user->LoginComStatic_Override(1, [](int code, const std::string& info) { ... });
//   if (user->ShowEvaluate_M([] { resume(); })) pause();  // the rating prompt, if allowed
//
// Native answers by name: loginCallback {"code","userInfo"}, serverLoginResultCallBack
// {"type"}, serverLoginUserOverCallBack, serverLoginStateExitCallBack. Logged answers and
// records have their secrets masked. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/kernel/antiaddiction/anti_addiction.h"
#include "framework/kernel/core/args.h"
#include "framework/kernel/core/resource_collection.h"
#include "framework/kernel/login/login_procedure.h"
#include "sdk/core/op_table.h"
#include "sdk/core/rating_links.h"
#include "sdk/core/user_ops.h"

namespace sdk {

class AppUserAndroid {
public:
    SDK_USER_CORE_OPS(SDK_BRIDGE_DECL)
    SDK_USER_MORE_OPS(SDK_BRIDGE_DECL)
};

class AppUserManager : public eng::Component {
    ENG_COMPONENT(AppUserManager)
public:
    using LoginCallBackFn = std::function<void(int code, const std::string& userInfo)>;

    static AppUserManager* Instance() { return instance_.get(); }

    SDK_USER_CORE_OPS(SDK_MANAGER_DECL)
    SDK_USER_MORE_OPS(SDK_MANAGER_DECL)

    // False in a version package, else the SDK's answer.
    bool IsShowShare_Override();
    bool ShowLogin_Override();
    bool IsShowGameCollection();

    // Login.
    void Login(int inOrOut) { LoginComStatic(inOrOut); }
    void LoginComStatic_Override(int inOrOut, LoginCallBackFn callBack);
    // The login type text of a server login's first account (type × 10 + sub-type).
    static std::optional<std::string> LoginTypeOf(int type, int subType);
    // Whether data managers may use the game server: an account type above 10, login valid.
    bool IsUseServer() const;

    // Native answers.
    void loginCallback(const std::string& data);
    void serverLoginResultCallBack(const std::string& data);
    void serverLoginUserOverCallBack();
    void serverLoginStateExitCallBack();
    // Listener of "GF_HttpServerErrorCode" [code, message].
    void HttpServerErrorCode(const gf::Args& args);

    void AddSDKLoginOutUserOver(std::function<void()> callback);

    // Anti-addiction banner.
    void ShowAntiAddiction(bool IsTop, float OffsetY, const std::string& ContentCorlor,
                           const std::string& txtContent);
    void CloseAntiAddiction();

    // Sharing and links.
    void ShowShare(const std::string& DefaultTitle, const std::string& Url);
    void ShowShareApp(int ShareType, const std::string& Title, const std::string& DefaulContent);
    void ShowShareApp(int ShareType, const std::string& Title, const std::string& DefaulContent,
                      const std::vector<std::string>& Args);
    void ShowShareApp(int ShareType, const std::string& Title, const std::string& DefaulContent,
                      const std::string& ShareImg, const std::vector<std::string>& Args);
    void WXShareAppMessage(const std::string& title, const std::string& imgURL);
    void FirebaseDynamicLinks(const std::string& Title, const std::string& DefaulContent,
                              const std::string& urlparam);
    OptString FirebaseGetDynamicLinks() { return GameGetCurDynamicLinks(); }

    // Rating prompt.
    void SetFirstEvaluateTimes(float tiems) { FirstEvaluateTimes = tiems; }
    void SetDriveEvaluateProcedure(std::shared_ptr<DriveEvaluateLink> DriveEvaluate) {
        driveEvaluate = std::move(DriveEvaluate);
    }
    void DriveEvaluateUserChoise(int StarNum);
    bool ShowEvaluate_M(gf::DomainGroup domainGroup, std::function<void()> CloseBackCall);
    bool ShowEvaluate_M(std::function<void()> CloseBackCall);
    bool ShowEvaluate_M(std::shared_ptr<eng::TemplateAsset> EvaluatePrefab,
                        std::function<void()> CloseBackCall);
    bool IsCanShowEvaluate();
    static void SetRatingHooks(RatingHooks hooks);

    // The anti-addiction banner made from the built-in template "AntiAddiction" at creation,
    // and its component; empty when the template could not be made or the banner is gone.
    eng::Ref<eng::Object> AntiAddictionPrefab;
    eng::Ref<gf::AntiAddiction> antiAddiction;

    float FirstEvaluateTimes = 0;
    // The active login procedure; it registers itself here. Not owned: cleared when it goes.
    gf::ILoginProcedure* LoginProcedure = nullptr;
    // The game's rewarded-rating procedure; cleared when the SDK is initialised again.
    std::shared_ptr<DriveEvaluateLink> driveEvaluate;
    // One-shot listener of the next login answer.
    LoginCallBackFn LoginCallBack;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void OpenEvaluateWindow(std::shared_ptr<eng::TemplateAsset> window,
                            std::function<void()> onClose);
    void ClearLocalUserData();
    void CreateAntiAddiction();

    std::vector<std::function<void()>> m_serverLoginUserOver;
    static inline eng::Ref<AppUserManager> instance_;
};

}  // namespace sdk
