/*
 * Runs one stack of cards on the board: builds its cards from the saved kinds, lifts, moves and
 * removes them, and shows the lock while the box is closed. CardIDs() is the list in BoxControl's
 * record and cards holds the objects on show, so AddCard and RemoveCard change both together.
 * Setup goes from SetPos through InitCards to the BuildCards routine, which spawns card by card
 * until the lists are equally long. Flights to another place wait in cardMoveDatas until Step
 * releases them, one at a time and not before isInitOver is set; lifting and lowering bypass that
 * queue.
 */
#include "game/play/board/box.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/media/lang/composite_format.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/board_rules.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/config_values.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"

namespace game {

namespace {
constexpr const char* kCardPath = "prefabs/card";

// Tier 2 adds TimedAdStep1 and tier 3 adds TimedAdStep2; other tiers add nothing.
void AdStep() {
    int tier = LevelControl::I().TimedAdLeveRank();
    if (tier == 2) AdControl::I().AddStep(AdControl::I().TimedAdStep1());
    if (tier == 3) AdControl::I().AddStep(AdControl::I().TimedAdStep2());
}

void SetGuideLight(bool on, GuidePos pos) {
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuidLig(on, pos);
}
}  // namespace

void Box::fields(eng::Fields& f) {
    f.field("objVideoLockState", objVideoLockState);
    f.field("texCollectLable", texCollectLable);
    f.field("texPassLable", texPassLable);
    f.field("spriteRendererLock", spriteRendererLock);
    f.field("spriteRendererBg", spriteRendererBg);
    f.field("adImage", adImage);
}

void Box::awake() {
    gf::FontDealTool::ChangeFontIfAny(object());
    isInitOver = false;
    cardMoveDatas.clear();
    moveGapTimer = 0;
    // noCanAnim is not listed in fields(), so it is looked up here on the background's object and
    // stays empty when there is no background.
    if (eng::SpriteRenderer* bg = spriteRendererBg.get())
        noCanAnim = bg->object().get<eng::ClipPlayer>();
    if (AdControl::I().isTestPack)
        if (eng::SpriteRenderer* ad = adImage.get()) ad->color.edit().a = 0;
}

// at() throws when index lies outside boxInfos, so BoxControl must have built its boxes before the
// record is read. The reference points into that vector: do not keep it across a rebuild of
// boxInfos.
BoxInfo& Box::boxInfo() const {
    return BoxControl::I().boxInfos.at(std::size_t(index));
}
std::vector<int>& Box::CardIDs() const {
    return boxInfo().CardIDs();
}

// Step compares a card's parent with this result before it releases a move, so cards must be
// attached to exactly this object.
eng::Object* Box::CardParent() const {
    eng::SpriteRenderer* bg = spriteRendererBg.get();
    return bg ? &bg->object() : &object();
}

void Box::SetPos(eng::Vec2 screenPoint) {
    if (GameControl* board = GameControl::I())
        transform().setPosition(board->ScreenToWorld(screenPoint));
    // Must come before InitCards, which starts no card building while the object is inactive in
    // the hierarchy.
    object().setActive(true);
    InitCards();
}

// Switches the renderers and not the objects, because the background's object is also the parent
// of the cards.
void Box::RefreshLockSprites() {
    bool open = boxInfo().IsUnlock();
    if (eng::SpriteRenderer* bg = spriteRendererBg.get()) bg->setEnabled(open);
    if (eng::SpriteRenderer* lock = spriteRendererLock.get()) lock->setEnabled(!open);
}

void Box::RefreshLockShow() {
    RefreshLockSprites();
    auto show = [](eng::Object* o, bool on) {
        if (o) o->setActive(on);
    };
    eng::Object* collect = texCollectLable ? &texCollectLable->object() : nullptr;
    const BoxInfo& info = boxInfo();
    // An open box leaves here without touching isInitOver: InitCards or the last spawned card sets
    // it once the stack is complete.
    if (info.IsUnlock()) {
        show(collect, false);
        show(objVideoLockState.get(), false);
        show(texPassLable.get(), false);
        return;
    }
    show(collect, info.boxUnlockState == BoxUnlockState::ComOrderUnlock);
    show(texPassLable.get(), info.boxUnlockState == BoxUnlockState::PassUnlock);
    show(objVideoLockState.get(), info.boxUnlockState == BoxUnlockState::VideoUnlock);
    if (info.boxUnlockState == BoxUnlockState::ComOrderUnlock)
        if (eng::MeshText* label = texCollectLable.get()) {
            // The tip comes from the language table: a malformed text shows as written.
            const std::string tip = LevelControl::I().langConfigHelper.BoxUnlock_Tip();
            label->setText(
                gf::CompositeFormat(tip, {std::to_string(info.unlockParam)}).value_or(tip));
        }
    // A closed box builds no cards, so it counts as ready at once. InitCards sees the flag right
    // after this call and returns.
    isInitOver = true;
    if (GameControl* board = GameControl::I()) board->CheckBoxInitOver();
}

void Box::InitCards() {
    RefreshLockShow();
    // Nothing is started for an inactive box, a box already marked ready, or one whose routine was
    // started before. hasLoadRoutine stays set after the routine has ended; ResetBox clears it.
    if (!object().activeInHierarchy() || isInitOver || hasLoadRoutine) return;
    isInitOver = false;
    // Also covers a box without saved cards: 0 >= 0 makes it ready without a routine.
    if (cards.size() >= CardIDs().size()) {
        isInitOver = true;
        if (GameControl* board = GameControl::I()) board->CheckBoxInitOver();
        return;
    }
    // ResetBox can stop a routine in the middle of a spawn and leave this flag set, which would
    // keep the new routine waiting at its first pass.
    isSpawning = false;
    hasLoadRoutine = true;
    loadRoutine = startRoutine(BuildCards());
}

// Asks for one card per pass and waits until OnCardSpawned clears isSpawning, because the next
// card's position is the current size of cards. With three saved kinds it spawns for positions 0,
// 1 and 2, and the fourth pass sees 3 >= 3 and ends.
eng::Routine Box::BuildCards() {
    for (;;) {
        if (cards.size() >= CardIDs().size()) {
            if (GameControl* board = GameControl::I()) board->CheckBoxInitOver();
            co_return;
        }
        while (isSpawning) co_await eng::wait::nextFrame();
        // Set before Spawn, so that a callback that runs at once can clear it; set afterwards, it
        // would stay true and the loop would wait forever.
        isSpawning = true;
        auto& pool = LevelControl::I().normalPool;
        if (!pool) co_return;
        // The box may be gone when the card arrives. The callback then finds no box behind the
        // reference and hands the object back to the pool.
        eng::Ref<Box> self(this);
        pool->Spawn(kCardPath, [self](eng::Object* o) {
            if (Box* box = self.get())
                box->OnCardSpawned(o);
            else if (auto& p = LevelControl::I().normalPool; p && o)
                p->UnSpawn(o);
        });
        co_await eng::wait::endOfFrame();
    }
}

// The new card takes the next free position. With saved kinds {4, 4, 7} and two cards on show, it
// becomes position 2, gets kind 7 and rests at SlotPoint(2), which is (0.01, 0.26, 0).
void Box::OnCardSpawned(eng::Object* object) {
    if (!object) return;
    Card* card = object->get<Card>();
    std::vector<int>& ids = CardIDs();
    if (card && !ids.empty() && cards.size() < ids.size()) {
        int i = int(cards.size());
        card->SetData(ids[std::size_t(i)]);
        cards.emplace_back(card);
        card->ChangeBelongBox(this, i, true);
        object->setParent(CardParent(), false);
        card->PlaceAt(SlotPoint(i));
        isSpawning = false;
        if (cards.size() == ids.size()) {
            isInitOver = true;
            SetCardInfoShow();
            if (GameControl* board = GameControl::I()) board->CheckBoxInitOver();
        }
        return;
    }
    // Reached when the object has no Card or the saved list has no place left, for example after
    // ResetBox cleared it during a spawn. The object goes back to the pool.
    isSpawning = false;
    if (auto& pool = LevelControl::I().normalPool) pool->UnSpawn(object);
}

// The card belongs to both lists from this call on, while its flight still waits in cardMoveDatas,
// so the rules count it before it lands. A null card is ignored and its callback is not run.
void Box::AddCard(Card* card, eng::Vec3 direction, std::function<void()> callback) {
    if (!card) return;
    // A run still listed for its flight to the cup stays last in the saved list, so the list
    // keeps the order of the cards the box shows.
    std::vector<int>& ids = CardIDs();
    GameControl* board = GameControl::I();
    std::size_t at = ids.size();
    // With two cards on show and saved kinds {3, 3, 8, 8, 8}, where the 8s are flying to the cup,
    // a new 5 goes in at 2 and gives {3, 3, 5, 8, 8, 8}.
    if (board && board->lastCommitBoxIndex == index) at = std::min(cards.size(), ids.size());
    ids.insert(ids.begin() + std::ptrdiff_t(at), card->funID);
    card->object().setParent(CardParent(), true);
    card->object().setAsFirstSibling();
    cards.emplace_back(card);
    int last = int(cards.size()) - 1;
    card->ChangeBelongBox(this, last, false);
    float t = board ? board->CardMoveT() : 1.0f;
    cardMoveDatas.emplace_back(card, SlotPoint(last), direction, t, 1.0f, std::move(callback));
    if (board) board->MarkChanged();
}

// Each list is checked on its own because the saved one can be longer than the shown one. The card
// object itself is neither moved nor recycled; that is left to the caller.
void Box::RemoveCard(int position) {
    std::vector<int>& ids = CardIDs();
    if (position >= 0 && position < int(ids.size())) ids.erase(ids.begin() + position);
    if (position >= 0 && position < int(cards.size())) cards.erase(cards.begin() + position);
    if (GameControl* board = GameControl::I()) board->MarkChanged();
}

// Queues the flight first and then takes the card out of both lists, while its parent stays the
// same so that Step can still release the move. With relayout the remaining cards snap to their
// slots at once.
void Box::RemoveCardTo(int position, eng::Vec3 worldTarget, eng::Vec3 direction, float targetScale,
                       std::function<void()> callback, bool relayout) {
    if (position < 0 || position >= int(cards.size())) return;
    Card* card = cards[std::size_t(position)].get();
    if (card) {
        card->SetInfoShow(true);
        eng::Object* parent = card->object().parent();
        // The target becomes an offset from the parent's position: parent (2, 1, 0) and target (5,
        // 4, 0) give (3, 3, 0). Rotation and scale of the parent do not enter.
        eng::Vec3 local = worldTarget - (parent ? parent->transform().position() : eng::Vec3{});
        float t = GameControl::I() ? GameControl::I()->CardMoveT() : 1.0f;
        cardMoveDatas.emplace_back(card, local, direction, t, targetScale, std::move(callback));
    }
    RemoveCard(position);
    if (relayout) ResetCardPos();
}

// Queues the flight even for a card that is no longer in cards, and then leaves both lists alone.
// Unlike the overload by position, it does not switch the card's info on.
void Box::RemoveCardTo(Card* card, eng::Vec3 worldTarget, eng::Vec3 direction, float targetScale,
                       std::function<void()> callback, bool relayout) {
    if (!card) return;
    eng::Object* parent = card->object().parent();
    eng::Vec3 local = worldTarget - (parent ? parent->transform().position() : eng::Vec3{});
    float t = GameControl::I() ? GameControl::I()->CardMoveT() : 1.0f;
    cardMoveDatas.emplace_back(card, local, direction, t, targetScale, std::move(callback));
    auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) {
        int position = int(it - cards.begin());
        RemoveCard(position);
        if (relayout) ResetCardPos();
    }
}

