/*
 * Copies the live board, order and clear offer out of the game's controls into a plain BoardProbe
 * that keeps no pointer back into them. ReadBoard fills the order and the boxes first, then joins
 * in one text the name of each condition that keeps the board from taking a tap, so an empty text
 * means ready. The query methods and Dump work on that copy alone: their answers are as old as the
 * read, and a new read is needed once the game has moved.
 */
#include "tests/game/autoplay/probe.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/events.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "game/play/board/board_rules.h"
#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/game_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "platform/device/ad_screen.h"

namespace game::autoplay {

bool BoardProbe::Needs(int kind) const {
    return std::find(needed.begin(), needed.end(), kind) != needed.end();
}
bool BoardProbe::Delivered(int kind) const {
    return std::find(delivered.begin(), delivered.end(), kind) != delivered.end();
}

// Counts cards, not kinds: with 3 and 5 needed, 3 delivered and an open box of 3 3 5 7, both 3s
// and the 7 count, which gives 3.
int BoardProbe::UselessCards() const {
    int n = 0;
    for (const BoxProbe& b : boxes)
        if (b.open)
            for (int k : b.cards) n += Useless(k);
    return n;
}

std::string BoardProbe::Dump() const {
    std::string s = "order " + std::to_string(order) + "/" + std::to_string(totalOrders) +
                    " stock " + std::to_string(stock) + " needs";
    // A star marks a delivered kind: needs 3 and 5 with 3 in the cup print as "3* 5".
    for (int k : needed) s += " " + std::to_string(k) + (Delivered(k) ? "*" : "");
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxProbe& b = boxes[i];
        s += "\n  box " + std::to_string(i) +
             (b.open ? " open:" : " locked(" + std::to_string(b.rule) + "):");
        for (int k : b.cards) s += " " + std::to_string(k);
    }
    if (clearArmed || clearCountdown || clearCooling)
        s += std::string("\n  clear offer:") + (clearArmed ? " armed" : "") +
             (clearCountdown ? " countdown" : "") + (clearCooling ? " cooling" : "");
    if (!busy.empty()) s += "\n  busy: " + busy;
    return s;
}

BoardProbe ReadBoard() {
    BoardProbe p;
    GameControl* board = GameControl::I();
    if (!board) {
        // The other fields keep their defaults here, so only busy tells a missing board from an
        // empty one.
        p.busy = "no board";
        return p;
    }
    LevelControl& level = LevelControl::I();
    p.needed = level.CurOrderFormulationIDList;
    p.delivered = level.CurOrderComFormulationIDList();
    p.stock = level.WaitCardNum();
    p.order = level.CurOrderIndex();
    p.totalOrders = level.TotalOrderNum();
    // The index is 1-based, so with 5 orders the fifth is still in play and 6 means the level is
    // over.
    p.levelOver = p.order > p.totalOrders;
    p.clearArmed = board->isBeginCheckClear;
    p.clearCountdown = board->isTiming;
    p.clearCooling = DeleteCarControl::I().isInCd;
    const auto& infos = BoxControl::I().boxInfos;
    // Boxes and their infos are paired by position. A null box is still pushed, as a closed one,
    // so that an index in the probe is the same index on the board.
    for (std::size_t i = 0; i < board->boxes.size(); ++i) {
        BoxProbe b;
        if (Box* box = board->boxes[i].get()) {
            b.open = box->boxInfo().IsUnlock();
            b.cards = box->CardIDs();
            b.top = BoardRules::TopKind(b.cards);
            b.run = BoardRules::TopRunLength(b.cards);
            b.room = box->GetCanInCardNum();
        }
        if (i < infos.size()) b.rule = int(infos[i].boxUnlockState);
        p.boxes.push_back(std::move(b));
    }
    auto flag = [&](bool on, const char* name) {
        if (on) p.busy += p.busy.empty() ? name : std::string(" ") + name;
    };
    flag(!board->boxInitOver, "building");
    flag(board->isDealing, "isDealing");
    flag(board->ItemIsUsing(), "ItemIsUsing");
    flag(board->pendingArrivals > 0, "arrivals");
    flag(MainLevelPlayUICtrl::I().flyMaskIsShow, "flyMask");
    flag(!board->CheckAllBoxCardWaitMove(), "cardsMoving");
    flag(MainLevelPlayUICtrl::I().HasPendingCallBacks(), "afterMoveCallbacks");
    flag(board->lastCommitBoxIndex >= 0, "commitPending");
    // Null entries and recycled cards may remain in these lists; they do not count as flying.
    auto flying = [](const auto& list) {
        for (const auto& ref : list)
            if (Card* card = ref.get(); card && !card->isRecycle) return true;
        return false;
    };
    flag(flying(board->flyToCupCards), "flyingToCup");
    flag(flying(board->flyToTrashCards), "flyingToTrash");
    for (const auto& ref : board->boxes)
        if (Box* box = ref.get(); box && !box->AllCardIsWaitMove(false))
            flag(true, ("box" + std::to_string(box->index) + "Moving").c_str());
    flag(!board->IsSettled(), "unsettled");
    // A full-screen ad (an interstitial after an order) and the pause it brings.
    flag(eng::Player::hasCurrent() && plat::AdScreen::of(eng::Player::current()).current(),
         "adOnScreen");
    flag(gf::GameFrameEntry::IsPauseGame(), "paused");
    // An interstitial's short pause: the game's time stands and taps reach nothing.
    if (eng::Player::hasCurrent()) {
        // A missing event system counts as input off too, and is tested first so that it is not
        // dereferenced.
        eng::EventSystem* input = eng::EventSystem::current();
        flag(!input || !input->object().activeInHierarchy(), "inputOff");
        flag(eng::Player::current().time().timeScale <= 0, "timeStopped");
    }
    flag(board->curSelectBoxIndex >= 0, "selection");
    return p;
}

}  // namespace game::autoplay
