// The idle hint and the flash hint, both counted on scaled frame timers (they stop while the
// game is paused).
#include "engine/core/object.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/time/time_module.h"
#include "game/play/board/box.h"
#include "game/play/board/box_state.h"
#include "game/play/board/card.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/flash_guid_control.h"
#include "game/play/guide/guide_control.h"
#include "game/play/guide/weak_guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"

namespace game {

namespace {
constexpr int kReadyMin = 10;

// Looked up on each use and null-checked by the callers, which then start or remove nothing.
gf::TimeModule* Time() {
    return gf::GameFrameEntry::HaveModule<gf::TimeModule>();
}
const gf::SettingConfig* Settings() {
    // Points into the config held by ConfigMgr, or is null when there is none; callers then fall
    // back to 0.
    return gf::ConfigMgr::Instance().settingConfig ? &*gf::ConfigMgr::Instance().settingConfig
                                                   : nullptr;
}
// More than nine cards, all the same.
bool IsReady(const Box& box) {
    return int(box.cards.size()) >= kReadyMin && box.CheckIsSameCard();
}
// The last card in the vector is the top one; an empty box gives null.
Card* Top(const Box& box) {
    return box.cards.empty() ? nullptr : box.cards.back().get();
}
}  // namespace

// ---- Idle hint ----

bool WeakGuideControl::HintAllowed() {
    const gf::SettingConfig* s = Settings();
    // Without settings the limit is 0. With a limit of 3, a firstLevelFirstOder of 3 still gets
    // the hint and 4 does not.
    int limit = s ? s->guideRemindCardMoveLevel : 0;
    return limit >= LevelControl::I().firstLevelFirstOder() && GuideControl::I().GuideIsOver();
}

// Drops the card references without touching the fingers on them; ResetTimer is the call that
// hides those.
void WeakGuideControl::OnDispose() {
    StopTimer();
    FirstCard = nullptr;
    LastCard = nullptr;
    ComitCard = nullptr;
}

void WeakGuideControl::StarTimer() {
    gf::TimeModule* time = Time();
    if (!time) return;
    const gf::SettingConfig* s = Settings();
    float seconds = s ? float(s->guideRemindCardMoveTimer) : 0;
    // The id is kept so that StopTimer can cancel the wait before OnIdle runs.
    idleTimerId = time->AddFrameTimer(seconds, true, [] { WeakGuideControl::I().OnIdle(); });
    gf::CLog::Log("开始了计时");
}

// Takes back whichever hint is showing, the pair or the single ready card, and leaves the timer
// stopped; a new wait needs StarTimer.
void WeakGuideControl::ResetTimer() {
    if (HintAllowed()) {
        if (FirstCard.get() && LastCard.get()) {
            FirstCard->SetGuidFinger(false);
            LastCard->SetGuidFinger(false);
            FirstCard = nullptr;
            LastCard = nullptr;
        }
        if (Card* c = ComitCard.get()) {
            c->SetGuidFinger(false);
            ComitCard = nullptr;
        }
    }
    StopTimer();
}

void WeakGuideControl::StopTimer() {
    // An id of -1 means no timer is pending, so repeated stops remove nothing.
    if (idleTimerId >= 0)
        if (gf::TimeModule* time = Time()) time->RemoveFrameTimer(idleTimerId);
    idleTimerId = -1;
    gf::CLog::Log("停止了计时");
}

// Moves the finger between the two cards of a pair, so at most one of them shows it: PutDown puts
// it on the first card, PutOn on the last.
void WeakGuideControl::ChangeFinger(FingerState state) {
    Card* first = FirstCard.get();
    Card* last = LastCard.get();
    // The hint for a ready box sets only ComitCard, so it has no pair and is left alone here.
    if (!first || !last) return;
    first->SetGuidFinger(state == FingerState::PutDown);
    last->SetGuidFinger(state == FingerState::PutOn);
}

void WeakGuideControl::OnIdle() {
    // The timer has fired, so its id is dropped first; the StopTimer call below then has nothing
    // to remove and only logs.
    idleTimerId = -1;
    if (!HintAllowed() || !MainLevelPlayUICtrl::I().mainPlayUI()) return;
    GameControl* board = GameControl::I();
    if (!board) return;
    gf::CLog::Log("已经超过10秒未进行任何有效操作，现在开始指引");
    StopTimer();
    // A box ready for the cup first, whatever its lock.
    for (const auto& ref : board->boxes)
        if (Box* box = ref.get(); box && IsReady(*box)) {
            // Remembered so that ResetTimer can hide the finger again.
            ComitCard = eng::Ref<Card>(Top(*box));
            if (Card* c = ComitCard.get()) c->SetGuidFinger(true);
            return;
        }
    // Else the first two open boxes with the same top card.
    std::vector<std::pair<int, Card*>> seen;
    // Each top card is compared with those of the open boxes before it, so the earliest repeat
    // wins: tops 3, 5, 5, 3 pair the two 5s, not the two 3s. When no two match, no finger is
    // shown.
    for (const auto& ref : board->boxes) {
        Box* box = ref.get();
        if (!box || !box->boxInfo().IsUnlock() || box->cards.empty()) continue;
        Card* top = Top(*box);
        if (!top) continue;
        for (auto& [kind, card] : seen)
            if (kind == top->funID) {
                FirstCard = eng::Ref<Card>(card);
                LastCard = eng::Ref<Card>(top);
                // The finger starts on the card of the earlier box; ChangeFinger can move it to
                // the other one.
                card->SetGuidFinger(true);
                return;
            }
        seen.emplace_back(top->funID, top);
    }
}

// ---- Flash hint ----

void FlashGuidControl::OnInit() {
    // Only forgets the ids and removes no timer, so OnDispose cancels both timers before it calls
    // this.
    remindTimerId = -1;
    flashTimerId = -1;
    cards.clear();
}

void FlashGuidControl::OnDispose() {
    StopTimer();
    if (flashTimerId >= 0)
        if (gf::TimeModule* time = Time()) time->RemoveFrameTimer(flashTimerId);
    OnInit();
}

// Starts one round of the hint: lights of the last round go off, then the wait for OnRemind
// begins. OnRemind lights the ready boxes, and after kLitSeconds its timer calls this again, so
// the rounds repeat.
void FlashGuidControl::StartTimer() {
    StopTimer();
    // The list holds the effect nodes lit by OnRemind, not cards; a node destroyed meanwhile reads
    // as null and is skipped.
    for (auto& ref : cards)
        if (eng::Object* o = ref.get()) o->setActive(false);
    cards.clear();
    gf::TimeModule* time = Time();
    if (!time) return;
    const gf::SettingConfig* s = Settings();
    float seconds = s ? float(s->remindComitCard) : 0;
    remindTimerId = time->AddFrameTimer(seconds, true, [] { FlashGuidControl::I().OnRemind(); });
}

// Cancels the wait only; the timer of the lit phase has its own id, flashTimerId.
void FlashGuidControl::StopTimer() {
    if (remindTimerId == -1) return;
    if (gf::TimeModule* time = Time()) time->RemoveFrameTimer(remindTimerId);
    remindTimerId = -1;
}

void FlashGuidControl::OnRemind() {
    // An id of -1 means the wait was cancelled, so a late callback lights nothing.
    if (remindTimerId == -1) return;
    remindTimerId = -1;
    if (GameControl* board = GameControl::I())
        for (const auto& ref : board->boxes) {
            Box* box = ref.get();
            // Stricter than the idle hint: the box must also be unlocked and pass
            // AllCardIsWaitMove.
            if (!box || !box->boxInfo().IsUnlock() || !IsReady(*box) ||
                !box->AllCardIsWaitMove(true))
                continue;
            Card* top = Top(*box);
            if (eng::Object* light = top ? top->effectNode.get() : nullptr) {
                light->setActive(true);
                cards.emplace_back(light);
            }
        }
    // The lit phase is timed even when no box was ready, because its end starts the next wait and
    // so the next look at the board.
    gf::TimeModule* time = Time();
    if (!time) return;
    // StartTimer does not cancel a lit phase, so an older timer may still be pending; left alone,
    // it would start a round in the middle of this one.
    if (flashTimerId >= 0) time->RemoveFrameTimer(flashTimerId);
    flashTimerId = time->AddFrameTimer(kLitSeconds, true, [] {
        FlashGuidControl& flash = FlashGuidControl::I();
        // Cleared before StartTimer because this timer has already fired.
        flash.flashTimerId = -1;
        flash.StartTimer();
    });
}

}  // namespace game