// Settles the stack first, even in a closed box, so that the cards fly off from their resting
// slots.
void Box::RemoveCardByFunID(int kind) {
    ResetCardPos();
    GameControl* board = GameControl::I();
    if (!boxInfo().IsUnlock() || !board) return;
    // Going from the top down keeps the lower positions valid when a card leaves the list during
    // the loop.
    for (int i = int(cards.size()) - 1; i >= 0; --i) {
        Card* card = cards[std::size_t(i)].get();
        if (!card || card->funID != kind) continue;
        board->FlyOff(*this, *card, false, true);
    }
}

// Wipes the saved kinds along with the card objects, so the box is empty in the record too. Cards
// already marked isRecycle are passed over so that they are not recycled twice.
void Box::RemoveAllCards() {
    CardIDs().clear();
    for (auto& ref : cards)
        if (Card* card = ref.get(); card && !card->isRecycle) card->Recycle(false);
    cards.clear();
}

void Box::ResetBox() {
    StopMoveAudio(false);
    isInitOver = false;
    // Stopped before the lists are emptied, and the flag is cleared, so that the next InitCards
    // can start a fresh routine from new saved kinds.
    if (hasLoadRoutine) stopRoutine(loadRoutine);
    hasLoadRoutine = false;
    RemoveAllCards();
    cardMoveDatas.clear();
    moveGapTimer = 0;
}

