/*
 * Takes the data manager pool and the registered controls through start, frame updates and
 * shutdown. Controls are held as raw pointers, so their owner must keep them alive until Shutdown
 * has run. The loops walk a copy of controls_, because a control that registers another from its
 * callback would otherwise invalidate the iteration.
 */
#include "framework/kernel/datamgr/mine_game_logic_module.h"

#include <algorithm>

#include "framework/data/clog.h"
#include "framework/kernel/core/type_name.h"
#include "framework/kernel/datamgr/data_manager_pool.h"

namespace gf {

void MineGameLogicModule::Init(const Args&) {
    controls_.clear();
    InitDone();
}

void MineGameLogicModule::InitCtrl(bool initAll) {
    DataManagerPool& pool = DataManagerPool::Instance();
    // Must be set before OnInit, which reads it to decide whether managers are created.
    pool.autoRegister = initAll;
    pool.OnInit();
    if (!initAll) {
        CLog::Log("框架急速模式启动");
        return;
    }
    for (IControl* control : std::vector(controls_)) control->OnInit();
}

void MineGameLogicModule::RegisterLogicCtr(IControl& control, bool initNow) {
    if (std::find(controls_.begin(), controls_.end(), &control) != controls_.end()) {
        CLog::Warning("逻辑控制类[" + std::string(ShortTypeName(TypeNameOf(control))) +
                      "]已经被注册");
        return;
    }
    controls_.push_back(&control);
    if (initNow) control.OnInit();
}

void MineGameLogicModule::OnUpdate(float deltaTime, float unscaledDeltaTime) {
    for (IControl* control : std::vector(controls_)) control->Updata(deltaTime, unscaledDeltaTime);
}

void MineGameLogicModule::Shutdown() {
    // Managers are saved and released first, so the pool is already empty when OnDispose runs.
    DataManagerPool::Instance().OnRelease();
    for (IControl* control : std::vector(controls_)) control->OnDispose();
    controls_.clear();
    IsInit = false;
}

}  // namespace gf
