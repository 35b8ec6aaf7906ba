// GameFrameLoad: the loader scene's object. It shuts down the modules of an earlier run,
// initialises the registered modules one at a time (the next only after the previous reported
// completion, so each takes at least one frame) and then loads the main scene. On the first
// visit without a game name it waits for the SDK's start-game callback.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "framework/kernel/core/game_frame_module.h"

namespace gf {

class GameFrameLoad : public eng::Component {
    ENG_COMPONENT(GameFrameLoad)
public:
    static inline bool isFirstEnter = true;

    // The game named by the SDK. A name that is not one plain word ([A-Za-z0-9_-]) would make
    // folders and addresses from outside input: it is refused with an error line.
    void OnSdkStartGame(const std::string& appName);

    bool IsInitializing() const { return isInitializing; }

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void InitializeModulesInTurn();
    void InitializeNext();
    void StartGameAfterModules();

    std::deque<std::shared_ptr<GameFrameModule>> moduleQueue;
    bool isInitializing = false;
    bool isModuleDone = false;
};

}  // namespace gf