// Waiting flights are dropped together with their callbacks, which do not run; the cards still in
// the box then jump to their slots.
void Box::ForceComCardAnim() {
    cardMoveDatas.clear();
    ResetCardPos();
}

// Puts the stack at rest without animation: a lifted run drops, the selection is cleared if it was
// this box, and the top card alone shows its info. An empty box returns before the selection is
// looked at.
void Box::ResetCardPos() {
    if (cards.empty()) return;
    GameControl* board = GameControl::I();
    if (board && board->curSelectBoxIndex == index) board->curSelectBoxIndex = -1;
    int top = int(cards.size()) - 1;
    for (int i = 0; i <= top; ++i) {
        Card* card = cards[std::size_t(i)].get();
        if (!card) continue;
        card->ShowNum(false, 0);
        // Comes before PlaceAt, since a move still running would carry the card away from its slot
        // again.
        card->ForceStopMove();
        card->ChangeBelongBox(this, i, true);
        card->SetInfoShow(i == top);
        card->PlaceAt(SlotPoint(i));
    }
}

void Box::SetCardInfoShow() {
    if (!boxInfo().IsUnlock()) return;
    int top = int(cards.size()) - 1;
    for (int i = 0; i <= top; ++i)
        if (Card* card = cards[std::size_t(i)].get()) card->SetInfoShow(i == top);
}

