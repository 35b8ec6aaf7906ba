// GameControl: the board of a level, the single component of the level scene that owns it. It
// turns taps into moves (lift a box's top run, drop it on another box, send it to the cup or
// the trash), deals cards from the stock, watches for a stuck or clogged board, counts the
// windows that cover it, shows short tips and holds the motion values boxes and cards read.
// Whenever the board settles after a change it writes the box and level records, so a level
// comes back after the process ends at any moment.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/render/camera.h"
#include "engine/render/world_renderers.h"
#include "framework/kernel/core/args.h"
#include "game/play/board/board_rules.h"

namespace game {

class Box;
class Card;
class PutCardView;

class GameControl : public eng::Component {
    ENG_COMPONENT(GameControl)
public:
    // The board of the loaded level scene, or none.
    static GameControl* I() { return instance_.get(); }

    void fields(eng::Fields& f) override;

    float CardUpValue() const { return cardUpValue; }
    float MoveCurH() const { return moveCurH; }
    float CardUpT() const { return cardUpT; }
    float CardMoveT() const { return cardMoveT; }
    float CardDownT() const { return cardDownT; }
    float CardScaleV() const { return cardScaleV; }
    static constexpr float PlayPutCardMoveAudioT = 0.1f;
    static constexpr float PlayPutCardAudioGapT = 0.15f;
    const std::vector<int>& CurOrderFormulationIDList() const;

    // Taps and moves.
    bool CheckClickBoxCard(eng::Vec2 screenPoint, int boxIndex);
    void ClickBox(int index);
    void DownCurUpCard();
    void CheckTopUpCard();
    bool CheckCanOperaCards() const;
    bool ItemIsUsing() const { return isArranging || isMagnetActive; }
    void ClickCup();
    void ClickGarbage();
    void RebuildCommittedBoxIDs();
    bool CheckOverFlyToCup();
    bool CheckOverFlyTrash() const { return true; }
    bool CheckAllBoxCardWaitMove() const;

    // Windows above the board.
    void BeforeOpenUI(const gf::Args& = {});
    void BeforeCloseUI(const gf::Args& = {});
    void ShowTip(const std::string& text);
    void SetTipAlpha(float a);
    void SetCupPoint(eng::Vec2 screenPoint);
    void SetTrashPoint(eng::Vec2 screenPoint);
    void SetCardBornPoint(eng::Vec2 screenPoint);
    eng::Vec3 ScreenToWorld(eng::Vec2 screenPoint) const;

    // Board set-up and reset.
    void InitBoxes();
    void CheckBoxInitOver();
    void ResetBox();
    void RecycleCards(std::vector<eng::Ref<Card>>& list);
    void HideBoxes();
    void RefreshCardInfoShow();
    void SetAnimCanvasShow(bool show);
    void PlayCupRemoveAudio();
    void PlayTrashRemoveAudio();

    // Dealing.
    void PutCards(bool isAuto);
    int PickDealIndex(bool lastForBox);
    void OnDealCardSpawned(eng::Object* object);
    void OnCardArrived();
    void AfterDealArrived();
    float GetDealRemainingTime() const;

    // Tools: arrange regroups the open boxes by kind, the magnet sends kinds of ten to the cup.
    bool CheckCanUseArrangeCardItem(bool& noCards);
    void ArrangeCards();
    void OnArrangeGathered();
    bool CheckCanUseMagentCardItem(bool& noTarget);
    void MagentCards();
    void OnMagnetGathered();
    // Sends one card of the box to the cup or the trash, drawn over the level window's top on
    // the way; landed, it leaves its flight list and goes back to the pool on the board's layer.
    void FlyOff(Box& box, Card& card, bool trash, bool relayout);

    // Stuck check and clear-popup timing.
    bool CheckCanMove(bool force);
    // An offer of cards or of clearing was declined: with nothing left to deal, room in a box is
    // no move, so a board without another move opens the fail popup.
    void CheckCanMoveWithoutStock();
    void CheckNeedPopRemoveCardUI(bool, bool force);
    void ResetCheckNeedPopRemoveUICondition();
    void OnNoOperationTimer();
    void StartClearUITimer();
    void StopClearUICoro();
    void GM_TestCheckNeedPop();
    void GM_ShowFaliAndClear();

