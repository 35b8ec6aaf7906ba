// MainLevelPlayUICtrl: between the board and the level-play window: the cup light and its
// sound, the game music, the row of ingredient slots of the current order, the box overlays and
// their boxes, the trash can's clips, the fly mask while cards fly, and the callbacks that run
// once every card has landed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_player.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/kernel/datamgr/control_base.h"
#include "framework/ui/layout/layouts.h"
#include "game/play/guide/guide_control.h"
#include "game/windows/main_level_play_ui.h"

namespace game {

class CardsItem;
class materialMeshItem;

class MainLevelPlayUICtrl : public gf::ControlBase<MainLevelPlayUICtrl> {
public:
    MainLevelPlayUICtrl();
    ~MainLevelPlayUICtrl() override;
    void OnInit() override {}
    void Updata(float deltaTime, float unscaledDeltaTime) override;
    void OnDispose() override;

    // The open level-play window, or none.
    std::shared_ptr<MainMenu::mainLevelPlayUI> mainPlayUI() const;
    bool CupIsLig() const;
    void SetCupLig(bool on);
    void PlayCupAudio();
    void StopCupAudio();
    void PlayGameMusic();
    void StopGameMusic();
    // Sets the fly mask; a given callback waits until every card has landed.
    void AddAfterMoveComCallBack(std::function<void()> callback);
    // Once every open box waits and no tool runs: the landed callbacks run in the order they
    // came (the fly mask stays one frame longer), or the mask is lifted. A callback added while
    // the chain runs is dropped with it.
    void RunLandedCallBacks();
    bool HasPendingCallBacks() const { return !afterMoveComCallBack.empty(); }
    void RefreshWaitCard();

    // Box overlays: one per place object, bound to the board's box of the same index.
    void BindCardsItems(const std::vector<eng::Object*>& places);
    void RefreshBoxState();
    void UnlockBox(int index);

    // Ingredient slots of the current order (ten: the order's formulations, then empty ones).
    void LoadMaterialMeshItems(bool nextOrder);
    void RecycleMaterialMeshItems();
    void RefreshMaterialMeshItemState();
    std::vector<int>& CurOrderComFormulationIDList() const;

    void SetGarbageAnimStart(bool open);
    eng::RectTransform* GetGuideTargetRect(GuideTargetType type, int param) const;
    void Restart();
    void CloseBeforeUI();

    // Opens the level-play window over the loaded level.
    void OpenMainPlayUI();
    // The no-card popup with its tip kind and text.
    void ShowNoCardTip(int tipType, const std::string& text);

    // The screen point of an object of the UI through the UI camera.
    static eng::Vec2 UIScreenPoint(const eng::Object& object);

    static constexpr int kSlotCount = 10;
    static constexpr const char* kSlotPath = "ui/items/materialMeshItem";

    eng::Ref<gf::GridLayout_M> materialMeshItemParent;
    eng::Ref<eng::ClipPlayer> materialMeshItemParentAnim;
    eng::Ref<eng::CanvasGroup> materialMeshItemParentCanvas;
    eng::Ref<eng::RectTransform> materialMeshItemOriParent;
    eng::Ref<eng::Object> materialMeshItemOriObj;
    std::vector<std::unique_ptr<CardsItem>> cardsItems;
    std::vector<std::unique_ptr<materialMeshItem>> materialMeshItems;
    std::vector<int> orderFormulationIDs;
    eng::RoutineHandle loadItemsRoutine;
    eng::Ref<eng::ClipPlayer> garbageAnim;
    int gameMusicBgID = 0;
    int milkCupAudioID = 0;
    bool flyMaskIsShow = false;
    std::vector<std::function<void()>> afterMoveComCallBack;

private:
    eng::Routine LoadItems();
    void OnSlotArrived(eng::Object* object);
    void StopLoadRoutine();
};

}  // namespace game