// Lifts the run of equal kinds at the top and counts it in upNum. For kinds {5, 2, 2, 2} three
// cards rise, the top one shows 3, and the 5 below shows its info because it is now uncovered.
void Box::TopCardUp() {
    WeakGuideControl& weak = WeakGuideControl::I();
    Card* top = cards.empty() ? nullptr : cards.back().get();
    if (Card* first = weak.FirstCard.get(); first && first == top)
        weak.ChangeFinger(FingerState::PutOn);
    if (Card* commit = weak.ComitCard.get()) {
        commit->SetGuidFinger(false);
        if (commit == top) {
            if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) {
                // A kind that no formulation needs is pointed to the garbage bin, any other to the
                // cup.
                bool useless = !LevelControl::I().NeedsFormulation(commit->funID);
                ui->SetGuidLig(true, useless ? GuidePos::Garbage : GuidePos::MilkCup);
            }
        } else {
            weak.ResetTimer();
            weak.StarTimer();
        }
    }
    upNum = 0;
    GameControl* board = GameControl::I();
    int topKind = GetTopCardID();
    for (int i = int(cards.size()) - 1; i >= 0; --i) {
        Card* card = cards[std::size_t(i)].get();
        if (!card || card->funID != topKind) {
            if (card) card->SetInfoShow(true);
            break;
        }
        ++upNum;
        eng::Vec3 raised = SlotPoint(i) + eng::Vec3{0, board ? board->CardUpValue() : 0.4f, 0};
        // Given straight to the card and not to cardMoveDatas, so the whole run rises together
        // without the gap between flights.
        card->AddMoveTarget(
            CardMoveData(card, raised, {}, board ? board->CardUpT() : 0.25f, 1, {}));
    }
    if (top) {
        top->ShowNum(true, upNum);
        top->SetInfoShow(true);
    }
    AudioControl::I().PlayAudio(AudioDefine::click);
    GuideControl::I().GuideOver(GuideTargetType::Box, index);
    // Runs last because it reads the upNum counted above.
    CheckCurTopUp();
}

