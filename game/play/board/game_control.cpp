/*
 * Runs the card board: taps become selections and moves between boxes, lifted runs fly to the cup
 * or the trash, deals bring new cards, and rule checks decide whether the board is stuck or
 * clogged. awake reads the settings, start builds the boxes, and CheckClickBoxCard and PutCards
 * refuse work until boxInitOver is set. A deal passes through PutCards, DealSpawn,
 * OnDealCardSpawned, OnCardArrived and AfterDealArrived, with dealPlan, dealPool and
 * pendingArrivals carrying its state across frames. Changes only mark the board; lateUpdate writes
 * it once flights, deals and delivery callbacks are done.
 */
#include "game/play/board/game_control.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/media/time/time_module.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/config_values.h"
#include "game/play/board/deal_rules.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/put_card_view.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"

namespace game {

namespace {
constexpr const char* kCardPath = "prefabs/card";
constexpr const char* kFailPopup = "FailRemindUI";
constexpr eng::Vec3 kUp{0, 1, 0};

void SetGuideLight(bool on, GuidePos pos) {
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuidLig(on, pos);
}
}  // namespace

// Overlay canvases draw after every camera up to this depth.
constexpr float kOverWindowsDepth = 2e9f;

void GameControl::fields(eng::Fields& f) {
    f.field("sceneCamera", sceneCamera);
    f.field("overWindowsCamera", overWindowsCamera);
    f.field("boxParent", boxParent);
    f.field("objSceneBg", objSceneBg);
    f.field("magentTransParent", magentTransParent);
    f.field("putCardParent", putCardParent);
    f.field("tipRender", tipRender);
    f.field("texTip", texTip);
    f.field("animCanvas", animCanvas);
    f.field("bg", bg);
    // Where cards fly before the level-play window sets its anchors.
    f.field("cupPos", cupPos);
    f.field("trashPos", trashPos);
    f.field("cardBornPos", cardBornPos);
    f.field("cardScaleV", cardScaleV);
    f.field("milkPutAudioGapT", milkPutAudioGapT);
    f.field("removePutAudioGapT", removePutAudioGapT);
}

const std::vector<int>& GameControl::CurOrderFormulationIDList() const {
    return LevelControl::I().CurOrderFormulationIDList;
}

// An index outside the list, such as the -1 that lastCommitBoxIndex holds between deliveries,
// gives null instead of reading out of bounds.
Box* GameControl::BoxAt(int i) const {
    return i >= 0 && i < int(boxes.size()) ? boxes[std::size_t(i)].get() : nullptr;
}

void GameControl::awake() {
    isTiming = false;
    clearUICountdown = 0;
    // The gap timers start full, so the first landing sound is not held back by PlayCupRemoveAudio
    // or PlayTrashRemoveAudio.
    milkPutAudioTimer = milkPutAudioGapT;
    removePutAudioTimer = removePutAudioGapT;
    dealGuideShown = false;
    isPutCards = false;
    openTopUINum = 0;
    timerId = -1;
    instance_ = eng::Ref<GameControl>(this);
    curSelectBoxIndex = -1;
    magnetSlots.clear();
    if (eng::Object* parent = magentTransParent.get())
        for (std::size_t i = 0; i < 3 && i < parent->childCount(); ++i)
            magnetSlots.emplace_back(parent->child(i));
    curMaxCardSort = 0;
    boxes.clear();
    if (eng::Object* parent = boxParent.get())
        for (Box* box : parent->getAllInChildren<Box>(true)) boxes.emplace_back(box);
    // Fits the background to the UI root. When the bangs adaptation applies to one end only,
    // sizeDelta.y is taken off the height: a rect height of 1840 with sizeDelta.y of -80 gives
    // 1920, then 19.2.
    if (eng::RectTransform* root = LevelControl::I().UIRoot(); root && bg) {
        eng::Vec2 size = root->rect().size();
        auto* bangs = root->object().get<gf::AdaptiveBangs>();
        if (bangs && bangs->IsNeedAdaptiveBangs && !bangs->IsDoubleEnded)
            size.y -= root->sizeDelta().y;
        bg->size = size / 100.0f;
    }
    if (eng::MeshText* tip = texTip.get()) gf::FontDealTool::ChangeFontIfAny(tip->object());
    if (const gf::SettingConfig* s = config::Settings()) {
        cardDownT = config::DecimalOrZero(s->cardDownT);
        cardMoveT = config::DecimalOrZero(s->cardMoveT);
        cardUpT = config::DecimalOrZero(s->cardUpT);
        cardUpValue = config::DecimalOrZero(s->cardUpValue);
        moveCurH = config::DecimalOrZero(s->moveCurH);
        perAddPutMaxNum = s->perAddPutMaxNum;
        putMaxCardNum = s->putMaxNum;
        sameProbConfigs = s->sameProbConfigs;
    }
    eng::Ref<GameControl> self(this);
    // Built once and handed to every dealt card. It holds a Ref, not this, because a card can land
    // after the board is gone. OnCardArrived must run first, since AfterDealArrived reads the
    // count it lowers.
    onDealCardArrived = [self] {
        if (GameControl* g = self.get()) {
            g->OnCardArrived();
            g->AfterDealArrived();
        }
    };
    if (eng::MeshText* tip = texTip.get()) tip->setAlpha(0);
    if (eng::SpriteRenderer* tipBg = tipRender.get()) tipBg->color.edit().a = 0;
}

void GameControl::start() {
    // The boxes build once every object of the scene is awake and active.
    InitBoxes();
    Listen(true);
}

void GameControl::onDisable() {
    Listen(false);
}

void GameControl::Listen(bool on) {
    if (listening_ == on) return;
    listening_ = on;
    auto close = gf::MsgDispatcher::EventHandler::Bind(this, &GameControl::BeforeCloseUI);
    auto open = gf::MsgDispatcher::EventHandler::Bind(this, &GameControl::BeforeOpenUI);
    if (on) {
        gf::MsgDispatcher::AddEventListener("BeforeCloseNoMainFunUI", close);
        gf::MsgDispatcher::AddEventListener("BeforeOpenNoMainFunUI", open);
    } else {
        gf::MsgDispatcher::RemoveEventListener("BeforeCloseNoMainFunUI", close);
        gf::MsgDispatcher::RemoveEventListener("BeforeOpenNoMainFunUI", open);
    }
}

void GameControl::onDestroy() {
    if (timerId != -1)
        if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>())
            time->RemoveFrameTimer(timerId);
    timerId = -1;
    // Another board may have put itself in instance_ during its awake; only this board's own entry
    // is cleared.
    if (instance_.get() == this || instance_.rawUnchecked() == this) instance_.reset();
}

