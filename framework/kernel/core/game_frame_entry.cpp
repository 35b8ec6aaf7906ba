/*
 * Holds the process-wide registry behind the static GameFrameEntry calls and walks it for start,
 * ticks and shutdown. A type first gets a factory; GetModule then returns the listed module or
 * builds one and inserts it by priority, and once Start has begun it also initialises and starts
 * the new one. Start opens the gate for Update and LateUpdate, which do nothing before it. The
 * walks run over copies of the list, because a module may create or remove others while it is
 * being called. Shutdown goes through the list backwards, empties it and then runs the hooks and
 * actions registered from outside.
 */
#include "framework/kernel/core/game_frame_entry.h"

#include <fmt/format.h>

#include <algorithm>
#include <list>
#include <locale>
#include <map>
#include <vector>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/core/unit_converter.h"

namespace gf {

namespace {

struct Registered {
    std::string type;  // exact type, full name
    std::shared_ptr<GameFrameModule> module;
};

struct Registry {
    std::list<Registered> modules;  // highest priority first
    std::map<std::string, std::function<std::shared_ptr<GameFrameModule>()>, std::less<>> factories;
    bool started = false;
    // Set from Start until a start-up chain begins again or Shutdown: a module made meanwhile
    // (on demand, e.g. by a badge) gets the life cycle the chain gives the others.
    bool onDemandLifeCycle = false;
    std::vector<std::function<void()>> disposableActions;
    std::vector<std::pair<std::string, std::function<void()>>> shutdownHooks;
    CommonSettingsHooks hooks;
    // The modules a frame's update walks, kept so that their room is reused; a nested update
    // walks a copy of its own.
    std::vector<std::shared_ptr<GameFrameModule>> updating;
    bool inUpdate = false;
};

Registry& TheRegistry() {
    // Built on first use, so a registration that runs during static initialisation of another
    // source file still finds it ready.
    static Registry registry;
    return registry;
}

// The shared pointers keep a module alive for the rest of a walk even if it is removed meanwhile.
std::vector<std::shared_ptr<GameFrameModule>> Snapshot() {
    std::vector<std::shared_ptr<GameFrameModule>> out;
    out.reserve(TheRegistry().modules.size());
    for (auto& r : TheRegistry().modules) out.push_back(r.module);
    return out;
}

// Number and date texts of the process follow "en-US", which the classic locale matches.
void SetProcessCulture() {
    std::locale::global(std::locale::classic());
}

GameFrameModule& CreateModule(std::string_view typeName) {
    Registry& reg = TheRegistry();
    auto factory = reg.factories.find(typeName);
    if (factory == reg.factories.end())
        throw GameFrameException(
            fmt::format("Can not find Game Frame module type '{0}'.", typeName));
    // Runs before the search for a position, so modules that the constructor requests are already
    // listed when the place is chosen. It gives null for a type that is abstract or has no default
    // constructor.
    std::shared_ptr<GameFrameModule> module = factory->second();
    if (!module) throw GameFrameException(fmt::format("Can not create module '{0}'.", typeName));
    CLog::FrameworkLog("创建模块===" + std::string(ShortTypeName(typeName)));
    // Stops at the first entry of lower priority: with 30, 20, 20, 10 listed, a new 20 goes in
    // front of the 10; without a lower one it goes to the end.
    auto at = std::find_if(reg.modules.begin(), reg.modules.end(), [&](const Registered& r) {
        return r.module->Priority() < module->Priority();
    });
    reg.modules.insert(at, Registered{std::string(typeName), module});
    return *module;
}

}  // namespace

void GameFrameEntry::CheckFrameworkType(const std::string& fullName) {
    if (!fullName.starts_with("gf::"))
        throw GameFrameException(
            fmt::format("You must get a Game Frame module, but '{0}' is not.", fullName));
}

void GameFrameEntry::AddFactory(const std::string& fullName,
                                std::function<std::shared_ptr<GameFrameModule>()> factory) {
    TheRegistry().factories[fullName] = std::move(factory);
}

GameFrameModule* GameFrameEntry::FindModule(std::string_view typeName, bool fromHead) {
    auto& modules = TheRegistry().modules;
    auto same = [&](const Registered& r) { return r.type == typeName; };
    if (fromHead) {
        auto it = std::find_if(modules.begin(), modules.end(), same);
        return it == modules.end() ? nullptr : it->module.get();
    }
    auto it = std::find_if(modules.rbegin(), modules.rend(), same);
    return it == modules.rend() ? nullptr : it->module.get();
}

void GameFrameEntry::RemoveModule(std::string_view typeName) {
    auto& modules = TheRegistry().modules;
    auto it = std::find_if(modules.begin(), modules.end(),
                           [&](const Registered& r) { return r.type == typeName; });
    if (it == modules.end()) return;
    std::shared_ptr<GameFrameModule> module = it->module;
    // Out of the list before Shutdown, so a lookup made from there no longer finds the module; the
    // local pointer keeps it alive until the end.
    modules.erase(it);
    if (module->IsInit)
        module->Shutdown();
    else
        CLog::Warning(std::string(ShortTypeName(typeName)) + "模块没有初始化，不进行Shutdown操作");
}

GameFrameModule& GameFrameEntry::GetModule(std::string_view typeName) {
    if (GameFrameModule* found = FindModule(typeName, false)) return *found;
    GameFrameModule& made = CreateModule(typeName);
    if (TheRegistry().onDemandLifeCycle) {
        // The module is already listed, so a request for it from within its own Init finds it
        // instead of building a second one.
        Initialize(made);
        made.OnStart();
    }
    return made;
}

void GameFrameEntry::BeginStartSequence() {
    TheRegistry().onDemandLifeCycle = false;
}

bool GameFrameEntry::HasModuleType(std::string_view typeName) {
    return TheRegistry().factories.contains(typeName);
}

std::deque<std::shared_ptr<GameFrameModule>> GameFrameEntry::GetAllModule() {
    auto all = Snapshot();
    return {all.begin(), all.end()};
}

void GameFrameEntry::Initialize(GameFrameModule& module, std::function<void()> callback,
                                const Args& args) {
    // Stored first because Init may finish at once, as FsmManager does by calling InitDone inside
    // it.
    module.InitCallBack = std::move(callback);
    module.Init(args);
}

void GameFrameEntry::Start() {
    SetProcessCulture();
    // Set first: a module one of the hooks below makes is not in the walk and starts at once.
    TheRegistry().onDemandLifeCycle = true;
    for (auto& module : Snapshot()) module->OnStart();
    // Set last, so an Update that arrives while a module is still starting returns without
    // ticking.
    TheRegistry().started = true;
}

void GameFrameEntry::Update(float deltaTime, float unscaledDeltaTime) {
    Registry& registry = TheRegistry();
    if (!registry.started) return;
    if (registry.inUpdate) {
        for (auto& module : Snapshot()) module->OnUpdate(deltaTime, unscaledDeltaTime);
        return;
    }
    struct Walk {
        Registry& r;
        explicit Walk(Registry& registry) : r(registry) {
            r.inUpdate = true;
            r.updating.clear();
            for (auto& entry : r.modules) r.updating.push_back(entry.module);
        }
        // The destructor resets the flag and drops the references even when a module throws; a
        // flag left set would send each later frame down the nested path.
        ~Walk() {
            r.updating.clear();
            r.inUpdate = false;
        }
    } walk(registry);
    for (auto& module : registry.updating) module->OnUpdate(deltaTime, unscaledDeltaTime);
}

void GameFrameEntry::ResourcesModuleUpdate(float deltaTime, float unscaledDeltaTime) {
    if (AppSetting::UseNewRes || !TheRegistry().started) return;
    GetModule("gf::ResourcesModule").OnUpdate(deltaTime, unscaledDeltaTime);
}

void GameFrameEntry::LateUpdate() {
    if (!TheRegistry().started) return;
    for (auto& module : Snapshot()) module->OnLateUpdate();
}

void GameFrameEntry::Shutdown() {
    Registry& reg = TheRegistry();
    // The list stays filled while the modules shut down, so one can still find another; lower
    // priorities go first.
    std::vector<Registered> modules(reg.modules.rbegin(), reg.modules.rend());
    for (auto& r : modules) {
        if (r.module->IsInit)
            r.module->Shutdown();
        else
            CLog::Warning(std::string(ShortTypeName(r.type)) +
                          "模块没有初始化，不进行Shutdown操作");
    }
    reg.modules.clear();
    reg.onDemandLifeCycle = false;
    // Each loop runs over a copy, so a callback may register another without invalidating the
    // iteration. The originals stay and run again at the next Shutdown.
    for (auto& [name, hook] : std::vector(reg.shutdownHooks)) hook();
    for (auto& action : std::vector(reg.disposableActions)) action();
}

void GameFrameEntry::CommonSettings() {
    const CommonSettingsHooks& hooks = TheRegistry().hooks;
    if (hooks.initSdk) hooks.initSdk();
    if (eng::Player::hasCurrent()) {
        UnitConverter::SetScreenDpi(eng::app().screen().dpi);
        eng::player().time().targetFrameRate = AppSetting::GameFrameRate;
    }
    SetProcessCulture();
    if (hooks.setAdsGameName)
        hooks.setAdsGameName(AppSetting::MineGameName() + "," + AppSetting::mineGameModelName);
    bool release = hooks.isReleaseVersion && hooks.isReleaseVersion();
    // Logging is on in non-release builds, also when isReleaseVersion is unset, since release is
    // then false. A release build logs only if isSupportLog is set and returns true, and then the
    // warning below is raised.
    bool showLog = !release || (hooks.isSupportLog && hooks.isSupportLog());
    CLog::SetIsShowLog(showLog);
    if (release && showLog) {
        if (hooks.showToast) hooks.showToast("警告：正式包开启了日志");
        if (hooks.reportLogOpen) hooks.reportLogOpen();
    }
}

void GameFrameEntry::SetCommonSettingsHooks(CommonSettingsHooks hooks) {
    TheRegistry().hooks = std::move(hooks);
}

const CommonSettingsHooks& GameFrameEntry::GetCommonSettingsHooks() {
    return TheRegistry().hooks;
}

void GameFrameEntry::PauseGame(bool pause, bool changeTimeScale) {
    // Without a current player there is no clock to scale, so only the pause state is set, and
    // that only once GameFrameMono is ready.
    if (changeTimeScale && eng::Player::hasCurrent())
        eng::player().time().timeScale = pause ? 0.f : 1.f;
    GameFrameMono& mono = GameFrameMono::Instance();
    if (mono.IsReady()) mono.SetPause(pause, PauseSource::ActiveTriggerPause);
}

bool GameFrameEntry::IsPauseGame() {
    return GameFrameMono::Instance().State() == PauseState::Pause;
}

bool GameFrameEntry::IsStarted() {
    return TheRegistry().started;
}

void GameFrameEntry::AddDisposableAction(std::function<void()> action) {
    if (action) TheRegistry().disposableActions.push_back(std::move(action));
}

void GameFrameEntry::SetShutdownHook(const std::string& name, std::function<void()> hook) {
    auto& hooks = TheRegistry().shutdownHooks;
    // Replacing keeps the hook's old position, so the run order follows the first registration of
    // each name.
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](auto& h) { return h.first == name; });
    if (it != hooks.end())
        it->second = std::move(hook);
    else
        hooks.emplace_back(name, std::move(hook));
}

}  // namespace gf
