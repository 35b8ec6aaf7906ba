// Leaving the running game for the loader scene: another game of this engine, the host's game
// menu, a game of another engine, and the home-page checks. The running start-game procedure
// hears "ReadyExitGame" and ends the game before the loader scene starts again.
#pragma once

#include <string>

namespace gf {

class GameLeave {
public:
    static void StartGame(const std::string& appName, const std::string& gameMenuScene);
    static void BackToGameGameMenu();
    static void StartOtherEngineGame(int engineType, const std::string& gameName);
    static void EnterHomeUI();
};

}  // namespace gf