eng::Vec3 GameControl::ScreenToWorld(eng::Vec2 screenPoint) const {
    // The depth of the box parent puts the point on the plane of the boxes, where it can be
    // measured against card positions. Without a camera the screen coordinates come back
    // unchanged.
    float z = boxParent ? boxParent->transform().position().z : 0;
    if (eng::Camera* cam = sceneCamera.get()) return cam->screenToWorldAtZ(screenPoint, z);
    return {screenPoint.x, screenPoint.y, z};
}

// ---- Taps and moves ----

bool GameControl::CheckClickBoxCard(eng::Vec2 screenPoint, int boxIndex) {
    if (!boxInitOver) return false;
    // Collects the card closest to the tap over all unlocked boxes. The tap rule then weighs it
    // against the box index the caller passed, which may be out of range and then counts as
    // locked.
    BoardRules::NearestCard nearest(ScreenToWorld(screenPoint));
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        Box* box = boxes[b].get();
        if (!box || !box->boxInfo().IsUnlock()) continue;
        for (const auto& ref : box->cards)
            if (Card* card = ref.get()) nearest.Offer(int(b), card->transform().position());
    }
    Box* indexBox = BoxAt(boxIndex);
    auto tap = BoardRules::Tap(nearest, boxIndex, indexBox && indexBox->boxInfo().IsUnlock());
    switch (tap.action) {
        case BoardRules::TapAction::ClickNearest:
        case BoardRules::TapAction::ClickIndex:
            ClickBox(tap.box);
            break;
        case BoardRules::TapAction::LowerSelected:
            DownCurUpCard();
            break;
        case BoardRules::TapAction::None:
            break;
    }
    return tap.answer;
}

// Works as two taps. The first selects a filled box and lifts its top cards; the second, on
// another box that accepts them, moves them, while a refusal or a tap on the same box lowers them.
// A second tap that is acted on ends with no selection either way.
void GameControl::ClickBox(int index) {
    if (!CheckCanOperaCards()) return;
    Box* target = BoxAt(index);
    if (!target) return;
    Box* selected = Selected();
    if (!selected) {
        if (!target->AllCardIsWaitMove(false)) return;
        if (!target->cards.empty()) {
            curSelectBoxIndex = index;
            target->TopCardUp();
        }
        return;
    }
    if (!selected->AllCardIsWaitMove(false)) return;
    if (target != selected && selected->CheckCanPutTo(*target)) {
        selected->PutTopCardTo(*target);
    } else {
        target->PlayNoCanAnim();
        selected->TopCardDown();
    }
    curSelectBoxIndex = -1;
}

void GameControl::DownCurUpCard() {
    Box* selected = Selected();
    if (!selected) return;
    selected->PlayNoCanAnim();
    selected->TopCardDown();
    curSelectBoxIndex = -1;
}

void GameControl::CheckTopUpCard() {
    if (Box* selected = Selected()) selected->CheckCurTopUp();
}