// Any lifted run of at least kCupRunMin cards lights the cup. Whether the order needs the kind, or
// already has it, goes to the log alone.
void Box::CheckCurTopUp() {
    if (upNum < kCupRunMin) return;
    MainLevelPlayUICtrl::I().SetCupLig(true);
    LevelControl& level = LevelControl::I();
    int kind = GetTopCardID();
    const auto& needed = level.CurOrderFormulationIDList;
    const auto& delivered = level.CurOrderComFormulationIDList();
    bool isNeeded = std::find(needed.begin(), needed.end(), kind) != needed.end();
    bool has = std::find(delivered.begin(), delivered.end(), kind) != delivered.end();
    gf::CLog::Log(fmt::format("拿起的配料:{0}：{1}：{2}", kind, isNeeded, has));
    gf::CLog::Log(fmt::format("奶茶杯亮起，此时的记录关卡为{0}", level.firstLevelFirstOder()));
    gf::CLog::Log("奶茶状态变更：拿起可消除的牌true");
    // The pointer to the cup is an early help: it appears once the guide is over, while the first
    // level is not completed, and up to the configured GuideRemindCardLevel.
    if (level.isComFirstLevel() || !GuideControl::I().GuideIsOver()) return;
    if (config::GuideRemindCardLevel() >= level.firstLevelFirstOder())
        SetGuideLight(true, GuidePos::MilkCup);
}

void Box::TopCardDown() {
    auto ui = MainLevelPlayUICtrl::I().mainPlayUI();
    // A light in the Deal state is kept here, since it points to something other than the lifted
    // card.
    if (!ui || ui->CurGuideState() != GuidePos::Deal) {
        if (ui) ui->SetGuidLig(false, GuidePos::Default);
        gf::CLog::Log("放下顶部卡牌结束指向奶茶或者垃圾桶指引");
    }
    WeakGuideControl& weak = WeakGuideControl::I();
    Card* top = cards.empty() ? nullptr : cards.back().get();
    if (Card* first = weak.FirstCard.get(); first && first == top)
        weak.ChangeFinger(FingerState::PutDown);
    if (Card* commit = weak.ComitCard.get(); commit && commit == top) {
        commit->SetGuidFinger(true);
        if (ui) ui->SetGuidLig(false, GuidePos::Default);
        gf::CLog::Log("放下顶部卡牌结束指向奶茶或者垃圾桶指引,提交卡牌不等于null");
    }
    GameControl* board = GameControl::I();
    eng::Ref<Box> self(this);
    // Sends each card to its own slot, not just the lifted run, so upNum is not needed. The info
    // is refreshed as moves finish, which keeps the lower cards' info visible until the run has
    // come down.
    for (int i = int(cards.size()) - 1; i >= 0; --i) {
        Card* card = cards[std::size_t(i)].get();
        if (!card) continue;
        card->ShowNum(false, 0);
        card->AddMoveTarget(
            CardMoveData(card, SlotPoint(i), {}, board ? board->CardDownT() : 0.25f, 1, [self] {
                if (Box* b = self.get()) b->SetCardInfoShow();
            }));
    }
    AudioControl::I().PlayAudio(AudioDefine::putdown);
    // While cards are still flying to the cup its light stays on.
    if (board && board->CheckOverFlyToCup()) {
        MainLevelPlayUICtrl::I().SetCupLig(false);
        gf::CLog::Log("奶茶状态变更：放下可消除的牌false");
    }
}

