// GameStart: the game's start on the main scene's entry object. It reads the game's tables,
// registers the game's three procedures and thirteen controls and starts the first procedure.
#pragma once

#include "framework/kernel/startup/game_start_entry.h"

namespace game {

class GameStart : public gf::IGameStart {
    ENG_COMPONENT(GameStart)
public:
    void InitPatchManager() override;
    void InitConfig(std::shared_ptr<gf::ResourcesInfo> res) override;
    void StartGame() override;
    void MnieGameProjectSetting() override;
    void RegisterProcedure() override;
    void RegisterLogicCtr() override;
    void SetLayerCollisionMatrix() override {}
};

}  // namespace game