bool GameControl::CheckCanOperaCards() const {
    // The view and isDealing overlap but both are needed: isDealing drops when the last card is
    // spawned, while the view stays up until the last one lands.
    bool putCardShown = putCardParent && putCardParent->isShow;
    return !putCardShown && !isDealing && !ItemIsUsing();
}

// One action is one step however many cards it moves; ClickCup, ClickGarbage and PutCards call
// this only after their refusals. The level's step goes up first, and rank 2 or 3 also feeds the
// ad counter.
void GameControl::AdStep() {
    LevelControl& level = LevelControl::I();
    level.SetCurLevelStep(level.CurLevelStep() + 1);
    int tier = level.TimedAdLeveRank();
    if (tier == 2) AdControl::I().AddStep(AdControl::I().TimedAdStep1());
    if (tier == 3) AdControl::I().AddStep(AdControl::I().TimedAdStep2());
}

// Takes the lifted run off the top, back card first, so a run of 3 gets the indexes 0, 1, 2 from
// the top down. Each round reads cards.back() again and so counts on FlyOff having removed the
// previous card.
void GameControl::SendRun(Box& box, bool trash) {
    int run = box.upNum;
    for (int j = 0; j < run && !box.cards.empty(); ++j) {
        Card* card = box.cards.back().get();
        if (!card) break;
        card->index = j;
        card->ShowNum(false, 0);
        FlyOff(box, *card, trash, false);
    }
}

void GameControl::FlyOff(Box& box, Card& card, bool trash, bool relayout) {
    if (trash)
        isStartFlyToTrash = true;
    else
        isStartFlyToCup = true;
    (trash ? flyToTrashCards : flyToCupCards).emplace_back(&card);
    // On its way to the cup or the trash the card passes over the level window's top.
    card.object().setLayerRecursively(kOverWindowsLayer);
    card.SetInfoShow(true);
    eng::Ref<Card> ref(&card);
    eng::Ref<GameControl> self(this);
    box.RemoveCardTo(
        &card, trash ? trashPos : cupPos, kUp, 1,
        [ref, self, trash] {
            Card* c = ref.get();
            if (!c) return;
            // A landed card leaves its flight list: the pool hands it out again (a deal),
            // and a live card left there would keep the board from ever settling.
            if (GameControl* g = self.get()) {
                auto& list = trash ? g->flyToTrashCards : g->flyToCupCards;
                std::erase_if(list, [c](const eng::Ref<Card>& r) { return r.get() == c; });
            }
            c->object().setLayerRecursively(0);
            c->Recycle();
        },
        relayout);
}

void GameControl::ClickCup() {
    Box* b = Selected();
    if (!b) return;
    ResetCheckNeedPopRemoveUICondition();
    if (b->upNum < kCupRunMin) {
        AudioControl::I().PlayAudio(AudioDefine::wrongClick);
        DownCurUpCard();
        return;
    }
    LevelControl& level = LevelControl::I();
    // Kind, need and run length are read before SendRun takes the cards away, as the delivery
    // below still works with them.
    int k = b->GetTopCardID();
    bool useless = !level.NeedsFormulation(k);
    if (Card* top = b->cards.empty() ? nullptr : b->cards.back().get(); top && top->effectNode)
        top->effectNode->setActive(false);
    AdStep();
    curSelectBoxIndex = -1;
    isClickMagnent = false;
    int run = b->upNum;
    SendRun(*b, false);
    if (BoardRules::Cup(run, k, useless) == BoardRules::CupAnswer::SendAndDeliver &&
        level.ComFormulation(k)) {
        // Until every card has landed the saved list still lists the run, so a save in the
        // meantime keeps the cards that complete the order.
        for (int j = 0; j < run; ++j) b->CardIDs().push_back(k);
        // Marks a delivery in flight: IsSettled stays false until RebuildCommittedBoxIDs sets this
        // back to -1.
        lastCommitBoxIndex = b->index;
        gf::CLog::Log(fmt::format("ClickCup----:{0}:{1}:{2}", b->index, b->CardIDs().size(),
                                  b->cards.size()));
        eng::Ref<GameControl> self(this);
        MainLevelPlayUICtrl::I().AddAfterMoveComCallBack([self] {
            if (GameControl* g = self.get()) g->RebuildCommittedBoxIDs();
        });
    }
    SetGuideLight(false, GuidePos::Default);
}