// Moves the whole run of equal kinds from the top of this box to the target. It checks neither the
// kinds nor the free room, so the caller must have asked CheckCanPutTo and GetCanInCardNum before.
void Box::PutTopCardTo(Box& target) {
    if (!cards.empty())
        if (Card* top = cards.back().get(); top && top->effectNode)
            top->effectNode->setActive(false);
    if (!target.cards.empty())
        if (Card* top = target.cards.back().get(); top && top->effectNode)
            top->effectNode->setActive(false);
    LevelControl::I().SetCurLevelStep(LevelControl::I().CurLevelStep() + 1);
    SetGuideLight(false, GuidePos::Default);
    gf::CLog::Log("移动卡牌结束指向奶茶或者垃圾桶指引");
    WeakGuideControl::I().ResetTimer();
    WeakGuideControl::I().StarTimer();
    eng::Ref<Box> self(this), to(&target);
    // The target settles first and the source then checks the board, so the check sees the move as
    // finished. Either box may be gone by then.
    auto landed = [self, to] {
        if (Box* t = to.get()) t->OnMoveArrived();
        if (Box* s = self.get()) s->OnMoveSourceDone();
    };
    GameControl* board = GameControl::I();
    if (board && board->CheckOverFlyToCup()) {
        MainLevelPlayUICtrl::I().SetCupLig(false);
        gf::CLog::Log("奶茶状态变更：开始翻牌false");
    }
    gf::CLog::Log(fmt::format("PutTopCardTo:{0}->{1}", index, target.index));
    // Keeps cards of an earlier move out of the time that decides whether the move sound repeats.
    target.incomingCards.clear();
    eng::Vec3 d = BoardRules::CrossDirection(transform().position(), target.transform().position());
    if (cards.empty()) return;
    target.isMoveAudioOn = true;
    target.moveAudioTimer = 0;
    AudioControl::I().PlayAudio(AudioDefine::move);
    int topKind = GetTopCardID();
    // For {1, 6, 6} onto {6} the cards go over one by one from the top, leaving {1} and {6, 6, 6}.
    // The order within the run turns round, which does not matter as the kinds are equal.
    for (int i = int(cards.size()) - 1; i >= 0; --i) {
        Card* card = cards[std::size_t(i)].get();
        if (!card || card->funID != topKind) break;
        card->ShowNum(false, 0);
        card->SetInfoShow(true);
        Card* below = i > 0 ? cards[std::size_t(i - 1)].get() : nullptr;
        // Looks below before anything is removed. The last card of the run carries the callback,
        // so landed runs once, after the final flight.
        bool last = !below || below->funID != topKind;
        target.incomingCards.emplace_back(card);
        target.AddCard(card, d, last ? std::function<void()>(landed) : std::function<void()>());
        RemoveCard(i);
    }
}

void Box::OnMoveArrived() {
    StopMoveAudio(false);
    GameControl* board = GameControl::I();
    // ResetCardPos stops running moves, so the stack is settled only when nothing in it is waiting
    // or moving; otherwise a second run still on its way would be cut short.
    if (board && board->CheckCanMove(false) && AllCardIsWaitMove(false)) ResetCardPos();
}

// Ends the repeating of the move sound, not a sound already playing. It also closes a guide step
// aimed at this box, so ResetBox does that as well.
void Box::StopMoveAudio(bool) {
    GuideControl::I().GuideOver(GuideTargetType::Box, index);
    moveAudioTimer = 0;
    isMoveAudioOn = false;
    gf::CLog::Log("PlayAudio:StopMoveAudio!!!");
}

void Box::OnMoveSourceDone() {
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuideDeal();
    AdStep();
    if (GameControl* board = GameControl::I()) {
        // The condition is reset before the check so that the check starts from fresh values after
        // this move.
        board->ResetCheckNeedPopRemoveUICondition();
        board->CheckNeedPopRemoveCardUI(false, false);
    }
}

void Box::PlayNoCanAnim() {
    if (eng::ClipPlayer* anim = noCanAnim.get()) {
        // Stopping first makes a repeated refusal start the clip again from its beginning.
        anim->stop();
        anim->play();
        AudioControl::I().PlayVibrative();
    }
}

