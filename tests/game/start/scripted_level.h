// A player that works the board through the calls the level-play window makes (taps on boxes,
// the cup, the trash and the deal button), one decision whenever the board has settled. The
// level-play controller runs the landed callbacks while its window is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/play/board/box.h"
#include "game/play/board/box_control.h"
#include "game/play/board/card.h"
#include "game/play/board/game_control.h"
#include "game/play/board/put_card_view.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {

// The board and level as the saved records hold them, in one line.
inline std::string BoardSnapshot() {
    std::string s;
    for (const BoxInfo& info : BoxControl::I().boxInfos) {
        s += info.IsUnlock() ? "1:" : "0:";
        for (int k : info.CardIDs()) s += std::to_string(k) + ",";
        s += "|";
    }
    LevelControl& level = LevelControl::I();
    s += " stock=" + std::to_string(level.WaitCardNum());
    s += " order=" + std::to_string(level.CurOrderIndex()) + " got=";
    for (int k : level.CurOrderComFormulationIDList()) s += std::to_string(k) + ",";
    return s;
}

// Every built box holds exactly the cards its saved list names, in order.
inline std::string CardsAgainstSavedLists() {
    GameControl* board = GameControl::I();
    if (!board) return "no board";
    for (const auto& ref : board->boxes) {
        Box* box = ref.get();
        if (!box || !box->boxInfo().IsUnlock()) continue;
        const auto& ids = box->CardIDs();
        if (box->cards.size() != ids.size())
            return "box " + std::to_string(box->index) + ": " + std::to_string(box->cards.size()) +
                   " cards, " + std::to_string(ids.size()) + " saved";
        for (std::size_t i = 0; i < ids.size(); ++i) {
            Card* card = box->cards[i].get();
            if (!card || card->funID != ids[i] || card->index != int(i))
                return "box " + std::to_string(box->index) + " position " + std::to_string(i);
        }
    }
    return {};
}

// Gives the open boxes (board indices, in board order) these card lists, emptying the rest of
// them, and runs until every box shows its list.
inline bool FillOpenBoxes(GameRun& run, const std::vector<int>& open,
                          const std::vector<std::vector<int>>& lists) {
    GameControl& board = *GameControl::I();
    auto box = [&](int i) -> Box& { return *board.boxes[std::size_t(i)].get(); };
    for (std::size_t n = 0; n < open.size(); ++n) {
        Box& b = box(open[n]);
        b.ResetBox();
        b.CardIDs() = n < lists.size() ? lists[n] : std::vector<int>{};
        b.InitCards();
    }
    return run.RunUntil(
               [&] {
                   for (int i : open)
                       if (box(i).cards.size() != box(i).CardIDs().size()) return false;
                   return true;
               },
               300) > 0;
}

class ScriptedPlayer {
public:
    enum class Action { None, Deal, Move, Cup, Trash };

    explicit ScriptedPlayer(GameRun& run) : run_(run) {}

    GameControl& Board() const { return *GameControl::I(); }
    bool Ready() const {
        GameControl* b = GameControl::I();
        // The save of a settled board comes with the next frame: a player's tap waits for it,
        // and for the first deal that the level-play window makes when it opens.
        return b && b->IsSettled() && b->CheckCanOperaCards() && b->curSelectBoxIndex < 0 &&
               !MainLevelPlayUICtrl::I().flyMaskIsShow && !second_ &&
               !(b->boardChanged && LevelControl::I().isStartGame) &&
               !LevelControl::I().needAutoPutCards;
    }
    void Frame() {
        run_.player->frame();
        ++frames;
        if (onFrame) onFrame();
        // The second tap comes once the lifted run has risen, as a player's would.
        GameControl* b = GameControl::I();
        if (second_ && b) {
            Box* selected = b->curSelectBoxIndex >= 0
                                ? b->boxes[std::size_t(b->curSelectBoxIndex)].get()
                                : nullptr;
            if (!selected) {
                second_ = {};
            } else if (selected->AllCardIsWaitMove(false)) {
                auto tap = std::move(second_);
                second_ = {};
                tap();
            }
        }
    }
    std::string Why() const {
        GameControl* b = GameControl::I();
        if (!b) return "no board";
        std::string s = "init=" + std::to_string(b->boxInitOver) +
                        " dealing=" + std::to_string(b->isDealing) +
                        " pending=" + std::to_string(b->pendingArrivals) +
                        " sel=" + std::to_string(b->curSelectBoxIndex) +
                        " mask=" + std::to_string(MainLevelPlayUICtrl::I().flyMaskIsShow) +
                        " put=" + std::to_string(b->putCardParent && b->putCardParent->isShow) +
                        " commit=" + std::to_string(b->lastCommitBoxIndex) +
                        " cb=" + std::to_string(MainLevelPlayUICtrl::I().HasPendingCallBacks());
        for (auto& r : b->boxes)
            if (Box* x = r.get()) {
                s += " q" + std::to_string(x->cardMoveDatas.size());
                int mv = 0;
                for (auto& c : x->cards)
                    if (c && (c->isMoving() || c->HasQueuedMoves())) ++mv;
                s += "m" + std::to_string(mv);
            }
        return s;
    }
    // Frames until nothing moves or waits (a selection may stay).
    bool SettleBoard(int limit = 3000) {
        auto still = [] {
            GameControl* b = GameControl::I();
            return b && b->IsSettled() && !MainLevelPlayUICtrl::I().flyMaskIsShow &&
                   !(b->boardChanged && LevelControl::I().isStartGame);
        };
        WallGuard guard;
        for (int i = 0; (i < limit || !guard.Expired()) && !still(); ++i) Frame();
        return still();
    }
    // Frames until the board is ready for the next decision.
    bool Settle(int limit = 2000) {
        WallGuard guard;
        for (int i = 0; i < limit || !guard.Expired(); ++i) {
            if (Ready()) return true;
            Frame();
        }
        return Ready();
    }