void GameControl::ClickGarbage() {
    Box* b = Selected();
    if (!b) return;
    ResetCheckNeedPopRemoveUICondition();
    LevelControl& level = LevelControl::I();
    int k = b->GetTopCardID();
    bool useless = !level.NeedsFormulation(k);
    // A refusal costs no step and leaves the weak guide timer alone, since both come after it.
    // Unlike the cup, the trash does not deliver to the order.
    if (!BoardRules::TrashTakes(b->upNum, useless)) {
        AudioControl::I().PlayAudio(AudioDefine::wrongClick);
        DownCurUpCard();
        return;
    }
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    if (Card* top = b->cards.empty() ? nullptr : b->cards.back().get(); top && top->effectNode)
        top->effectNode->setActive(false);
    AdStep();
    isClickMagnent = false;
    curSelectBoxIndex = -1;
    SendRun(*b, true);
    SetGuideLight(false, GuidePos::Default);
}

// Drops the delivered run from the saved list once it has landed: a box left with cards 4, 4 and
// saved ids 4, 4, 7, 7, 7 ends with ids 4, 4. A second call finds -1 and does nothing.
void GameControl::RebuildCommittedBoxIDs() {
    Box* box = BoxAt(lastCommitBoxIndex);
    if (lastCommitBoxIndex < 0) return;
    if (box) {
        std::vector<int>& ids = box->CardIDs();
        ids.clear();
        for (const auto& ref : box->cards)
            if (Card* card = ref.get()) ids.push_back(card->funID);
        gf::CLog::Log(fmt::format("ClickCup++++:{0}:{1}:{2}", lastCommitBoxIndex, ids.size(),
                                  box->cards.size()));
    }
    lastCommitBoxIndex = -1;
    MarkChanged();
}

bool GameControl::CheckOverFlyToCup() {
    // Runs backwards so that an erase does not shift the cards still to be looked at. A card that
    // has stopped but is not recycled stays in the list, so the answer is still false.
    for (int i = int(flyToCupCards.size()) - 1; i >= 0; --i) {
        Card* card = flyToCupCards[std::size_t(i)].get();
        if (!card || card->isRecycle) {
            flyToCupCards.erase(flyToCupCards.begin() + i);
            continue;
        }
        if (card->isMoving() || card->HasQueuedMoves()) return false;
    }
    return flyToCupCards.empty();
}

bool GameControl::CheckAllBoxCardWaitMove() const {
    // Before the boxes are built there is nothing to judge, and PutCards relies on false here to
    // hold back a deal.
    if (!boxInitOver) return false;
    for (const auto& ref : boxes)
        if (Box* box = ref.get(); box && box->boxInfo().IsUnlock() && !box->AllCardIsWaitMove(true))
            return false;
    return true;
}

// ---- Windows above the board ----

void GameControl::BeforeOpenUI(const gf::Args&) {
    ++openTopUINum;
    if (eng::Object* o = objSceneBg.get()) o->setActive(true);
    if (eng::Camera* cam = sceneCamera.get()) cam->depth = 9;
    // Under the board camera, which clears: a popup hides it with the board.
    if (eng::Camera* cam = overWindowsCamera.get()) cam->depth = 8;
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->BeforeOpenUI();
    gf::CLog::Log(fmt::format("BeforeOpenUI:{0}", openTopUINum));
}

void GameControl::BeforeCloseUI(const gf::Args&) {
    // Clamped so that a close without its open cannot leave the count negative. With two windows
    // open the first close gives 1 and leaves the cameras alone; the second gives 0 and raises
    // them again.
    openTopUINum = std::max(0, openTopUINum - 1);
    gf::CLog::Log(fmt::format("BeforeCloseUI:{0}", openTopUINum));
    auto ui = MainLevelPlayUICtrl::I().mainPlayUI();
    if (ui && openTopUINum == 0) {
        if (eng::Object* o = objSceneBg.get()) o->setActive(false);
        if (eng::Camera* cam = sceneCamera.get()) cam->depth = 11;
        if (eng::Camera* cam = overWindowsCamera.get()) cam->depth = kOverWindowsDepth;
        ui->BeforeCloseUI();
    }
}

void GameControl::ShowTip(const std::string& text) {
    if (isTipShowing) return;
    if (eng::MeshText* tip = texTip.get()) {
        tip->setText(text);
        tip->sortingOrder = 1000;
    }
    SetTipAlpha(1);
    tipElapsed = 0;
    isTipShowing = true;
}

void GameControl::SetTipAlpha(float a) {
    a = std::max(0.0f, a);
    if (eng::MeshText* tip = texTip.get()) tip->setAlpha(a);
    if (eng::SpriteRenderer* tipBg = tipRender.get()) tipBg->color = {1, 1, 1, a};
    // Step calls this each frame of the fade, so reaching 0 is what lets the next ShowTip through.
    if (a <= 0) isTipShowing = false;
}

void GameControl::SetCupPoint(eng::Vec2 p) {
    cupPos = ScreenToWorld(p);
}
void GameControl::SetTrashPoint(eng::Vec2 p) {
    trashPos = ScreenToWorld(p);
}

