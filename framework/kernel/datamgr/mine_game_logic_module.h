// MineGameLogicModule: the framework module (priority 12) that holds the game's controls in
// registration order, creates the data managers before initialising them, ticks them every
// frame and releases both at shutdown.
//
//   auto& logic = gf::GameFrameEntry::GetModule<gf::MineGameLogicModule>();
//   logic.RegisterLogicCtr(LevelControl::I(), false);
//   logic.InitCtrl(true);     // data managers, then every control's OnInit
#pragma once

#include <vector>

#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/datamgr/control_base.h"

namespace gf {

class MineGameLogicModule : public GameFrameModule {
public:
    int Priority() const override { return ModulePriority::GameModuleLogicModule; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Shutdown() override;

    // initAll false is the fast start: no data managers, controls not initialised.
    void InitCtrl(bool initAll);
    void RegisterLogicCtr(IControl& control, bool initNow);

    const std::vector<IControl*>& Controls() const { return controls_; }

private:
    std::vector<IControl*> controls_;
};

}  // namespace gf
