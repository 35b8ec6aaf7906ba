// MainLevelPlayUICtrl: between the board and the level-play window: the cup light and its
// sound, the game music, the fly mask while cards fly, and the callbacks that run once every
// card has landed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/datamgr/control_base.h"
#include "game/windows/main_level_play_ui.h"

namespace game {

class MainLevelPlayUICtrl : public gf::ControlBase<MainLevelPlayUICtrl> {
public:
    void OnInit() override {}
    void Updata(float deltaTime, float unscaledDeltaTime) override;
    void OnDispose() override { afterMoveComCallBack.clear(); }

    // The open level-play window, or none.
    std::shared_ptr<MainMenu::mainLevelPlayUI> mainPlayUI() const;
    bool CupIsLig() const;
    void SetCupLig(bool on);
    void PlayCupAudio();
    void StopCupAudio();
    void PlayGameMusic();
    void StopGameMusic();
    void AddAfterMoveComCallBack(std::function<void()> callback);
    // Once every open box waits and no tool runs: the landed callbacks run in the order they
    // came (the fly mask stays one frame longer), or the mask is lifted.
    void RunLandedCallBacks();
    bool HasPendingCallBacks() const { return !afterMoveComCallBack.empty(); }
    void RefreshWaitCard();
    void RefreshMaterialMeshItemState();
    void UnlockBox(int index);
    void Restart();
    // Opens the level-play window when the scene is ready (the window's own issue shows it).
    void OpenMainPlayUI() {}
    // The no-card popup with its tip kind and text.
    void ShowNoCardTip(int tipType, const std::string& text);

    int gameMusicBgID = 0;
    int milkCupAudioID = 0;
    bool flyMaskIsShow = false;
    std::vector<std::function<void()>> afterMoveComCallBack;
};

}  // namespace game