void GameControl::SetCardBornPoint(eng::Vec2 p) {
    cardBornPos = ScreenToWorld(p);
    if (eng::Object* m = magentTransParent.get()) m->transform().setPosition(cardBornPos);
    if (PutCardView* view = putCardParent.get()) view->transform().setPosition(cardBornPos);
    // With the count at 0, OnCardArrived takes it to -1 and so runs the steps that end a deal
    // right away: the put-card view is hidden, the stuck check runs and the cards refresh.
    // PutCards sets the count anew.
    pendingArrivals = 0;
    OnCardArrived();
}

// ---- Set-up and reset ----

void GameControl::InitBoxes() {
    // Closes the board to taps and deals until CheckBoxInitOver finds every box built.
    boxInitOver = false;
    std::size_t count = BoxControl::I().boxInfos.size();
    for (std::size_t j = 0; j < count && j < boxes.size(); ++j) {
        Box* box = boxes[j].get();
        if (!box) continue;
        box->index = int(j);
        if (box->object().activeInHierarchy()) box->InitCards();
    }
}

void GameControl::CheckBoxInitOver() {
    if (boxInitOver) return;
    std::size_t count = BoxControl::I().boxInfos.size();
    // Fewer scene boxes than records means not ready, and the test keeps boxes[j] below within
    // range.
    if (boxes.size() < count) return;
    for (std::size_t j = 0; j < count; ++j)
        if (Box* box = boxes[j].get(); !box || !box->isInitOver) return;
    // Must be set before the check, because CheckCanMove returns at once while the boxes are not
    // ready.
    boxInitOver = true;
    CheckCanMove(false);
}

void GameControl::ResetBox() {
    curMaxCardSort = 0;
    curSelectBoxIndex = -1;
    for (const auto& ref : boxes)
        if (Box* box = ref.get()) box->ResetBox();
    RecycleCards(flyToCupCards);
    RecycleCards(flyToTrashCards);
    flyingCards.clear();
    // Nothing of the level that is left may land in the new one: its saved-list rebuild and the
    // callbacks waiting for its flights go with it.
    lastCommitBoxIndex = -1;
    MainLevelPlayUICtrl::I().afterMoveComCallBack.clear();
    if (!GuideControl::I().GuideIsOver()) BoxControl::I().InitGuideCardData();
    InitBoxes();
    MarkChanged();
}

void GameControl::RecycleCards(std::vector<eng::Ref<Card>>& list) {
    for (auto& ref : list)
        if (Card* card = ref.get(); card && !card->isRecycle) {
            card->ForceStopMove();
            card->Recycle(false);
        }
    list.clear();
}

void GameControl::HideBoxes() {
    for (const auto& ref : boxes)
        if (Box* box = ref.get()) {
            box->ForceComCardAnim();
            box->object().setActive(false);
        }
}

void GameControl::RefreshCardInfoShow() {
    if (!boxInitOver) return;
    for (const auto& ref : boxes)
        if (Box* box = ref.get()) box->SetCardInfoShow();
}

void GameControl::SetAnimCanvasShow(bool show) {
    if (eng::Object* canvas = animCanvas.get()) canvas->setActive(show);
}

void GameControl::PlayCupRemoveAudio() {
    // Limits the sound to one per gap. With a gap of 0.1, three cards landing within 0.05 seconds
    // make one sound; Step refills the timer.
    if (milkPutAudioTimer < milkPutAudioGapT) return;
    milkPutAudioTimer = 0;
    AudioControl::I().PlayAudio(AudioDefine::remove);
}

void GameControl::PlayTrashRemoveAudio() {
    if (removePutAudioTimer < removePutAudioGapT) return;
    removePutAudioTimer = 0;
    AudioControl::I().PlayAudio(AudioDefine::litter);
}

// ---- Dealing ----

