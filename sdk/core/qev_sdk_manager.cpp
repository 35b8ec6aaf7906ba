/*
 * Builds and runs the SDK root: one scene object that carries this component and the managers
 * added to it by type name. The first InitSDK starts the outside services, installs the
 * framework's callbacks, adds the managers and only then marks the root ready; later calls just
 * refresh some state. Native answers arrive as named messages, are parsed here and go on to
 * registered handlers, a manager link or the message dispatcher. The per-frame update, idle until
 * the root is ready, handles the back key and the test-mode gesture.
 */
#include "sdk/core/qev_sdk_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/global/global_data.h"
#include "framework/media/time/normal_time_helper.h"
#include "framework/resources/version_module.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/platform_services.h"
#include "sdk/core/register.h"
#include "sdk/core/sdk_tool_manager.h"
#include "sdk/core/service_links.h"

namespace sdk {

// The gesture is given the screen height once, here, so a later size change does not reach it
// through this class. With no current player the height is 0.
QEVSDKManager::QEVSDKManager()
    : gesture_(eng::Player::hasCurrent() ? static_cast<float>(eng::app().screen().height) : 0.f) {}

// Reuses a scene object that already has the name, and otherwise creates one that outlives scene
// loads. Merely calling this can therefore create the root, so code that must not do so asks
// HasInstance first.
QEVSDKManager& QEVSDKManager::Instance() {
    if (!m_Instance) {
        eng::Object* object = eng::world().find(adsObjName);
        if (!object) {
            object = eng::Object::create(std::string(adsObjName)).get();
            object->keepAcrossLoads();
        }
        auto& root = object->add<QEVSDKManager>();
        root.m_SdkGameObject = object;
        m_Instance = &root;
    }
    return *m_Instance;
}

bool QEVSDKManager::HasInstance() {
    return static_cast<bool>(m_Instance);
}

bool QEVSDKManager::IsIgnoreSDK() {
    return gf::AppSetting::IsIgnoreSDK;
}

bool QEVSDKManager::IsXYXNativeMode() {
    return gf::AppSetting::IsXYXNativeMode();
}

// Works in two modes, chosen by IsInstance on the root. A repeated call returns before
// StartServices, so the scene-load handler is not installed a second time.
void QEVSDKManager::InitSDK() {
    eng::log::info("初始化SDK: useCommonGameActHelper=", useCommonGameActHelper ? "True" : "False",
                   " 请确保",
                   useCommonGameActHelper ? "请确保keep_sign_code=0" : "请确保keep_sign_code=1");
    CloseAdsTips = false;
    QEVSDKManager& root = Instance();
    if (auto* ads = root.FindLink<AdsRootLink>()) ads->VideoBtnResetLoaded();
    if (root.IsInstance) {
        if (auto* reports = root.FindLink<ReportRootLink>()) reports->InitReportManager();
        if (auto* ads = root.FindLink<AdsRootLink>()) ads->SetIsOpenAdsRepory(false);
        if (auto* user = AppUserManager::Instance()) user->driveEvaluate.reset();
        return;
    }
    root.StartServices();
    root.InitQEVSDK();
    // Set last, because update does nothing while this is false and so cannot run its key and
    // gesture checks before the managers have been added.
    root.IsInstance = true;
}

void QEVSDKManager::StartServices() {
    auto* services = eng::player().get<PlatformServices>();
    if (services && services->startCrashAgent) services->startCrashAgent();

    // The framework's questions to the SDK, answered by whichever root is live.
    gf::GlobalData::SetHooks({
        .reportUserIdChange =
            [](const std::string& previous, const std::string& next) {
                // Without this check, Instance() would create a new root just to answer a report,
                // for example after Shutdown.
                if (!HasInstance()) return;
                if (auto* reports = Instance().FindLink<ReportRootLink>())
                    reports->ReportLoginUserIDChange(previous, next);
            },
        .isDebugVer =
            [] {
                // The tool manager is looked up on each question instead of being captured, so the
                // callback holds no pointer to it. While there is none, the build counts as a
                // debug one.
                auto* tools = SDKToolManager::Instance();
                return !tools || tools->IsDebugVer;
            },
        .daysByFirstLaunch =
            [] {
                auto* tools = SDKToolManager::Instance();
                return tools ? tools->GetDaysByFirstLaunch() : 0;
            },
        .adsVideoOpen = [] { return HasInstance() && IsOpen(SDKOpenFunction::AdsVideo); },
    });

    // Release builds take the game's current time from the server's clock.
    gf::NormalTimeHelper::SetServerTimeSource([] {
        // Answers 0 while no tool manager exists.
        auto* tools = SDKToolManager::Instance();
        return tools ? tools->GetServerTimeByServerTimeZone() : std::int64_t{0};
    });

    // The version module waits for the multi-game table and asks for the game's asset pack.
    gf::VersionMondule::SetHooks({
        .awaitLoadGameInfo =
            [] {
                // Without a tool manager the wait is replaced by AwaitNothing, so the caller still
                // gets something to await.
                auto* tools = SDKToolManager::Instance();
                return tools ? tools->AwaitLoadGameInfo() : SDKToolManager::AwaitNothing();
            },
        .gameAssetType =
            [](const std::string& game) {
                auto* tools = SDKToolManager::Instance();
                return static_cast<int>(tools ? tools->GetGameAssetType(game)
                                              : GPAssetPackType::Disable);
            },
        .assetPackPath =
            [](const std::string& game) {
                auto* tools = SDKToolManager::Instance();
                return tools ? tools->GetGoogleAssetPath(game).value_or("") : std::string();
            },
        .showToast =
            [](const std::string& text) {
                if (auto* tools = SDKToolManager::Instance()) tools->ShowToast(text);
            },
    });

    // Once, right after the first scene has been loaded: a build under UI-automation tests
    // gets its test server.
    auto hook = std::make_shared<int>(0);
    *hook = eng::scenes().onLoaded([hook](eng::Scene&, eng::SceneLoadMode) {
        // The handler's id is known only after onLoaded returns, so it sits in a shared int that
        // the lambda reads when it runs. Removing the handler first keeps it to one run, even when
        // the test check below returns early.
        eng::scenes().removeHandler(*hook);
        auto* tools = SDKToolManager::Instance();
        if (!tools || !tools->IsAutoTestStatic()) return;
        auto* services = eng::player().get<PlatformServices>();
        if (services && services->startAutomationServer) services->startAutomationServer();
    });
}

// Registration comes before the loop because the managers are created from the registry by name.
// The routine for the function switches starts after the loop, once the managers that could be
// created are on the object.
void QEVSDKManager::InitQEVSDK() {
    auto& registry = eng::player().components();
    RegisterCoreComponents(registry);
    for (std::string_view type : ManagerOrder) {
        eng::Object* object = m_SdkGameObject.get();
        if (!object) {
            gf::CLog::Error("QEVSDKManager对象未找到");
            continue;
        }
        // A manager already on the object is kept, so none is added twice. An unregistered type
        // only logs a warning and the loop goes on with the next name.
        if (object->getByTypeName(type)) continue;
        if (auto component = registry.create(type))
            object->addShared(std::move(component));
        else
            gf::CLog::Warning("QEVSDKManager: 组件类型未注册: " + std::string(type));
    }
    startRoutine(InitSDKOpenFunction());
}

// Dropping m_Instance makes HasInstance false, and clearing IsInstance stops update from acting on
// this root.
void QEVSDKManager::Shutdown() {
    if (eng::Object* object = m_SdkGameObject.get()) eng::destroy(object);
    IsInstance = false;
    m_Instance.reset();
}

// A null pointer is accepted and clears the alternative SDK. The log reads the member because the
// parameter has been moved from.
void QEVSDKManager::SetOtherPlatformSdk(std::shared_ptr<ISDK> sdk) {
    otherPlatformSdk_ = std::move(sdk);
    gf::CLog::Log(
        gf::LogTAG::GFDefault,
        "设置其他渠道SDK：" + (otherPlatformSdk_ ? otherPlatformSdk_->ToString() : "null"));
}

// Empty handlers are dropped, so DataParse can call each entry unchecked. Duplicates are kept, and
// a handler added twice runs twice.
void QEVSDKManager::AddBackPressed(BackPressedHandler handler) {
    if (handler) onBackPressed_.push_back(std::move(handler));
}

// Removes only the most recently added match: with A, B, A stored, removing A leaves A, B. The
// reverse iterator is advanced by one before base() because base() points one element past the one
// it refers to. An unknown handler changes nothing.
void QEVSDKManager::RemoveBackPressed(const BackPressedHandler& handler) {
    auto it = std::find(onBackPressed_.rbegin(), onBackPressed_.rend(), handler);
    if (it != onBackPressed_.rend()) onBackPressed_.erase(std::next(it).base());
}

void QEVSDKManager::AdddStartGameAction(std::function<void(const std::string&)> callback) {
    StartGame = std::move(callback);
}

// These strings are the contract with the native side, which posts by name; renaming one here
// alone would cut off its answers.
void QEVSDKManager::awake() {
    onMessage("onBackPressedCallback", [this](const std::string& d) { onBackPressedCallback(d); });
    onMessage("onBackPressedCallbackIOS",
              [this](const std::string& d) { onBackPressedCallbackIOS(d); });
    onMessage("showEngineGame", [this](const std::string& d) { showEngineGame(d); });
    onMessage("notifyScreenSizeChanged",
              [this](const std::string& d) { notifyScreenSizeChanged(d); });
    onMessage("applicationWillResignActive",
              [this](const std::string&) { applicationWillResignActive(); });
}

void QEVSDKManager::onBackPressedCallback(const std::string& data) {
    DataParse(Util::DataParse(data));
}

void QEVSDKManager::onBackPressedCallbackIOS(const std::string& data) {
    DataParse(Util::DataParse(data));
}

void QEVSDKManager::DataParse(const AnswerData& dic) {
    eng::log::info("解析的PressedCallbackdic为:", dic.ToString());
    std::string code = dic.Text(VideoCallBackCode);
    eng::log::info("PressedCallback Code: ", code);
    if (code.empty()) {
        eng::log::info("callback data invalid");
        return;
    }
    // Iterates over a copy, so a handler may add or remove handlers while it runs. Such changes
    // take effect from the next answer; one removed midway is still called this time.
    for (auto& handler : std::vector(onBackPressed_)) handler(code);
}

// The request is not stored: if it comes before AdddStartGameAction has set a callback, it is
// logged and dropped.
void QEVSDKManager::showEngineGame(const std::string& data) {
    eng::log::info("收到平台层启动游戏需求:", data);
    std::string gameName = Util::DataParse(data).Text("gameName");
    if (!StartGame) {
        eng::log::info("没有启动游戏的回调");
        return;
    }
    eng::log::info("平台层通知启动U3D游戏===", gameName);
    StartGame(gameName);
}

void QEVSDKManager::notifyScreenSizeChanged(const std::string& data) {
    eng::log::info("notifyScreenSizeChanged:", data);
    if (auto* ads = FindLink<AdsRootLink>()) ads->NotifyScreenSizeChanged();
}

void QEVSDKManager::applicationWillResignActive() {
    gf::MsgDispatcher::SendMessage("GF_ApplicationWillResignActive");
}

// IsIgnoreBackKey suppresses both the message and the exit dialog, but the gesture check still
// runs.
void QEVSDKManager::update() {
    if (!IsInstance) return;
    eng::Input* in = eng::input();
    if (!IsIgnoreBackKey && in && in->getKeyDown(eng::key::Escape)) {
        gf::MsgDispatcher::SendMessage("AndroidBackKey");
        if (auto* tools = SDKToolManager::Instance()) tools->ShowExitDialog();
    }
    CheckTestMode();
}

// Passes on the height of the first touch only in the frame where it begins; in other frames Step
// gets an empty value, yet is still called with the current time. Unscaled time keeps the
// gesture's timing independent of the game's time scale.
void QEVSDKManager::CheckTestMode() {
    std::optional<float> began;
    if (eng::Input* in = eng::input();
        in && in->touchCount() > 0 && in->touch(0).phase == eng::TouchPhase::Began)
        began = in->touch(0).position.y;
    if (!gesture_.Step(began, eng::time().unscaledTime)) return;
    eng::log::info("触发测试模式：");
    gf::MsgDispatcher::SendMessage("AppChangeTestMode", gf::Args::Of(1));
}

}  // namespace sdk
