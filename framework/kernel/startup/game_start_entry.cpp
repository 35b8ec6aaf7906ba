/*
 * Carries the main scene from module set-up to the running game and back out. Each stage continues
 * from the completion callback of the one before; twice control passes to the IGameStart
 * component, which hands it back through LoadingUIShow and InitConfigOver, so a game that omits
 * either call stops the chain there. Two flags choose what update steps: resources alone while
 * configuration loads, then the whole framework. UseNewRes selects the package route instead of
 * the bundle route at several stages and must not change midway.
 */
#include "framework/kernel/startup/game_start_entry.h"
#include "engine/assets/paths.h"

#include <fmt/format.h>

#include <locale>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/fsm_manager.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/procedure_manager.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/datamgr/mine_game_logic_module.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/pool/object_pool_manager.h"
#include "framework/kernel/startup/package_links.h"
#include "framework/kernel/startup/startup_hooks.h"
#include "framework/media/lang/lang_module.h"
#include "framework/media/time/time_module.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/package/yo_resources_module.h"
#include "framework/resources/res_load_helper.h"
#include "framework/resources/resources_info.h"
#include "framework/resources/resources_module.h"
#include "framework/resources/version_module.h"
#include "framework/ui/window/resources_ui_loader.h"
#include "framework/ui/window/ui_module.h"