void Box::SetEffectAtTopCard(eng::Object& effect) {
    if (cards.empty()) return;
    if (Card* bottom = cards.front().get()) {
        effect.setParent(&bottom->object(), true);
        effect.transform().setPosition({});
    }
}

// 0 stands for an empty target, so no card may have kind 0. Free room and the lock are not looked
// at here.
bool Box::CheckCanPutTo(const Box& target) const {
    return GetTopCardID() == target.GetTopCardID() || target.GetTopCardID() == 0;
}

int Box::GetTopCardID() const {
    Card* top = cards.empty() ? nullptr : cards.back().get();
    return top ? top->funID : 0;
}

bool Box::CheckIsSameCard() const {
    return BoardRules::IsSameTopTen(ShownKinds());
}

// The result is a buffer that the next call on this box refills, so copy it to keep it. Cards that
// are gone are left out, which can make it shorter than cards.
const std::vector<int>& Box::ShownKinds() const {
    shownKinds_.clear();
    for (const auto& ref : cards)
        if (Card* card = ref.get()) shownKinds_.push_back(card->funID);
    return shownKinds_;
}

// With a limit of 15, a stack of 12 leaves room for 3 and a stack of 17 gives 0, not -2. A closed
// box takes none.
int Box::GetCanInCardNum() const {
    if (!boxInfo().IsUnlock()) return 0;
    GameControl* board = GameControl::I();
    int max = board ? board->putMaxCardNum : 15;
    return std::max(0, max - int(cards.size()));
}

// A flight passes from cardMoveDatas to the card's own queue and then into motion, so all these
// stages are checked. checkCup also waits for flights to the cup.
bool Box::AllCardIsWaitMove(bool checkCup) const {
    GameControl* board = GameControl::I();
    if (checkCup && board && !board->CheckOverFlyToCup()) return false;
    if (!cardMoveDatas.empty()) return false;
    for (const auto& ref : cards)
        if (Card* card = ref.get(); card && (card->isMoving() || card->HasQueuedMoves()))
            return false;
    return true;
}

float Box::IncomingRemainingTime() const {
    float sum = 0;
    for (const auto& ref : incomingCards)
        if (Card* card = ref.get(); card && card->isMoving()) sum += card->MoveComAfterTime();
    GameControl* board = GameControl::I();
    return sum + float(cardMoveDatas.size()) * (board ? board->CardMoveT() : 1.0f);
}

// After a release the timer must fall to zero before the next one. With the 0.05 s gap and 0.016 s
// frames it reads 0.034, 0.018, 0.002 and -0.014, and the fifth frame releases again.
void Box::Step(float dt) {
    if (isInitOver && moveGapTimer <= 0) {
        if (!cardMoveDatas.empty()) {
            CardMoveData& next = cardMoveDatas.front();
            Card* card = next.card.get();
            if (!card) {
                cardMoveDatas.erase(cardMoveDatas.begin());  // its card is gone
            } else if (card->object().parent() == CardParent()) {
                // Reached only while the card hangs under this box's card parent. Until then its
                // move stays at the front and holds back those behind it.
                moveGapTimer = moveGap;
                card->AddMoveTarget(std::move(next));
                // Erased after the hand-over, because next refers to this very element.
                cardMoveDatas.erase(cardMoveDatas.begin());
            }
        } else {
            // Keeps the timer at or below zero while nothing waits, so the next flight starts
            // without a delay.
            moveGapTimer = -dt;
        }
    } else {
        moveGapTimer -= dt;
    }
    if (isMoveAudioOn) {
        moveAudioTimer += dt;
        if (moveAudioTimer > PlayMoveAudioGapT) {
            moveAudioTimer = 0;
            // PutTopCardTo plays the first sound itself; this repeats it about every 0.3 s as long
            // as more than 0.5 s of flight is left, so that it does not run on after the cards
            // have landed.
            if (IncomingRemainingTime() > PlayMoveAudioT)
                AudioControl::I().PlayAudio(AudioDefine::move);
        }
    }
}

void Box::update() {
    Step(eng::Player::current().time().deltaTime);
}

}  // namespace game