    // A change of the board or the level: written when the board settles.
    void MarkChanged() { boardChanged = true; }
    // Nothing moves or waits in a queue, no deal runs and no landed callback waits.
    bool IsSettled() const;
    // Every frame's step, also driven by headless benches.
    void Step(float dt);
    // Writes the box and level records when the board has settled after a change.
    void SaveIfSettled();

    eng::Ref<eng::Camera> sceneCamera;
    // Draws what the board shows over the level window's top (tips, counts, cards flying to the
    // cup or the trash): the objects of kOverWindowsLayer, after the window, under popups.
    eng::Ref<eng::Camera> overWindowsCamera;
    static constexpr int kOverWindowsLayer = 8;
    eng::Ref<eng::Object> boxParent;
    eng::Ref<eng::Object> objSceneBg;
    eng::Ref<eng::Object> magentTransParent;
    eng::Ref<PutCardView> putCardParent;
    eng::Ref<eng::SpriteRenderer> tipRender;
    eng::Ref<eng::MeshText> texTip;
    eng::Ref<eng::Object> animCanvas;
    eng::Ref<eng::SpriteRenderer> bg;
    std::vector<eng::Ref<eng::Object>> magnetSlots;
    eng::Vec3 cardBornPos, cupPos, trashPos;
    std::vector<eng::Ref<Box>> boxes;
    int perAddPutMaxNum = 5;
    int putMaxCardNum = 15;
    float cardScaleV = 1.2f;
    float cardUpValue = 0.4f;
    float cardUpT = 0.25f, cardMoveT = 1, cardDownT = 0.25f;
    float moveCurH = 2;
    bool isDealing = false;
    eng::RoutineHandle dealRoutine;
    bool hasDealRoutine = false;
    bool boxInitOver = false;
    bool isBeginCheckClear = false;
    int timerId = -1;
    int curMaxCardSort = 0;
    int openTopUINum = 0;
    bool isStartFlyToCup = false, isStartFlyToTrash = false;
    float milkPutAudioGapT = 0.1f, milkPutAudioTimer = 0;
    float removePutAudioGapT = 0.1f, removePutAudioTimer = 0;
    bool isPutCards = false;
    int clearUICountdown = 0;
    bool isTiming = false;
    int curSelectBoxIndex = -1;
    std::vector<eng::Ref<Card>> flyToCupCards;
    bool isClickMagnent = false;
    int lastCommitBoxIndex = -1;
    std::vector<eng::Ref<Card>> flyToTrashCards;
    std::vector<int> dealPool, dealPlan;
    float dealSoundTimer = 0;
    bool isDealSoundOn = false;
    int dealSpawnCount = 0;
    bool isTipShowing = false;
    float tipElapsed = 0, tipAlpha = 0;
    bool dealGuideShown = false;
    std::function<void()> onDealCardArrived;
    std::vector<int> sameKindStreak;
    std::vector<int> sameProbConfigs;
    std::map<int, std::vector<eng::Ref<Card>>> cardsByKind;
    bool isArranging = false, isMagnetActive = false;
    int pendingArrivals = 0;
    std::vector<eng::Ref<Card>> flyingCards;
    std::vector<int> arrangeKinds, arrangeBoxes, magnetKinds;
    int arrangeFullestSlot = 0;
    bool boardChanged = false;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Box* BoxAt(int i) const;
    Box* Selected() const { return BoxAt(curSelectBoxIndex); }
    void FillLooks(std::vector<BoxLook>& looks) const;
    void OpenFailPopup();
    void StartNoOperationTimer();
    void Listen(bool on);
    // The box's lifted run, top card first, to the cup or the trash.
    void SendRun(Box& box, bool trash);
    eng::Routine DealSpawn();
    eng::Routine ClearCountdown();
    void AdStep();
    static inline eng::Ref<GameControl> instance_;
    std::vector<BoxLook> looks_;  // reused by the watchers
    eng::RoutineHandle countdownRoutine_;
    bool hasCountdown_ = false;
    bool listening_ = false;
};

}  // namespace game
