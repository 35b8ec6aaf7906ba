/*
 * Drives the level-play window from the state of the board. Updata runs each frame: it compares
 * the cup light with the cards still flying, then lets RunLandedCallBacks run the waiting
 * callbacks or lift the fly mask. The ingredient row is built over several frames by a routine
 * that asks the pool for slots, and each one is filled on arrival. The window and the board can
 * both be absent, so they are looked up on each use and tested before anything is done with them.
 */
#include "game/play/level/main_level_play_ui_ctrl.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/box.h"
#include "game/play/board/game_control.h"
#include "game/play/board/put_card_view.h"
#include "game/play/level/level_control.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/cards_item.h"
#include "game/windows/material_mesh_item.h"

namespace game {

namespace {
constexpr const char* kGarbageOpen1 = "tesk_eff_garbage01";
constexpr const char* kGarbageOpen2 = "tesk_eff_garbage02";
constexpr const char* kGarbageClose = "tesk_eff_garbage03";
}  // namespace

MainLevelPlayUICtrl::MainLevelPlayUICtrl() = default;
MainLevelPlayUICtrl::~MainLevelPlayUICtrl() = default;

std::shared_ptr<MainMenu::mainLevelPlayUI> MainLevelPlayUICtrl::mainPlayUI() const {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->GetUI<MainMenu::mainLevelPlayUI>() : nullptr;
}

void MainLevelPlayUICtrl::OnDispose() {
    // The routine goes first, so it requests no more slots while the lists are being emptied.
    StopLoadRoutine();
    afterMoveComCallBack.clear();
    cardsItems.clear();
    materialMeshItems.clear();
}

eng::Vec2 MainLevelPlayUICtrl::UIScreenPoint(const eng::Object& object) {
    eng::Vec3 world = object.transform().position();
    eng::Canvas* canvas = object.getInParent<eng::Canvas>();
    // Climbs through nested canvases to the outermost one, whose render mode is used below. The
    // search restarts from the parent of each canvas found and ends when no canvas lies above it.
    while (canvas && canvas->object().parent())
        if (auto* up = canvas->object().parent()->getInParent<eng::Canvas>())
            canvas = up;
        else
            break;
    // An overlay canvas draws in screen pixels: its world is the screen.
    bool overlay = !canvas || canvas->renderMode == eng::RenderMode::ScreenSpaceOverlay;
    eng::Camera* camera = LevelControl::I().UICamera();
    // Without a canvas or a camera the world position is taken as the screen point unchanged.
    if (overlay || !camera) return {world.x, world.y};
    eng::Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

bool MainLevelPlayUICtrl::CupIsLig() const {
    auto ui = mainPlayUI();
    return ui && ui->CupIsLig();
}

// The sound is switched even when no window is open; only the light needs the window.
void MainLevelPlayUICtrl::SetCupLig(bool on) {
    if (on)
        PlayCupAudio();
    else
        StopCupAudio();
    if (auto ui = mainPlayUI()) ui->SetCupLig(on);
}

void MainLevelPlayUICtrl::PlayCupAudio() {
    // Zero means no bubbling sound is held, so repeated calls do not stack a second one.
    // StopCupAudio resets the id, which lets the sound start again.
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
    // Set even for an empty callback, because RunLandedCallBacks does nothing while the mask is
    // off.
    flyMaskIsShow = true;
    if (callback) afterMoveComCallBack.push_back(std::move(callback));
}

void MainLevelPlayUICtrl::Updata(float, float) {
    GameControl* board = GameControl::I();
    if (!mainPlayUI() || !board) return;
    // Both values are read once, before the branches, so one frame makes at most one change of the
    // light: on while cards still fly, off once they are over.
    bool lit = CupIsLig();
    bool over = board->CheckOverFlyToCup();
    if (board->isStartFlyToCup) {
        if (lit && over) {
            SetCupLig(false);
            board->isStartFlyToCup = false;
            gf::CLog::Log("奶茶状态变更：卡牌飞完false");
            // The top-up check is left out after a magnet click or while callbacks wait; those
            // callbacks get their turn in RunLandedCallBacks at the end of this frame.
            if (!board->isClickMagnent && afterMoveComCallBack.empty()) board->CheckTopUpCard();
        } else if (!lit && !over) {
            SetCupLig(true);
            gf::CLog::Log("奶茶状态变更：卡牌未飞完true");
        }
        // Also set in the frame that has just cleared isStartFlyToCup, so the call below can still
        // pass its mask test and finish the flight.
        flyMaskIsShow = true;
    }
    RunLandedCallBacks();
}

void MainLevelPlayUICtrl::RunLandedCallBacks() {
    GameControl* board = GameControl::I();
    // All of these must hold: every box waits, neither the arranging nor the magnet is running,
    // and the mask is up. Otherwise the callbacks stay queued for a later frame.
    if (!board || !board->CheckAllBoxCardWaitMove() || board->isArranging ||
        board->isMagnetActive || !flyMaskIsShow)
        return;
    // Taken out first: a callback added while the chain runs is dropped with it.
    auto chain = std::move(afterMoveComCallBack);
    // A moved-from vector has no guaranteed content, so it is cleared to be surely empty.
    afterMoveComCallBack.clear();
    // With one callback queued, the first passing frame runs it and leaves the mask up; the next
    // one finds the chain empty and lifts the mask, unless a new callback was queued in between.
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

void MainLevelPlayUICtrl::BindCardsItems(const std::vector<eng::Object*>& places) {
    cardsItems.clear();
    cardsItems.reserve(places.size());
    GameControl* board = GameControl::I();
    // An item is pushed for every place, even a null one or one that failed to bind, so that index
    // j keeps meaning the same place, overlay and box. Users of the list test isInstance or
    // gameObject for that reason.
    for (std::size_t j = 0; j < places.size(); ++j) {
        auto item = std::make_unique<CardsItem>();
        eng::Object* place = places[j];
        if (place && item->InstantiateNoNewItem(place)) {
            if (board && j < board->boxes.size())
                if (Box* box = board->boxes[j].get()) box->SetPos(UIScreenPoint(*place));
            item->SetData(int(j));
        }
        cardsItems.push_back(std::move(item));
    }
}

void MainLevelPlayUICtrl::RefreshBoxState() {
    for (auto& item : cardsItems)
        if (item && item->isInstance) item->RefreshState();
}

// The overlay and the box are handled apart: a missing box does not keep the overlay from
// unlocking, and a missing overlay does not keep the box from showing its cards. A negative index
// is ignored.
void MainLevelPlayUICtrl::UnlockBox(int index) {
    if (index < 0) return;
    CardsItem* item =
        std::size_t(index) < cardsItems.size() ? cardsItems[std::size_t(index)].get() : nullptr;
    if (item && item->isInstance) item->Unlock();
    GameControl* board = GameControl::I();
    if (!board || std::size_t(index) >= board->boxes.size()) return;
    Box* box = board->boxes[std::size_t(index)].get();
    if (!box) return;
    if (item && item->gameObject)
        box->SetPos(UIScreenPoint(*item->gameObject));
    else {
        // No overlay bound yet: the box stays where it is and shows its cards.
        box->object().setActive(true);
        box->InitCards();
    }
}

void MainLevelPlayUICtrl::StopLoadRoutine() {
    if (loadItemsRoutine) gf::UpdateManager::StopRoutine(loadItemsRoutine);
    loadItemsRoutine = {};
}

// For a next order the present slots move under the "ori" parent and the row starts empty;
// otherwise they are recycled at once. Both ways stop a load still in progress before the new one
// starts.
void MainLevelPlayUICtrl::LoadMaterialMeshItems(bool nextOrder) {
    flyMaskIsShow = false;
    if (nextOrder) {
        StopLoadRoutine();
        if (eng::RectTransform* oriParent = materialMeshItemOriParent.get()) {
            // The pool takes each returned object away from this parent: walk from the end so
            // that none is skipped.
            eng::Object& ori = oriParent->object();
            for (std::size_t i = ori.childCount(); i-- > 0;)
                if (eng::Object* child = ori.child(i)) {
                    if (LevelControl::I().normalPool)
                        LevelControl::I().normalPool->UnSpawn(child);
                    else
                        eng::destroy(child);
                }
            // The present slots move in only after the earlier children have been sent away, or
            // the loop above would return them to the pool too.
            for (auto& item : materialMeshItems)
                if (item && item->gameObject) item->gameObject->setParent(&ori, false);
        }
        materialMeshItems.clear();
        if (eng::CanvasGroup* group = materialMeshItemParentCanvas.get()) group->alpha = 0;
        if (eng::Object* oriObj = materialMeshItemOriObj.get()) oriObj->setActive(true);
        if (eng::ClipPlayer* anim = materialMeshItemParentAnim.get()) anim->stop();
    } else {
        RecycleMaterialMeshItems();
    }
    const std::vector<int>* ids = LevelControl::I().GetCurOrderFormulationIDs();
    // Copied, since the slots arrive over several frames and look their ids up by position;
    // without a current order the list is empty and every slot stays blank.
    orderFormulationIDs = ids ? *ids : std::vector<int>{};
    loadItemsRoutine = gf::UpdateManager::StartRoutine(LoadItems());
}

eng::Routine MainLevelPlayUICtrl::LoadItems() {
    for (int i = 0; i < kSlotCount; ++i) {
        // One slot is requested per frame. The parent, the window and the pool are tested again
        // after each wait, as any of them may have gone in the meantime, and the load then simply
        // ends.
        co_await eng::wait::endOfFrame();
        if (!materialMeshItemParent || !mainPlayUI()) co_return;
        auto& pool = LevelControl::I().normalPool;
        if (!pool) co_return;
        pool->Spawn(kSlotPath, [this](eng::Object* object) { OnSlotArrived(object); });
    }
}

void MainLevelPlayUICtrl::OnSlotArrived(eng::Object* object) {
    if (!object) return;
    gf::GridLayout_M* parent = materialMeshItemParent.get();
    // The layout or the window may have gone between request and arrival; the object then returns
    // to the pool and does not join the row.
    if (!parent || !mainPlayUI()) {
        if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(object);
        return;
    }
    auto item = std::make_unique<materialMeshItem>();
    if (!item->InstantiateNoNewItem(object)) {
        if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(object);
        return;
    }
    // The count of slots already placed picks the ingredient, so arrival order decides. With three
    // formulations, arrivals 0 to 2 get an id and 3 to 9 are set up empty.
    std::size_t n = materialMeshItems.size();
    if (n < orderFormulationIDs.size())
        item->SetData(orderFormulationIDs[n]);
    else
        item->SetData();
    materialMeshItems.push_back(std::move(item));
    object->setParent(&parent->object(), false);
    object->setActive(true);
    // Rotation and scale are reset after the parent change, so nothing left from an earlier use of
    // the pooled object shows.
    object->transform().setLocalRotation({});
    object->transform().setLocalScale({1, 1, 1});
    parent->RefreshChildsLayout();
    eng::Object* oriObj = materialMeshItemOriObj.get();
    // The clip and the new-order sound wait for the last slot, and play only while the "ori"
    // object is active, which the next-order branch of LoadMaterialMeshItems switches on.
    if (materialMeshItems.size() == std::size_t(kSlotCount) && oriObj &&
        oriObj->activeInHierarchy()) {
        if (eng::ClipPlayer* anim = materialMeshItemParentAnim.get()) anim->play();
        AudioControl::I().PlayAudio(AudioDefine::neworder);
    }
}

void MainLevelPlayUICtrl::RecycleMaterialMeshItems() {
    // Stopped before the list is cleared, so the routine does not go on requesting slots for the
    // old row.
    StopLoadRoutine();
    for (auto& item : materialMeshItems)
        if (item) item->Recycle();
    materialMeshItems.clear();
}

void MainLevelPlayUICtrl::RefreshMaterialMeshItemState() {
    for (auto& item : materialMeshItems)
        if (item) item->RefreshState();
}

std::vector<int>& MainLevelPlayUICtrl::CurOrderComFormulationIDList() const {
    return LevelControl::I().CurOrderComFormulationIDList();
}

void MainLevelPlayUICtrl::SetGarbageAnimStart(bool open) {
    eng::ClipPlayer* anim = garbageAnim.get();
    if (!anim) return;
    if (!open) {
        // Closing takes effect only while a clip other than the closing one plays; an idle can, or
        // one already closing, is left alone and makes no sound.
        if (anim->isPlaying() && !anim->isPlaying(kGarbageClose)) {
            anim->play(kGarbageClose);
            AudioControl::I().PlayAudio(AudioDefine::trashclose);
            gf::CLog::Log("垃圾桶播放的是关闭动画，此时的isStart是{0}", false);
        }
        return;
    }
    // A request to open while an opening clip plays is ignored, so repeated calls do not restart
    // it. From idle or closing, the player is stopped and the two opening clips are queued to run
    // one after the other.
    if (!anim->isPlaying() || anim->isPlaying(kGarbageClose)) {
        anim->stop();
        anim->playQueued(kGarbageOpen1);
        anim->playQueued(kGarbageOpen2);
        AudioControl::I().PlayAudio(AudioDefine::trashopen);
        gf::CLog::Log("垃圾桶播放的是打开动画");
    }
}

// Only the Box type uses param, as an index into cardsItems. An index out of range, an unbound box
// or a closed window gives nullptr, which the caller must expect.
eng::RectTransform* MainLevelPlayUICtrl::GetGuideTargetRect(GuideTargetType type, int param) const {
    auto ui = mainPlayUI();
    switch (type) {
        case GuideTargetType::Box:
            if (param >= 0 && std::size_t(param) < cardsItems.size() && cardsItems[param])
                return cardsItems[std::size_t(param)]->canClickRect();
            return nullptr;
        case GuideTargetType::MilkCup:
            return ui ? ui->milkCupRect() : nullptr;
        case GuideTargetType::Garbage:
            return ui ? ui->garbageRect() : nullptr;
        case GuideTargetType::PutCardBtn:
            return ui ? ui->putCardRect() : nullptr;
        case GuideTargetType::ItemBtn:
            return ui ? ui->arrangeBtnRect() : nullptr;
    }
    return nullptr;
}

void MainLevelPlayUICtrl::Restart() {
    RefreshBoxState();
    // Passing false recycles the present slots at once, without the move to the "ori" parent that
    // a next order makes.
    LoadMaterialMeshItems(false);
    if (auto ui = mainPlayUI()) {
        ui->RefreshTopOrderShow();
        ui->SetCupLig(false);
    }
    gf::CLog::Log("垃圾桶状态变更：重置false");
    RefreshWaitCard();
}

void MainLevelPlayUICtrl::CloseBeforeUI() {
    if (eng::ClipPlayer* anim = garbageAnim.get()) anim->stop();
    // Also stops the slot routine, so no further slots are requested once the row is emptied.
    RecycleMaterialMeshItems();
    if (GameControl* board = GameControl::I()) board->HideBoxes();
}

void MainLevelPlayUICtrl::OpenMainPlayUI() {
    if (auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>())
        ui->Show<MainMenu::mainLevelPlayUI>();
}

void MainLevelPlayUICtrl::ShowNoCardTip(int tipType, const std::string& text) {
    // A notice asked for while one shows is dropped.
    if (IsWindowOpen("noCardUI")) return;
    OpenWindow("noCardUI", gf::Args::Of(tipType, text));
}

}  // namespace game
