// The main scene's start: GameStartEntry drives the module chain (version module, resources,
// window module, the secondary modules, procedures), loads the configuration bundle, lets the
// game register its procedures and controls and starts it through its IGameStart component on
// the same object. It also saves on focus loss and quit, and tears the scene down on "ExitGame".
//
//   scene object "GameEntry": GameStartEntry {AppName "proj_tesk", gameId 3001, ...}
//                             + the game's IGameStart component
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "framework/kernel/core/args.h"
#include "framework/kernel/core/lang_types.h"

namespace gf {

class GameStartEntry;
class ResourcesInfo;

// The game's side of the start: derived by the game's start component.
class IGameStart : public eng::Component {
public:
    GameStartEntry* entry = nullptr;

    // Must end by calling LoadingUIShow().
    virtual void InitPatchManager() = 0;
    virtual void InitConfig_newRes() {}
    // Receives the loaded configuration bundle (empty when it failed to load); must end by
    // calling InitConfigOver().
    virtual void InitConfig(std::shared_ptr<ResourcesInfo> res) = 0;
    virtual void StartGame() = 0;
    virtual void MnieGameProjectSetting() {}
    virtual void RegisterProcedure() {}
    virtual void RegisterLogicCtr() {}
    virtual void SetLayerCollisionMatrix() {}

    void SetEntry(GameStartEntry* e) { entry = e; }
    void LoadingUIShow();
    void InitConfigOver();
};

class GameStartEntry : public eng::Component {
    ENG_COMPONENT(GameStartEntry)
public:
    void fields(eng::Fields& f) override;

    bool isShowInitGameLog = true;
    std::string AppName;
    int gameId = 0;
    bool m_Fastmode = false;
    int langLibrary = 1;         // LocalELangLibrary bits
    int appDefaultLangType = 0;  // ELangType

    static inline bool EnterGame = false;
    // How often the chain has reached the game's start in this process (benches, tests).
    static inline int GameStarts = 0;
    bool isModuleUpdate = false;
    bool isConfigOver = false;
    bool isExited = false;
    bool isResourceUpdate = false;
    IGameStart* gameStart = nullptr;

    // Reached through IGameStart.
    void OnLoadingUIShow();
    void StartGameLogic();

protected:
    void awake() override;
    void update() override;
    void onFocus(bool hasFocus) override;
    void onQuit() override;
    void onDestroy() override;

private:
    void LogStep(const std::string& text);
    void OnVersionModuleInit();
    void OnResourceModuleInit();
    void OnUIModuleInit();
    void OnCoreModulesInit();
    void OnConfigLoaded(std::shared_ptr<ResourcesInfo> res);
    void OnExitGame(const Args& args);
    void SaveAll();

    bool started_ = false;
    bool listening_ = false;
};

}  // namespace gf
