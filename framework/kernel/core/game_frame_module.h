// The base of every framework module: a priority, an initialisation that reports completion,
// a start hook, per-frame ticks and a shutdown. Modules are created and kept by GameFrameEntry.
//
//   class TimeModule : public gf::GameFrameModule {
//   public:
//       int Priority() const override { return gf::ModulePriority::TimeModule; }
//       void Init(const gf::Args&) override { InitDone(); }     // or later, when ready
//       void OnStart() override {}
//       void OnUpdate(float dt, float unscaledDt) override { ... }
//       void Shutdown() override { IsInit = false; }
//   };
#pragma once

#include <functional>

#include "framework/kernel/core/args.h"

namespace gf {

class GameFrameModule {
public:
    GameFrameModule() = default;
    GameFrameModule(const GameFrameModule&) = delete;
    GameFrameModule& operator=(const GameFrameModule&) = delete;
    virtual ~GameFrameModule() = default;

    // Higher runs earlier.
    virtual int Priority() const { return 0; }
    // When its work is done (at once or later) a module sets IsInit and calls InitCallBack.
    virtual void Init(const Args& args) = 0;
    virtual void OnStart() = 0;
    // The engine's scaled and unscaled frame time, in seconds.
    virtual void OnUpdate(float deltaTime, float unscaledDeltaTime) = 0;
    virtual void OnLateUpdate() {}
    virtual void Shutdown() = 0;

    bool IsInit = false;
    // Stored by GameFrameEntry::Initialize; may be empty.
    std::function<void()> InitCallBack;

protected:
    // Marks the initialisation finished and reports it.
    void InitDone() {
        IsInit = true;
        if (InitCallBack) InitCallBack();
    }
};

// Named priorities of the framework's modules (the resources module's 119 is not among them).
struct ModulePriority {
    static constexpr int DebuggerPriority = 10;
    static constexpr int DataMondule = 11;
    static constexpr int GameModuleLogicModule = 12;
    static constexpr int SoundMondule = 13;
    static constexpr int EffectModule = 20;
    static constexpr int RedDotModule = 25;
    static constexpr int LangModule = 30;
    static constexpr int UIModule = 40;
    static constexpr int GameDataMondule = 50;
    static constexpr int TimeModule = 60;
    static constexpr int ObjectPoolPriority = 70;
    static constexpr int FsmPriority = 80;
    static constexpr int ProcedurePriority = 90;
    static constexpr int PreLoadPriority = 100;
    static constexpr int ConfigModule = 110;
    static constexpr int AssetbundleModule = 120;
    static constexpr int VersionMondule = 130;
};

}  // namespace gf
