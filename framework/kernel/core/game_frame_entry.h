// The module registry and frame loop: one module per exact type, in one list ordered by
// priority (highest first; equal priorities keep creation order).
//
//   auto& time = gf::GameFrameEntry::GetModule<gf::TimeModule>();    // created on first use
//   gf::GameFrameEntry::Initialize(time, [] { ... initialised ... });
//   gf::GameFrameEntry::Start();                                     // every module's OnStart
//   gf::GameFrameEntry::Update(dt, unscaledDt);                      // every frame, list order
//   gf::GameFrameEntry::Shutdown();                                  // reverse order
//
// The frame loop is driven from a component's update() on a persistent object (the start-up
// entry), so modules tick in the engine's component phase, not from player systems.
//
// Module types must derive from GameFrameModule and live in the framework's namespace "gf";
// misuse raises GameFrameException. A type is also reachable by its full name
// (GetModule("gf::ResourcesModule")) once GetModule<T> or RegisterModuleType<T> has run for it,
// which lets the kernel reach modules of folders built above it.
// Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/kernel/core/args.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

// What the common process settings need from the layers above the kernel (SDK, reports,
// global data). The product's start fills every member; an empty one is skipped.
struct CommonSettingsHooks {
    std::function<void()> initSdk;
    std::function<bool()> isReleaseVersion;
    std::function<bool()> isSupportLog;  // the SDK's answer for release builds
    std::function<void(const std::string& name)> setAdsGameName;
    std::function<void(const std::string& text)> showToast;
    std::function<void()> reportLogOpen;
};

class GameFrameEntry {
public:
    // The module of exact type T, created and inserted when missing.
    template <class T>
    static T& GetModule() {
        RegisterModuleType<T>();
        return static_cast<T&>(GetModule(TypeName<T>()));
    }
    // The module of exact type T, or nullptr; never creates one.
    template <class T>
    static T* HaveModule() {
        CheckModuleType<T>();
        return static_cast<T*>(FindModule(TypeName<T>(), true));
    }
    // Removes the module of exact type T and shuts it down (a warning when it never finished
    // initialising). Nothing when there is none.
    template <class T>
    static void ShutdownModule() {
        CheckModuleType<T>();
        RemoveModule(TypeName<T>());
    }
    // Makes T creatable by its full name.
    template <class T>
    static void RegisterModuleType() {
        CheckModuleType<T>();
        static const bool once = (AddFactory(TypeName<T>(), [] { return MakeModule<T>(); }), true);
        (void)once;
    }

    // The module whose type has this full name, created when missing (once the modules have
    // been started, a module made on demand is initialised and started at once); raises
    // "Can not find Game Frame module type '{0}'." for an unknown name.
    static GameFrameModule& GetModule(std::string_view typeName);
    // Whether a module type of this full name can be created (without raising for one that
    // cannot).
    static bool HasModuleType(std::string_view typeName);
    // The modules in list order.
    static std::deque<std::shared_ptr<GameFrameModule>> GetAllModule();

    // Stores the callback (may be empty) as the module's InitCallBack, then runs Init.
    static void Initialize(GameFrameModule& module, std::function<void()> callback = {},
                           const Args& args = Args::Empty());

    static void Start();
    // A start-up chain takes over: until its Start, modules it makes are initialised and
    // started by the chain, not on demand. Shutdown has the same effect.
    static void BeginStartSequence();
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Ticks only the resources module, in the bundle-manifest mode.
    static void ResourcesModuleUpdate(float deltaTime, float unscaledDeltaTime);
    static void LateUpdate();
    // Shuts every module down, from the tail; empties the list; runs the shutdown hooks and
    // the disposable actions.
    static void Shutdown();
    // The common process settings, applied once when the game starts.
    static void CommonSettings();
    static void SetCommonSettingsHooks(CommonSettingsHooks hooks);
    static const CommonSettingsHooks& GetCommonSettingsHooks();

    // Pause requested by the game; changeTimeScale sets the engine's time scale to 0 or 1.
    static void PauseGame(bool pause, bool changeTimeScale);
    static bool IsPauseGame();

    static bool IsStarted();
    static inline std::string GameMenuSceneName;
    static inline bool IsGoGameMenu = false;
    static inline int EnterHomeCount = 0;

    // Called at the end of every Shutdown; never cleared.
    static void AddDisposableAction(std::function<void()> action);
    // A service outside the kernel (input manager, permission requests, configuration reader)
    // reset by every Shutdown, after the list is emptied. Setting a name again replaces it.
    static void SetShutdownHook(const std::string& name, std::function<void()> hook);

private:
    template <class T>
    static void CheckModuleType() {
        static_assert(std::is_base_of_v<GameFrameModule, T>,
                      "a module derives from GameFrameModule");
        CheckFrameworkType(TypeName<T>());
    }
    template <class T>
    static std::shared_ptr<GameFrameModule> MakeModule() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            return std::make_shared<T>();
        else
            return nullptr;
    }
    static void CheckFrameworkType(const std::string& fullName);
    static void AddFactory(const std::string& fullName,
                           std::function<std::shared_ptr<GameFrameModule>()> factory);
    static GameFrameModule* FindModule(std::string_view typeName, bool fromHead);
    static void RemoveModule(std::string_view typeName);
};

}  // namespace gf
