/*
 * Keeps the cup light, its sound and the fly mask in step with the cards flying on the board.
 * Updata does this each frame and ends in RunLandedCallBacks, which runs the queued callbacks once
 * the board is at rest, or lifts the mask when none are left. The two audio ids are kept here,
 * with zero meaning that nothing is held.
 */
#include "game/play/main_level_play_ui_ctrl.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/audio_control.h"
#include "game/play/audio_define.h"
#include "game/play/box.h"
#include "game/play/game_control.h"
#include "game/play/put_card_view.h"
#include "game/play/window_opener.h"

namespace game {

std::shared_ptr<MainMenu::mainLevelPlayUI> MainLevelPlayUICtrl::mainPlayUI() const {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->GetUI<MainMenu::mainLevelPlayUI>() : nullptr;
}

bool MainLevelPlayUICtrl::CupIsLig() const {
    auto ui = mainPlayUI();
    return ui && ui->CupIsLig();
}

// The sound follows the flag even without a window; the light changes only when one is open.
void MainLevelPlayUICtrl::SetCupLig(bool on) {
    if (on)
        PlayCupAudio();
    else
        StopCupAudio();
    if (auto ui = mainPlayUI()) ui->SetCupLig(on);
}

void MainLevelPlayUICtrl::PlayCupAudio() {
    // A held id blocks a second start, so calling this again while the sound is on has no effect.
    if (milkCupAudioID == 0) milkCupAudioID = AudioControl::I().PlayAudio(AudioDefine::bubbling);
}

void MainLevelPlayUICtrl::StopCupAudio() {
    if (milkCupAudioID == 0) return;
    AudioControl::I().StopAudio(milkCupAudioID);
    milkCupAudioID = 0;
}

void MainLevelPlayUICtrl::PlayGameMusic() {
    if (gameMusicBgID == 0) gameMusicBgID = AudioControl::I().PlayAudio(AudioDefine::bgm_game);
}

void MainLevelPlayUICtrl::StopGameMusic() {
    if (gameMusicBgID != 0) AudioControl::I().StopAudio(gameMusicBgID);
    gameMusicBgID = 0;
}

void MainLevelPlayUICtrl::AddAfterMoveComCallBack(std::function<void()> callback) {
    // The mask goes up even without a callback; RunLandedCallBacks needs it to do anything.
    flyMaskIsShow = true;
    if (callback) afterMoveComCallBack.push_back(std::move(callback));
}

void MainLevelPlayUICtrl::Updata(float, float) {
    GameControl* board = GameControl::I();
    if (!mainPlayUI() || !board) return;
    bool lit = CupIsLig();
    bool over = board->CheckOverFlyToCup();
    if (board->isStartFlyToCup) {
        if (lit && over) {
            SetCupLig(false);
            board->isStartFlyToCup = false;
            gf::CLog::Log("奶茶状态变更：卡牌飞完false");
            // Skipped after a magnet click or while callbacks are queued, which RunLandedCallBacks
            // handles below.
            if (!board->isClickMagnent && afterMoveComCallBack.empty()) board->CheckTopUpCard();
        } else if (!lit && !over) {
            SetCupLig(true);
            gf::CLog::Log("奶茶状态变更：卡牌未飞完true");
        }
        // Still set in the frame that ends the flight, so the landing is dealt with by the call
        // below.
        flyMaskIsShow = true;
    }
    RunLandedCallBacks();
}

void MainLevelPlayUICtrl::RunLandedCallBacks() {
    GameControl* board = GameControl::I();
    if (!board || !board->CheckAllBoxCardWaitMove() || board->isArranging ||
        board->isMagnetActive || !flyMaskIsShow)
        return;
    // Taken out first: a callback added while the chain runs is dropped with it.
    auto chain = std::move(afterMoveComCallBack);
    afterMoveComCallBack.clear();
    // An empty chain lifts the mask. After a chain has run the mask stays up, so it takes a later
    // call that finds nothing queued to lift it.
    if (chain.empty()) {
        flyMaskIsShow = false;
        return;
    }
    for (auto& callback : chain) callback();
    afterMoveComCallBack.clear();
}

void MainLevelPlayUICtrl::RefreshWaitCard() {
    if (auto ui = mainPlayUI()) ui->RefreshWaitCard();
    if (GameControl* board = GameControl::I())
        if (PutCardView* view = board->putCardParent.get()) view->SetNum();
}

void MainLevelPlayUICtrl::RefreshMaterialMeshItemState() {}

void MainLevelPlayUICtrl::UnlockBox(int index) {
    GameControl* board = GameControl::I();
    // The signed comparison rejects negative and too large indexes before the cast to size_t; an
    // empty place in boxes is skipped as well.
    if (!board || index < 0 || index >= int(board->boxes.size())) return;
    if (Box* box = board->boxes[std::size_t(index)].get()) {
        box->object().setActive(true);
        box->InitCards();
    }
}

void MainLevelPlayUICtrl::Restart() {
    // Goes through the window directly, so the light is left as it is when none is open.
    if (auto ui = mainPlayUI()) ui->SetCupLig(false);
    gf::CLog::Log("垃圾桶状态变更：重置false");
    RefreshWaitCard();
}

void MainLevelPlayUICtrl::ShowNoCardTip(int tipType, const std::string& text) {
    // A notice asked for while one shows is dropped.
    if (IsWindowOpen("noCardUI")) return;
    OpenWindow("noCardUI", gf::Args::Of(tipType, text));
}

}  // namespace game
