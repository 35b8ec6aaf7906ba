// The board's two tools: arrange (every open-box card to the put-card area, then dealt back
// grouped by kind) and the magnet (kinds of ten or more pulled to the slots, then to the cup).
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "framework/data/clog.h"
#include "framework/kernel/global/random_helper.h"
#include "game/play/board/board_rules.h"
#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/game_control.h"
#include "game/play/board/put_card_view.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"

namespace game {

namespace {
constexpr eng::Vec3 kUp{0, 1, 0};
constexpr eng::Vec3 kDown{0, -1, 0};
constexpr float kGatherScale = 0.6f;
constexpr int kMagnetKindMin = 10;
constexpr int kMagnetSlotCount = 3;

bool IsOpenWithCards(const Box* box) {
    return box && box->boxInfo().IsUnlock() && !box->cards.empty();
}

void AskDealHint() {
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuideDeal();
}

// Local slot positions, centred and 2 apart: one kind at x 0, two at -1 and 1, three or more at
// -2, 0 and 2.
std::vector<eng::Vec3> MagnetSlotPoints(int kinds) {
    if (kinds <= 0) return {};
    if (kinds == 1) return {{0, 0, 0}};
    if (kinds == 2) return {{-1, 0, 0}, {1, 0, 0}};
    return {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
}
}  // namespace

// ---- Arrange ----

bool GameControl::CheckCanUseArrangeCardItem(bool& noCards) {
    // noCards turns true only after every box was looked at and none qualified, so a caller can
    // tell an empty board from a tool that is merely blocked.
    noCards = false;
    if (!CheckAllBoxCardWaitMove()) {
        gf::CLog::Warning("存在卡牌正在移动中！！！");
        return false;
    }
    if (isArranging) {
        gf::CLog::Warning("整理中！！！");
        return false;
    }
    if (isDealing) {
        gf::CLog::Warning("发牌中！！！");
        return false;
    }
    for (const auto& ref : boxes)
        if (Box* box = ref.get();
            box && box->boxInfo().IsUnlock() && !box->cards.empty() && !box->CardIDs().empty())
            return true;
    noCards = true;
    return false;
}

// First half of the tool: sends the cards of all open boxes to cardBornPos and remembers them by
// kind. OnArrangeGathered, started by one chosen card's callback, deals them back from the lists
// filled here.
void GameControl::ArrangeCards() {
    MainLevelPlayUICtrl::I().flyMaskIsShow = true;
    AudioControl::I().PlayAudio(AudioDefine::sort);
    if (PutCardView* view = putCardParent.get()) view->SetShow(true);
    isArranging = true;
    cardsByKind.clear();
    arrangeKinds.clear();
    arrangeBoxes.clear();
    flyingCards.clear();
    if (Box* selected = Selected()) selected->ResetCardPos();

    pendingArrivals = 0;
    arrangeFullestSlot = 0;
    int largest = 0, total = 0;
    for (int j = 0; j < int(boxes.size()); ++j) {
        Box* box = BoxAt(j);
        // Empty open boxes take part too: they receive cards.
        if (!box || !box->boxInfo().IsUnlock()) continue;
        arrangeBoxes.push_back(j);
        int c = int(box->cards.size());
        // With >= the later box wins a tie, so open boxes of 5, 8 and 8 cards give slot 2. The
        // slot indexes arrangeBoxes, not boxes.
        if (c >= largest) {
            arrangeFullestSlot = int(arrangeBoxes.size()) - 1;
            largest = c;
        }
        pendingArrivals += putMaxCardNum;
        for (int p = c - 1; p >= 0; --p) {
            Card* card = box->cards[std::size_t(p)].get();
            if (!card) continue;
            // try_emplace tells whether the kind is new, so arrangeKinds names each kind once.
            auto [it, fresh] = cardsByKind.try_emplace(card->funID);
            if (fresh) arrangeKinds.push_back(card->funID);
            it->second.emplace_back(card);
        }
        total += c;
    }
    // Only as many cards can come back as fit. If a box holds 10, three open boxes with 25 cards
    // give 25, and with 35 cards give 30.
    pendingArrivals = std::min(pendingArrivals, total);
    // Nothing to gather: no card would carry the redistribution, so the tool ends here.
    if (arrangeBoxes.empty() || total == 0) {
        // The flag and the count are undone here because OnArrangeGathered, which otherwise lowers
        // isArranging, will not run.
        isArranging = false;
        pendingArrivals = 0;
        if (PutCardView* view = putCardParent.get()) view->SetShow(false);
        return;
    }

    // The callbacks may run after this object is gone, so they hold a Ref and test it instead of
    // using a bare this.
    eng::Ref<GameControl> self(this);
    for (int s = 0; s < int(arrangeBoxes.size()); ++s) {
        Box* box = BoxAt(arrangeBoxes[std::size_t(s)]);
        int count = int(box->cards.size());
        // Goes from the top down, so p stays a valid index while cards leave the box; n numbers
        // them from 0 at the top.
        for (int p = count - 1, n = 0; p >= 0; --p, ++n) {
            Card* card = box->cards[std::size_t(p)].get();
            if (card) {
                card->index = n;
                card->SetInfoShow(true);
            }
            std::function<void()> done;
            // The bottom card of the fullest box is the last to leave the largest stack, so its
            // callback stands for the whole gathering. Exactly one card may carry it, or the cards
            // would be dealt twice.
            if (p == 0 && s == arrangeFullestSlot)
                done = [self] {
                    if (GameControl* g = self.get()) g->OnArrangeGathered();
                };
            box->RemoveCardTo(p, cardBornPos, kDown, kGatherScale, std::move(done), false);
        }
    }
}

void GameControl::OnArrangeGathered() {
    MainLevelPlayUICtrl::I().flyMaskIsShow = true;
    // Shuffling the kinds and not the cards varies the deal but keeps each kind together.
    gf::RandomHelper::Shuffle(arrangeKinds);
    AudioControl::I().PlayAudio(AudioDefine::deal);
    std::size_t s = 0;
    Box* receiver = arrangeBoxes.empty() ? nullptr : BoxAt(arrangeBoxes[0]);
    eng::Ref<GameControl> self(this);
    auto arrived = [self] {
        if (GameControl* g = self.get()) g->OnCardArrived();
    };
    // Boxes are filled one after another up to putMaxCardNum. If a box holds 10, kinds of 7 and 5
    // cards give a first box of 7 + 3 and a second of 2.
    for (int kind : arrangeKinds) {
        for (const auto& ref : cardsByKind[kind]) {
            Card* card = ref.get();
            if (!card) continue;
            if (!receiver) {
                // Beyond what the open boxes hold: the card leaves the game.
                card->Recycle(false);
                continue;
            }
            // Only one card's callback started this step, so another card may still be moving; its
            // old move is stopped before the new one begins.
            card->ForceStopMove();
            card->transform().setLocalScale({0, 0, 0});
            isDealSoundOn = true;
            flyingCards.emplace_back(card);
            card->SetInfoShow(true);
            receiver->AddCard(card, kUp, arrived);
            if (int(receiver->cards.size()) >= putMaxCardNum) {
                ++s;
                receiver = s < arrangeBoxes.size() ? BoxAt(arrangeBoxes[s]) : nullptr;
            }
        }
    }
    isArranging = false;
    MarkChanged();
    AskDealHint();
}

// ---- Magnet ----

bool GameControl::CheckCanUseMagentCardItem(bool& noTarget) {
    // On success this leaves in cardsByKind and magnetKinds the plan that MagentCards carries out,
    // so call it directly before; ArrangeCards reuses cardsByKind. noTarget turns true only when
    // the scan found no kind of ten, and stays false when a state check refused.
    noTarget = false;
    if (!boxInitOver) {
        gf::CLog::Warning("格子初始化未完成");
        return false;
    }
    if (!CheckAllBoxCardWaitMove()) {
        gf::CLog::Warning("存在卡牌正在移动中！！！");
        return false;
    }
    if (isMagnetActive) {
        gf::CLog::Warning("磁铁动画生效中！！！");
        return false;
    }
    if (isDealing) {
        gf::CLog::Warning("发牌中！！！");
        return false;
    }
    cardsByKind.clear();
    magnetKinds.clear();
    if (Box* selected = Selected()) selected->ResetCardPos();
    LevelControl& level = LevelControl::I();
    for (const auto& ref : boxes) {
        Box* box = ref.get();
        if (!IsOpenWithCards(box)) continue;
        for (int p = int(box->cards.size()) - 1; p >= 0; --p) {
            Card* card = box->cards[std::size_t(p)].get();
            if (!card) continue;
            int kind = card->funID;
            auto& list = cardsByKind[kind];
            list.emplace_back(card);
            // A kind is listed once, at its tenth card. Later cards still join cardsByKind, so a
            // kind with 13 moves all 13.
            if (int(list.size()) < kMagnetKindMin ||
                std::find(magnetKinds.begin(), magnetKinds.end(), kind) != magnetKinds.end())
                continue;
            // Needed kinds go to the front, since only the first three are taken. Meeting 4 (not
            // needed), then 7 and 9 (both needed) gives 9, 7, 4.
            if (!level.NeedsFormulation(kind))
                magnetKinds.push_back(kind);
            else
                magnetKinds.insert(magnetKinds.begin(), kind);
        }
    }
    noTarget = magnetKinds.empty();
    return !noTarget;
}

void GameControl::MagentCards() {
    MainLevelPlayUICtrl::I().flyMaskIsShow = true;
    isClickMagnent = true;
    isMagnetActive = true;
    AudioControl::I().PlayAudio(AudioDefine::magnet);
    int m = int(magnetKinds.size());
    std::vector<eng::Vec3> points = MagnetSlotPoints(m);
    eng::Object* slotParent = magentTransParent.get();
    if (m == 0) {
        if (slotParent) slotParent->setActive(false);
        isMagnetActive = false;
    } else {
        for (int i = 0; i < int(magnetSlots.size()); ++i) {
            eng::Object* slot = magnetSlots[std::size_t(i)].get();
            if (!slot) continue;
            if (i < int(points.size())) {
                slot->transform().setLocalPosition(points[std::size_t(i)]);
                slot->setActive(true);
            } else {
                slot->setActive(false);
            }
        }
        if (slotParent) slotParent->setActive(true);
    }
    OnCardArrived();
    int taken = std::min(kMagnetSlotCount, m);
    // The last card taken carries the step to the cup.
    Card* last = nullptr;
    // Chosen before any move starts and in the order of the launch loop below, so the callback
    // goes to the last card launched. Cards without a box are passed over there and so cannot
    // carry it.
    for (int i = 0; i < taken; ++i)
        for (const auto& ref : cardsByKind[magnetKinds[std::size_t(i)]])
            if (Card* card = ref.get(); card && card->belongBox.get()) last = card;
    // Without a carrier no callback would lower the flag, and the next check would refuse the
    // tool.
    if (!last) isMagnetActive = false;
    eng::Ref<GameControl> self(this);
    for (int i = 0; i < taken; ++i) {
        auto& list = cardsByKind[magnetKinds[std::size_t(i)]];
        eng::Object* slot =
            i < int(magnetSlots.size()) ? magnetSlots[std::size_t(i)].get() : nullptr;
        // Without a slot object the kind gathers at cardBornPos instead.
        eng::Vec3 target = slot ? slot->transform().position() : cardBornPos;
        for (std::size_t c = 0; c < list.size(); ++c) {
            Card* card = list[c].get();
            Box* box = card ? card->belongBox.get() : nullptr;
            if (!box) continue;
            card->SetInfoShow(true);
            std::function<void()> done;
            if (card == last)
                done = [self] {
                    if (GameControl* g = self.get()) g->OnMagnetGathered();
                };
            box->RemoveCardTo(card, target, kDown, 1, std::move(done), true);
        }
    }
}

void GameControl::OnMagnetGathered() {
    MainLevelPlayUICtrl::I().flyMaskIsShow = true;
    LevelControl& level = LevelControl::I();
    // The same limit as in MagentCards, so a fourth kind in magnetKinds stays on the board.
    int taken = std::min(kMagnetSlotCount, int(magnetKinds.size()));
    for (int i = 0; i < taken; ++i) {
        int kind = magnetKinds[std::size_t(i)];
        if (i < int(magnetSlots.size()))
            if (eng::Object* slot = magnetSlots[std::size_t(i)].get()) slot->setActive(false);
        for (const auto& ref : cardsByKind[kind]) {
            Card* card = ref.get();
            Box* box = card ? card->belongBox.get() : nullptr;
            if (!box) continue;
            FlyOff(*box, *card, false, false);
        }
        // Called once per kind, after the loop over its cards, so a kind of 13 cards is still one
        // delivery.
        if (level.NeedsFormulation(kind)) level.ComFormulation(kind);
    }
    // Lowered only now, so that CheckCanUseMagentCardItem refuses a second magnet, which would
    // overwrite the lists, between the two halves.
    isMagnetActive = false;
    MarkChanged();
    AskDealHint();
}

}  // namespace game
