// QEVSDKManager: the root of the SDK layer. One scene object "QEVSDKManager", kept across
// scene loads, carries this component and the six manager components (AdsManager,
// IapManager, ReportManager, AppInfoManager, AppUserManager, SDKToolManager, in that order).
// The native side answers by posting a named message with one string to that object; the
// component that declares the name receives it.
//
//   sdk::QEVSDKManager::InitSDK();                       // start-up, before the first scene
//   sdk::QEVSDKManager::Instance().AdddStartGameAction([](const std::string& game) { ... });
//
// It also holds the function switches (sdk_open_function.h), the back key, the platform's
// start-game request and the hidden test-mode gesture (test_mode_gesture.h). Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/kernel/core/handler.h"
#include "sdk/core/isdk.h"
#include "sdk/core/sdk_open_function.h"
#include "sdk/core/test_mode_gesture.h"
#include "sdk/core/util.h"

namespace sdk {

class QEVSDKManager : public eng::Component {
    ENG_COMPONENT(QEVSDKManager)
public:
    static constexpr std::string_view adsObjName = "QEVSDKManager";
    // The managers, in the order the first InitSDK adds them (by type name, so that the
    // services' managers join as soon as their types are registered).
    static constexpr std::array<std::string_view, 6> ManagerOrder = {
        "AdsManager",     "IapManager",     "ReportManager",
        "AppInfoManager", "AppUserManager", "SDKToolManager"};

    // Route every bridge call through the common Java class.
    static inline bool useCommonGameActHelper = true;
    // Suppresses the "no ads" toast of the video switch; cleared by every InitSDK.
    static inline bool CloseAdsTips = false;
    // JSON key of the back-key answer.
    static inline std::string VideoCallBackCode = "code";

    QEVSDKManager();

    // The root, created on first use (an object "QEVSDKManager" kept across loads).
    static QEVSDKManager& Instance();
    static bool HasInstance();
    static bool IsIgnoreSDK();
    static bool IsXYXNativeMode();

    // The first call creates the managers; every later call refreshes the report manager,
    // the ads report flag and the account manager's rating procedure only.
    static void InitSDK();
    void InitQEVSDK();
    void Shutdown();

    // OtherPlatformSdk: the alternative SDK of a mini-game host.
    void SetOtherPlatformSdk(std::shared_ptr<ISDK> sdk);
    ISDK* OtherPlatformSdk() const { return otherPlatformSdk_.get(); }

    bool IsIgnoreBackKey = false;
    using BackPressedHandler = gf::Handler<void(const std::string&)>;
    void AddBackPressed(BackPressedHandler handler);
    void RemoveBackPressed(const BackPressedHandler& handler);

    // The loader scene's start-game handler; replaces an earlier one.
    void AdddStartGameAction(std::function<void(const std::string& gameName)> callback);
    bool IsInstance = false;
    eng::Object* SdkGameObject() const { return m_SdkGameObject.get(); }

    // Answers of the native side (also reachable by message name).
    void onBackPressedCallback(const std::string& data);
    void onBackPressedCallbackIOS(const std::string& data);
    void showEngineGame(const std::string& data);
    void notifyScreenSizeChanged(const std::string& data);
    void applicationWillResignActive();
    // The parsed back-key answer.
    void DataParse(const AnswerData& dic);

    // Function switches.
    bool GetSDKOpenFunctionState(SDKOpenFunction function, bool IsRefresh = false);
    void SetSDKFunctionState(SDKOpenFunction function, bool state);
    bool GetState(SDKOpenFunction function);
    void BindFunctionBtn(SDKOpenFunction function, const std::vector<eng::Component*>& buttons,
                         const std::vector<int>& Args = {});
    void ReshsdkFunctionBtnState(SDKOpenFunction function);
    void CheckNull(SDKOpenFunction function);
    void ChangeVideoBtnState(bool IsReady);
    void CheckVideoIsReady();
    bool HasFunctionAction(SDKOpenFunction function) const;

    // Button actions.
    void AdsVideoFunction();
    void ShowShareFunction() {}
    void ShowLoginFunction();
    void FeedbackFunction();
    void GDPRUserFunction();
    void ShowPolicyFunction();
    void ShowUserProtocolFunction();
    void ShowGameBanHaoFunction();
    void ShowOppoGameCenter();
    void DrawVideo();
    void OpenPrivacyRecall();

protected:
    void awake() override;
    void update() override;

public:
    // A link to a services manager on the root object (service_links.h), or nullptr.
    template <class Link>
    Link* FindLink() const {
        eng::Object* object = m_SdkGameObject.get();
        return object ? object->get<Link>() : nullptr;
    }

private:
    eng::Routine InitSDKOpenFunction();
    void CheckTestMode();
    // What only the first InitSDK does besides adding the managers: the phone's other
    // services and the framework's questions to the SDK.
    void StartServices();

    static inline eng::Ref<QEVSDKManager> m_Instance;
    eng::Ref<eng::Object> m_SdkGameObject;
    std::shared_ptr<ISDK> otherPlatformSdk_;
    std::vector<BackPressedHandler> onBackPressed_;
    std::function<void(const std::string&)> StartGame;
    std::map<SDKOpenFunction, bool> dicFunctionState;
    std::map<SDKOpenFunction, std::vector<eng::Ref<eng::Component>>> dicFunctionBtns;
    std::map<SDKOpenFunction, std::function<void()>> dicFunctionAction;
    TestModeGesture gesture_;
};

}  // namespace sdk
