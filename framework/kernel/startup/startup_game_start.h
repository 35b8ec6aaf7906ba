// StartupGameStart: the start component the main scene carries until the game's own one is
// there. It shows the loading mask while the start runs, reads the game's tables, marks the
// game entered and answers the leave request the way the game's procedures do
// ("ReadyExitGame" -> "MineGameExitLogic", saved data written, "ExitGame").
#pragma once

#include "framework/kernel/core/args.h"
#include "framework/kernel/startup/game_start_entry.h"

namespace gf {

class StartupGameStart : public IGameStart {
    ENG_COMPONENT(StartupGameStart)
public:
    void InitPatchManager() override;
    void InitConfig(std::shared_ptr<ResourcesInfo> res) override;
    void StartGame() override;

    // How often a run reached StartGame, for start-up checks.
    static inline int startCount = 0;

private:
    void OnReadyExitGame(const Args& args);
};

}  // namespace gf