void GameControl::PutCards(bool isAuto) {
    if (!CheckAllBoxCardWaitMove() || isArranging || isMagnetActive) return;
    if (isDealing) {
        gf::CLog::Warning("正在发牌中！！！");
        return;
    }
    sameKindStreak.clear();
    // From here on every early return has to drop isDealing again, or CheckCanOperaCards would go
    // on refusing taps.
    isDealing = true;
    if (hasDealRoutine) stopRoutine(dealRoutine);
    hasDealRoutine = false;
    dealPool.clear();
    dealPlan.clear();
    flyingCards.clear();
    LevelControl& level = LevelControl::I();
    std::vector<DealBox> rooms;
    rooms.reserve(boxes.size());
    for (const auto& ref : boxes) {
        Box* box = ref.get();
        // An empty slot keeps rooms in step with boxes: the box number in a plan entry is later
        // passed to BoxAt.
        if (!box) {
            rooms.push_back({});
            continue;
        }
        rooms.push_back({box->boxInfo().IsUnlock(), box->GetCanInCardNum(), &box->ShownKinds()});
    }
    std::vector<int> others;
    const std::vector<int>& needed = level.CurOrderFormulationIDList;
    // Fills dealPlan with entries for the boxes and others with the kinds on the board that the
    // order does not need. The result is the number of cards to deal; 0 or less means none can be
    // placed.
    int a =
        DealRules::BuildPlan(rooms, perAddPutMaxNum, level.WaitCardNum(), needed, dealPlan, others);
    if (a <= 0) {
        isDealing = false;
        dealPlan.clear();
        level.ShowTip(level.langConfigHelper.Tip_NoBox(), true, UIType::NormalTip);
        return;
    }
    std::vector<int> fresh;
    DealRules::Fresh(level.CurlevelComFormulationIDList, others, needed, fresh);
    gf::CLog::Log(fmt::format("当前场上有{0}种非目标牌", others.size()));
    bool class2 = DealRules::TrimFresh(fresh, int(others.size()), level.curOrderPutKindLim);
    DealRules::DrawKinds(a, level.curOrderPutWeight, needed, others, fresh, class2, dealPool);
    // The stock is charged only below, so a draw that gives no kinds costs the level no cards.
    if (dealPool.empty()) {
        isDealing = false;
        dealPlan.clear();
        return;
    }
    level.SetWaitCardNum(level.WaitCardNum() - a);
    if (PutCardView* view = putCardParent.get()) view->SetShow(true);
    if (Box* selected = Selected()) selected->ResetCardPos();
    dealSoundTimer = 0;
    AudioControl::I().PlayAudio(AudioDefine::deal);
    // Set before the routine starts, since each spawn and landing counts against these numbers.
    pendingArrivals = dealSpawnCount = int(dealPool.size());
    hasDealRoutine = true;
    dealRoutine = startRoutine(DealSpawn());
    isPutCards = true;
    AdStep();
    FlashGuidControl::I().StartTimer();
    if (!isAuto) {
        WeakGuideControl::I().ResetTimer();
        WeakGuideControl::I().StarTimer();
    }
    SetGuideLight(false, GuidePos::Default);
    gf::CLog::Log("发牌结束指向奶茶或者垃圾桶指引");
    MainLevelPlayUICtrl::I().SetCupLig(false);
    gf::CLog::Log("垃圾桶状态变更：开始发牌false");
    MarkChanged();
}

eng::Routine GameControl::DealSpawn() {
    if (dealSpawnCount == 0) co_return;
    eng::Ref<GameControl> self(this);
    auto request = [self] {
        if (auto& pool = LevelControl::I().normalPool)
            pool->Spawn(kCardPath, [self](eng::Object* o) {
                // The pool may answer after the board is gone; the object then goes back to the
                // pool instead of being lost.
                if (GameControl* g = self.get())
                    g->OnDealCardSpawned(o);
                else if (auto& p = LevelControl::I().normalPool; p && o)
                    p->UnSpawn(o);
            });
    };
    // One request goes out per frame, which spreads the spawning. With a count of 3 they go at i =
    // 0, 1 and 2, and the third wait ends the routine.
    int i = 0;
    request();
    for (;;) {
        co_await eng::wait::endOfFrame();
        if (dealPlan.empty()) co_return;
        if (++i >= dealSpawnCount) co_return;
        request();
    }
}

int GameControl::PickDealIndex(bool lastForBox) {
    return DealRules::PickDealIndex(dealPool, sameKindStreak, sameProbConfigs, lastForBox);
}

void GameControl::OnDealCardSpawned(eng::Object* object) {
    if (!object) return;
    Card* card = object->get<Card>();
    // A spawn that finds nothing left to deal, or an object without a Card, is returned before any
    // count is touched.
    if (dealPlan.empty() || !card || dealPool.empty()) {
        if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(object);
        return;
    }
    card->PlaceAt({}, 0.6f);
    object->transform().setPosition(cardBornPos);
    card->SetInfoShow(true);
    // A copy of the entry, needed for PlanBox after the front is changed or erased. The count sits
    // in its low part, so e - 1 takes one card off: a count of 3 serves three spawns as 3, 2 and
    // 1, and the last erases the entry.
    int e = dealPlan.front();
    bool lastForBox = DealRules::PlanCount(e) == 1;
    if (lastForBox)
        dealPlan.erase(dealPlan.begin());
    else
        dealPlan.front() = e - 1;
    int p = PickDealIndex(lastForBox);
    card->SetData(dealPool[std::size_t(p)]);
    dealPool.erase(dealPool.begin() + p);
    Box* box = BoxAt(DealRules::PlanBox(e));
    if (!box) {
        if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(object);
        --pendingArrivals;
        return;
    }
    // Read before AddCard, so the size counts only the cards already there: the fifth card of a
    // box gets 4.
    card->SetTexLayout(int(box->cards.size()));
    isDealSoundOn = true;
    flyingCards.emplace_back(card);
    box->AddCard(card, kUp, onDealCardArrived);
    // All cards are out, though the last may still fly; pendingArrivals keeps IsSettled false
    // until they land.
    if (dealPool.empty()) isDealing = false;
}