namespace gf {

namespace {

// Modules initialised by the loader scene already report completion at once: a module is
// never initialised twice.
void InitOnce(GameFrameModule& module, std::function<void()> next) {
    // For a finished module next runs inside this call, so several stages of the chain can pass in
    // one frame, nested in each other. An empty next is allowed and means that nobody waits.
    if (module.IsInit) {
        if (next) next();
        return;
    }
    GameFrameEntry::Initialize(module, std::move(next));
}

// Modules of later parts of the framework, reached by name so that the chain takes them in
// as soon as their folder registers them; a missing one is skipped.
GameFrameModule* OptionalModule(std::string_view fullName) {
    // Asked first, so that GetModule is not called with a name that has no registered type.
    if (GameFrameEntry::HasModuleType(fullName)) return &GameFrameEntry::GetModule(fullName);
    CLog::FrameworkLog(std::string(ShortTypeName(fullName)) + "模块尚未接入，跳过初始化");
    return nullptr;
}

void SetProcessCulture() {
    // Keeps the decimal point whatever the device language: 1234.5 is not written as "1234,5" by
    // streams created from here on.
    std::locale::global(std::locale::classic());  // "en-US" number and date forms
}

}  // namespace

void IGameStart::LoadingUIShow() {
    if (entry) entry->OnLoadingUIShow();
}

void IGameStart::InitConfigOver() {
    // entry is null until GameStartEntry::awake has called SetEntry; a call before that does
    // nothing.
    if (!entry) return;
    entry->isConfigOver = true;
    entry->StartGameLogic();
}

void GameStartEntry::fields(eng::Fields& f) {
    f.field("isShowInitGameLog", isShowInitGameLog);
    f.field("AppName", AppName);
    f.field("gameId", gameId);
    f.field("m_Fastmode", m_Fastmode);
    f.field("langLibrary", langLibrary);
    f.field("appDefaultLangType", appDefaultLangType);
}

void GameStartEntry::LogStep(const std::string& text) {
    if (isShowInitGameLog) CLog::FrameworkLog(text);
}

void GameStartEntry::awake() {
    if (!gameStart) gameStart = object().get<IGameStart>();
    // Returning here leaves started_ and both update flags false, so update steps nothing and
    // onQuit saves nothing.
    if (!gameStart) {
        CLog::Error("游戏启动失败，缺少游戏启动入口脚本");
        return;
    }
    // Set before the chain begins, since the game's callbacks reach this object only through
    // entry.
    gameStart->SetEntry(this);
    isConfigOver = false;
    SetProcessCulture();
    // In a game collection the choice made before this scene overrides the name and language
    // values stored in the scene.
    if (AppSetting::IsGameColletion) {
        AppName = GlobalData::MineAppName;
        langLibrary = static_cast<int>(GlobalData::localELangLibrary);
        appDefaultLangType = static_cast<int>(GlobalData::appDefaultLangType);
    }
    AppSetting::SetMineGameName(AppName);
    // The object now outlives scene changes, which is why OnExitGame has to destroy it explicitly.
    object().keepAcrossLoads();
    UserDataPrefs::OnInit();
    started_ = true;
    GameFrameEntry::BeginStartSequence();
    InitOnce(GameFrameEntry::GetModule<VersionMondule>(), [this] { OnVersionModuleInit(); });
}

void GameStartEntry::OnVersionModuleInit() {
    LogStep("VersionMondule初始化完成");
    if (AppSetting::UseNewRes) {
        // Remote host with a local cache, the default team.
        GameFrameEntry::Initialize(
            GameFrameEntry::GetModule<YOResourcesModule>(), [this] { OnResourceModuleInit(); },
            Args::Of(static_cast<int>(eng::pkg::PlayMode::Host),
                     static_cast<int>(TeamType::Team3)));
        return;
    }
    InitOnce(GameFrameEntry::GetModule<AssetbundleModule>(), [this] { OnResourceModuleInit(); });
}

// In the bundle-manifest mode windows load their templates, and the language module its
// tables, through the resources module.
static void LinkResources() {
    UIModule::SetLoader(std::make_shared<ResourcesUILoader>());
    // The two failures differ: nullopt says the configuration bundle is not available, an empty
    // string says the bundle is there but lacks the table. The module is looked up on each call
    // and not created by it.
    LangModule::hooks().configTables = [](const std::string& table) -> std::optional<std::string> {
        auto* res = GameFrameEntry::HaveModule<ResourcesModule>();
        auto config = res ? res->GetBundleInfo(eng::paths::genericBundle("data/config")) : nullptr;
        if (!config || !config->MyAssetBundle()) return std::nullopt;
        auto text = config->LoadAsset<eng::TextAsset>(table);
        return text ? text->text() : std::string();
    };
}

void GameStartEntry::OnResourceModuleInit() {
    LogStep("资源模块初始化完成");
    if (AppSetting::UseNewRes) {
        LinkPackageResources();
        InitOnce(GameFrameEntry::GetModule<UIModule>(), [this] { OnUIModuleInit(); });
        return;
    }
    LinkResources();
    // The window module loads its root through the resources module: wait for it first.
    InitOnce(GameFrameEntry::GetModule<ResourcesModule>(), [this] {
        InitOnce(GameFrameEntry::GetModule<UIModule>(), [this] { OnUIModuleInit(); });
    });
}

void GameStartEntry::OnUIModuleInit() {
    LogStep("UI模块初始化完成，开始初始化其他次级模块");
    // The empty callbacks mean the chain does not wait for these modules; only ProcedureManager's
    // completion leads to OnCoreModulesInit.
    InitOnce(GameFrameEntry::GetModule<LangModule>(), {});
    InitOnce(GameFrameEntry::GetModule<FsmManager>(), {});
    InitOnce(GameFrameEntry::GetModule<MineGameLogicModule>(), {});
    InitOnce(GameFrameEntry::GetModule<TimeModule>(), {});
    // Registered before the loop, so the lookup by name below finds it.
    GameFrameEntry::RegisterModuleType<ObjectPoolManager>();
    for (const char* name : {"gf::EffectModule", "gf::ObjectPoolManager"})
        if (GameFrameModule* m = OptionalModule(name)) InitOnce(*m, {});
    InitOnce(GameFrameEntry::GetModule<ProcedureManager>(), [this] { OnCoreModulesInit(); });
}

void GameStartEntry::OnCoreModulesInit() {
    GameFrameEntry::Start();
    LogStep("核心模块初始化完成");
    GamePath::Instance().FindMineGamePath();
    // Asset loading needs the resources module stepped each frame, while the other modules stay
    // still until StartGameLogic.
    isResourceUpdate = true;
    GameFrameEntry::GetModule<LangModule>().SetLocalLangLibrary(
        static_cast<LocalELangLibrary>(langLibrary), static_cast<ELangType>(appDefaultLangType));
    gameStart->InitPatchManager();
}

void GameStartEntry::OnLoadingUIShow() {
    LogStep("LoadingUIOpen");
    if (Startup::Hooks().gameStarts) Startup::Hooks().gameStarts();
    if (AppSetting::UseNewRes) {
        // The default InitConfig_newRes is empty, so a game on this route has to override it and
        // end with InitConfigOver, or the start goes no further.
        gameStart->InitConfig_newRes();
        return;
    }
    ResLoadHelper::LoadAsset("data/config",
                             [this](std::shared_ptr<ResourcesInfo> res) { OnConfigLoaded(res); });
}

void GameStartEntry::OnConfigLoaded(std::shared_ptr<ResourcesInfo> res) {
    LogStep("ConfigLoadOver");
    // The game still starts (with empty tables) so that the failure can be seen and reported.
    if (!res) CLog::Error("配置表加载失败: data/config");
    // res may be null here, and the game's InitConfig has to cope with that.
    gameStart->InitConfig(std::move(res));
}

void GameStartEntry::StartGameLogic() {
    LogStep("开始初始化进游戏前的逻辑");
    // Game-collection engine settings have no counterpart in this engine (no physics, fixed
    // quality): nothing to apply.
    gameStart->SetLayerCollisionMatrix();
    gameStart->MnieGameProjectSetting();
    // Procedures and controls are registered before InitCtrl runs below.
    gameStart->RegisterProcedure();
    gameStart->RegisterLogicCtr();
    if (Startup::Hooks().initAudioManager) Startup::Hooks().initAudioManager();
    GameFrameEntry::GetModule<MineGameLogicModule>().InitCtrl(!m_Fastmode);
    // The flags swap together, so update moves from ResourcesModuleUpdate to the full Update and
    // does not run both in one frame.
    isModuleUpdate = true;
    isResourceUpdate = false;
    LogStep("开始游戏");
    if (Startup::Hooks().setGameId) Startup::Hooks().setGameId(gameId);
    GameFrameEntry::CommonSettings();
    if (Startup::Hooks().startMineGame) Startup::Hooks().startMineGame();
    // Listening begins before StartGame, so an "ExitGame" sent while the game is starting is
    // already heard. onDestroy removes the listener with the same object and method pair.
    MsgDispatcher::AddEventListener(
        "ExitGame", MsgDispatcher::EventHandler::Bind(this, &GameStartEntry::OnExitGame));
    listening_ = true;
    ++GameStarts;
    gameStart->StartGame();
}

void GameStartEntry::update() {
    // Once exit has begun, no module is stepped any more, even if this object still gets frames.
    if (isExited) return;
    const eng::Time& t = eng::time();
    if (isResourceUpdate) GameFrameEntry::ResourcesModuleUpdate(t.deltaTime, t.unscaledDeltaTime);
    if (isModuleUpdate) GameFrameEntry::Update(t.deltaTime, t.unscaledDeltaTime);
}

void GameStartEntry::SaveAll() {
    UserDataPrefs::OnSave();
    DataManagerPool::Instance().SaveData();
}

void GameStartEntry::onFocus(bool hasFocus) {
    CLog::Log(std::string("OnApplicationFocus：") + (hasFocus ? "True" : "False"));
    if (!EnterGame) return;
    // The argument is the pause state: losing focus sends true, regaining it sends false. While
    // IsLookVideo is set no pause is sent, but losing focus still saves.
    if (!GlobalData::IsLookVideo) MsgDispatcher::SendMessage("GamePause", Args::Of(!hasFocus));
    if (!hasFocus) {
        SaveAll();
        CLog::Log("数据存储完成");
    }
}

void GameStartEntry::onQuit() {
    // After OnExitGame this does nothing; the preferences were already saved there.
    if (started_ && !isExited) SaveAll();
}

void GameStartEntry::OnExitGame(const Args&) {
    CLog::Log("客户端逻辑退出完成，开始释放资源");
    const StartupHooks& hooks = Startup::Hooks();
    if (hooks.destroyAudioManager) hooks.destroyAudioManager();
    isExited = true;
    if (hooks.closeIapProcedure) hooks.closeIapProcedure();
    // Members are still written further down, so this relies on eng::destroy not freeing the
    // object at once.
    eng::destroy(&object());
    eng::destroy(&UpdateManager::Instance().object());
    UserDataPrefs::OnSave();
    // Drops the "ExitGame" listener too, hence listening_ is reset so that onDestroy does not
    // remove it again.
    MsgDispatcher::ClearEvent();
    listening_ = false;
    // Static, so it would carry over into the next game and let focus changes pause and save
    // before that game is entered.
    EnterGame = false;
}

void GameStartEntry::onDestroy() {
    // Covers destruction by a route other than "ExitGame": the dispatcher would otherwise keep a
    // handler bound to a dead object.
    if (listening_)
        MsgDispatcher::RemoveEventListener(
            "ExitGame", MsgDispatcher::EventHandler::Bind(this, &GameStartEntry::OnExitGame));
}

}  // namespace gf
