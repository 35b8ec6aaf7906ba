// What the start-up chain asks of the layers above the framework (the SDK root, its tools,
// reports, purchases, ads, audio, the transition curtain). The SDK layer fills them in; unset
// hooks do nothing (the start-game callback is then never delivered, the curtain closes at once
// and the host's home page runs in another engine).
#pragma once

#include <functional>
#include <string>

namespace gf {

struct StartupHooks {
    std::function<void()> initSdk;
    std::function<void(std::function<void(const std::string& gameName)>)> addStartGameAction;
    std::function<void()> goUnionGameHome;
    std::function<void(int engineType, const std::string& gameName)> showUnionGame;
    std::function<bool()> isGameHomeThisEngine;
    std::function<void()> gameStarts;  // tells the host the game starts
    std::function<void(int gameId)> setGameId;
    std::function<void()> startMineGame;  // the report layer's game start
    std::function<void()> closeIapProcedure;
    std::function<void()> hideBanner;
    std::function<void()> initAudioManager;
    std::function<void()> destroyAudioManager;
    std::function<void(int homeCount, double playSeconds)> checkPermissions;
    std::function<void()> showUpdateDialog;
    // Client error reports (code, text) and the saved-data store's save report (the user id).
    std::function<void(int code, const std::string& text)> reportClientError;
    std::function<void(const std::string& info)> reportSaveUserData;
    // Closes the transition curtain, then runs the continuation.
    std::function<void(std::function<void()> closed)> hideCurtain;
};

class Startup {
public:
    static void SetHooks(StartupHooks hooks);
    static const StartupHooks& Hooks();
    // Loads the loader scene "GameFrameLoad" from the built-in resources (or any scene provider).
    static void LoadLoaderScene();
    static constexpr const char* LoaderScene = "GameFrameLoad";
    static constexpr const char* MainScene = "ZuruRaraZodu";
};

}  // namespace gf