    // One decision on a ready board.
    Action Act() {
        GameControl& b = Board();
        LevelControl& level = LevelControl::I();
        const auto& needed = level.CurOrderFormulationIDList;
        auto open = [&](int i) {
            Box* box = b.boxes[std::size_t(i)].get();
            return box && box->boxInfo().IsUnlock() ? box : nullptr;
        };
        int n = int(b.boxes.size());
        for (int i = 0; i < n; ++i)
            if (Box* box = open(i); box && BoardRules::TopRunLength(box->CardIDs()) >= kCupRunMin) {
                int k = box->GetTopCardID();
                bool useless =
                    BoardRules::IsUseless(k, needed, level.CurOrderComFormulationIDList());
                hands.box(i);
                if (useless) {
                    second_ = [this] { hands.trash(); };
                    return Action::Trash;
                }
                second_ = [this] { hands.cup(); };
                return Action::Cup;
            }
        // Merge a run onto the box whose top run of that kind is longest.
        int bestFrom = -1, bestTo = -1, bestScore = -1;
        for (int s = 0; s < n; ++s) {
            Box* from = open(s);
            if (!from || from->cards.empty()) continue;
            int k = from->GetTopCardID();
            for (int t = 0; t < n; ++t) {
                Box* to = open(t);
                if (!to || t == s || to->GetTopCardID() != k) continue;
                int fromRun = BoardRules::TopRunLength(from->CardIDs());
                int toRun = BoardRules::TopRunLength(to->CardIDs());
                if (toRun < fromRun || (toRun == fromRun && t < s)) continue;
                int score = toRun + fromRun;
                if (score > bestScore) {
                    bestScore = score;
                    bestFrom = s;
                    bestTo = t;
                }
            }
        }
        if (bestFrom >= 0) {
            hands.box(bestFrom);
            second_ = [this, bestTo] { hands.box(bestTo); };
            return Action::Move;
        }
        bool room = false;
        for (int i = 0; i < n; ++i)
            if (Box* box = open(i); box && box->GetCanInCardNum() > 0) room = true;
        if (level.WaitCardNum() > 0 && room) {
            hands.deal();
            return Action::Deal;
        }
        // Open a covered kind: move a run into an empty box.
        for (int t = 0; t < n; ++t)
            if (Box* to = open(t); to && to->cards.empty())
                for (int s = 0; s < n; ++s)
                    if (Box* from = open(s);
                        from &&
                        int(from->cards.size()) > BoardRules::TopRunLength(from->CardIDs())) {
                        hands.box(s);
                        second_ = [this, t] { hands.box(t); };
                        return Action::Move;
                    }
        return Action::None;
    }

    // How a decision reaches the board: the board's own calls unless a test taps the window.
    struct Hands {
        std::function<void(int)> box = [](int i) { GameControl::I()->ClickBox(i); };
        std::function<void()> cup = [] { GameControl::I()->ClickCup(); };
        std::function<void()> trash = [] { GameControl::I()->ClickGarbage(); };
        std::function<void()> deal = [] { GameControl::I()->PutCards(false); };
    } hands;

    int frames = 0;
    // Called after every frame.
    std::function<void()> onFrame;

private:
    GameRun& run_;
    std::function<void()> second_;
};

// A fresh data folder named after the running test, its game run and player, and once the
// level is up the board with its open boxes (board indices, in board order).
class BoardFixture : public ::testing::Test {
protected:
    BoardFixture(const std::string& prefix, std::uint64_t seed)
        : dir(prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          run(dir.path, false, seed),
          player(run) {}
    // From the start menu's start button to a settled board.
    bool StartLevel() {
        if (run.RunToStartMenu() <= 0) return false;
        run.StartMenu()->OnStartClick();
        return player.Settle();
    }
    void TakeBoard() {
        board = GameControl::I();
        open.clear();
        for (int i = 0; i < int(board->boxes.size()); ++i)
            if (box(i).boxInfo().IsUnlock()) open.push_back(i);
    }
    Box& box(int i) { return *board->boxes[std::size_t(i)].get(); }
    // The open boxes hold these lists in board order; the rest of them are emptied.
    void Fill(const std::vector<std::vector<int>>& lists) {
        ASSERT_TRUE(FillOpenBoxes(run, open, lists));
    }

    TempDir dir;
    GameRun run;
    ScriptedPlayer player;
    GameControl* board = nullptr;
    std::vector<int> open;
};

}  // namespace game::test