// Counts landings down. In a deal of 5 the first four return early, and the fifth brings the count
// to 0 and ends the deal: view hidden, deal sound off, stuck check, cards refreshed.
void GameControl::OnCardArrived() {
    if (--pendingArrivals > 0) return;
    if (PutCardView* view = putCardParent.get()) view->SetShow(false);
    dealSoundTimer = 0;
    isDealSoundOn = false;
    flyingCards.clear();
    CheckCanMove(false);
    RefreshCardInfoShow();
}

void GameControl::AfterDealArrived() {
    if (pendingArrivals > 0) return;
    // Ends an older wait before the check below can start a new one; the other way round the fresh
    // timer would be removed.
    ResetCheckNeedPopRemoveUICondition();
    if (isPutCards) {
        CheckNeedPopRemoveCardUI(false, false);
        isPutCards = false;
    }
}

// Adds the flights up rather than taking the longest one. With 4 pending, two cards moving with
// 0.2 and 0.3 left, and cardMoveT 0.5, the two others count in full: 0.5 + 0.5 * 2 = 1.5.
float GameControl::GetDealRemainingTime() const {
    int n = pendingArrivals;
    float sum = 0;
    for (const auto& ref : flyingCards)
        if (Card* card = ref.get(); card && card->isMoving()) {
            float left = card->MoveComAfterTime();
            sum += left;
            if (left != 0) --n;
        }
    return sum + cardMoveT * float(n);
}

// ---- Stuck check and clear-popup timing ----

void GameControl::FillLooks(std::vector<BoxLook>& looks) const {
    // Each look points at a box's own kinds, so callers refill the list just before they ask a
    // rule.
    looks.clear();
    for (const auto& ref : boxes) {
        Box* box = ref.get();
        if (!box) continue;
        looks.push_back({box->boxInfo().IsUnlock(), &box->ShownKinds(), int(box->cards.size())});
    }
}

// True means play goes on, which is also the answer before the boxes are built. With force the
// rules are skipped and the fail popup is asked for in any case.
bool GameControl::CheckCanMove(bool force) {
    if (!force) {
        gf::CLog::Log("开始失败检测");
        if (!boxInitOver) return true;
        FillLooks(looks_);
        if (BoardRules::CanMove(looks_, putMaxCardNum, true)) return true;
    }
    OpenFailPopup();
    ResetCheckNeedPopRemoveUICondition();
    return false;
}

void GameControl::CheckCanMoveWithoutStock() {
    if (!boxInitOver) return;
    // Room is a move only while cards can still come: from the stock, or from the reward of an
    // order whose completing run is still landing; between two orders the board is not in play.
    LevelControl& level = LevelControl::I();
    if (level.WaitCardNum() > 0 || level.IsCompletionPending() || !level.isInGaming) return;
    FillLooks(looks_);
    if (BoardRules::CanMove(looks_, putMaxCardNum, false)) return;
    OpenFailPopup();
    ResetCheckNeedPopRemoveUICondition();
}

void GameControl::OpenFailPopup() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    if (!ui || ui->GetUI(kFailPopup)) return;
    // By name: the window classes sit above the board.
    ui->Open("game::MainMenu", kFailPopup, gf::Args());
}

void GameControl::CheckNeedPopRemoveCardUI(bool, bool force) {
    if (!force) {
        gf::CLog::Log("开始进行clearUI是否出现的判断");
        FillLooks(looks_);
        auto answer = BoardRules::Clog(looks_);
        if (answer == BoardRules::ClogAnswer::TopsMatch) {
            gf::CLog::Log("不满足条件");
            return;
        }
        if (answer == BoardRules::ClogAnswer::EmptyBox) return;
    }
    // Set before the stuck check, as ResetCheckNeedPopRemoveUICondition does nothing while this is
    // false.
    isBeginCheckClear = true;
    StartNoOperationTimer();
    // When the board is stuck this asks for the fail popup and removes the timer just started, so
    // the wait for the clear popup goes on only while a move is left.
    CheckCanMove(force);
}

void GameControl::ResetCheckNeedPopRemoveUICondition() {
    if (!isBeginCheckClear) return;
    isBeginCheckClear = false;
    if (timerId != -1) {
        gf::GameFrameEntry::GetModule<gf::TimeModule>().RemoveFrameTimer(timerId);
        timerId = -1;
    }
    DeleteCarControl::I().uiQuen.clear();
}

void GameControl::OnNoOperationTimer() {
    if (!isBeginCheckClear) return;
    gf::CLog::Log("满足消除界面调节，打开消除界面");
    // No message goes out while the clear countdown runs. Otherwise DeleteCarControl receives it
    // and applies its own cool-down and queue.
    if (!isTiming) gf::MsgDispatcher::SendMessage("CanPopRemoveCardUI");
    ResetCheckNeedPopRemoveUICondition();
}

void GameControl::StartClearUITimer() {
    clearUICountdown = config::ClearUIFWTimer();
    // A restart replaces the running countdown; two routines would each take 1 a second from the
    // same number.
    if (hasCountdown_) stopRoutine(countdownRoutine_);
    hasCountdown_ = true;
    countdownRoutine_ = startRoutine(ClearCountdown());
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetClearFW(true, clearUICountdown);
    isTiming = true;
}

eng::Routine GameControl::ClearCountdown() {
    if (clearUICountdown <= 0) co_return;
    for (;;) {
        co_await eng::wait::seconds(1);
        // From 3 the window shows 3, 2 and 1, a second each; the third step hides it and lets the
        // clear popup message through again.
        clearUICountdown -= 1;
        auto ui = MainLevelPlayUICtrl::I().mainPlayUI();
        if (clearUICountdown <= 0) {
            clearUICountdown = 0;
            if (ui) ui->SetClearFW(false, 0);
            isTiming = false;
        } else if (ui) {
            ui->SetClearFW(true, clearUICountdown);
        }
        if (clearUICountdown <= 0) co_return;
    }
}

void GameControl::StopClearUICoro() {
    if (hasCountdown_) stopRoutine(countdownRoutine_);
    hasCountdown_ = false;
    clearUICountdown = 0;
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetClearFW(false, 0);
    isTiming = false;
}

void GameControl::GM_TestCheckNeedPop() {
    isBeginCheckClear = true;
    StartNoOperationTimer();
}

void GameControl::StartNoOperationTimer() {
    // A wait already running is kept, so a second clog check does not push the popup back.
    if (timerId != -1) return;
    eng::Ref<GameControl> self(this);
    timerId = gf::GameFrameEntry::GetModule<gf::TimeModule>().AddFrameTimer(
        float(config::NoAnyOperatCD()), true, [self] {
            if (GameControl* g = self.get()) {
                // The timer has fired, so its id is dropped first; the reset inside
                // OnNoOperationTimer would otherwise try to remove it.
                g->timerId = -1;
                g->OnNoOperationTimer();
            }
        });
}

void GameControl::GM_ShowFaliAndClear() {
    CheckNeedPopRemoveCardUI(false, true);
}

// ---- Every frame ----

bool GameControl::IsSettled() const {
    // A save is held back while a deal, an item, a delivery or a flight is unfinished. Locked
    // boxes are looked at too, unlike in CheckAllBoxCardWaitMove.
    if (!boxInitOver || isDealing || pendingArrivals > 0 || ItemIsUsing()) return false;
    if (lastCommitBoxIndex >= 0 || MainLevelPlayUICtrl::I().HasPendingCallBacks()) return false;
    for (const auto& ref : flyToCupCards)
        if (Card* card = ref.get(); card && !card->isRecycle) return false;
    for (const auto& ref : flyToTrashCards)
        if (Card* card = ref.get(); card && !card->isRecycle) return false;
    for (const auto& ref : boxes)
        if (Box* box = ref.get(); box && !box->AllCardIsWaitMove(false)) return false;
    return true;
}

void GameControl::Step(float dt) {
    if (milkPutAudioTimer < milkPutAudioGapT) milkPutAudioTimer += dt;
    if (removePutAudioTimer < removePutAudioGapT) removePutAudioTimer += dt;
    if (isTipShowing) {
        tipElapsed += dt;
        // The tip fades over 2 seconds: alpha is 0.5 after one, and at 2 SetTipAlpha ends it.
        tipAlpha = 1 - 0.5f * tipElapsed;
        SetTipAlpha(tipAlpha);
    }
    if (isDealSoundOn) {
        dealSoundTimer += dt;
        if (dealSoundTimer > PlayPutCardAudioGapT) {
            dealSoundTimer = 0;
            if (GetDealRemainingTime() > PlayPutCardMoveAudioT)
                AudioControl::I().PlayAudio(AudioDefine::deal);
        }
    }
    if (boxInitOver && !dealGuideShown) {
        if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuideDeal();
        dealGuideShown = true;
    }
}

void GameControl::SaveIfSettled() {
    // The flag stays up until the board settles, so several quick moves can end in one save.
    if (boardChanged && LevelControl::I().isStartGame && IsSettled()) {
        boardChanged = false;
        BoxControl::SaveBoardRecords();
    }
}

void GameControl::update() {
    Step(eng::Player::current().time().deltaTime);
}

// After every update of the frame, so a board that settled in this frame is written before the
// next frame's taps can change it.
void GameControl::lateUpdate() {
    SaveIfSettled();
}

}  // namespace game
