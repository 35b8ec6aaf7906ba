// Impatient hands on the shipped level: over many seeds, thousands of taps at random frames on
// the box overlays, the cup, the trash, the deal button, the tool buttons and the buttons of
// whatever popup shows, through the engine's input script, never waiting for the board to
// settle. Part of the taps follow what the board shows (lift a run of ten and serve it, drop a
// run on a matching top), so runs grow and orders complete; the rest land anywhere. After every
// frame the board is checked:
//  - each box answers from the cards it shows (top kind, drops, the lifted run), and its saved
//    list starts with those kinds; it runs longer only while the box builds or while a run that
//    completes an order still flies from it; once the board settles the two are equal;
//  - cards on the board + cards on their way + cards that reached the cup or the trash = the
//    cards of the level's start + the cards dealt since;
//  - the order index never passes the order count + 1, each order completes once, and a
//    finished level stays finished until a new one starts;
//  - at the end, the game restarted on its data folder at a settled moment shows the same board.
// A failure prints the seed, the frame and the taps so far; the seed replays the case
// (IMPATIENT_SEED=n), and a case worth keeping becomes a row of kRegressionSeeds.
// IMPATIENT_SEEDS=n runs more seeds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "game/windows/level_tips_ui.h"
#include "tests/game/windows/quick_hands_fixture.h"

namespace game::test {
namespace {

constexpr int kSeeds = 6;
constexpr int kFrames = 2400;  // 40 s of play per seed
// Seeds kept for the cases they once found (a box answering from its saved list while its run
// flew to the cup); the first seeds of the sweep follow.
constexpr std::uint64_t kRegressionSeeds[] = {4, 5};

struct Tap {
    int frame;
    std::string what;
};

class ImpatientHands {
public:
    explicit ImpatientHands(std::uint64_t seed)
        : seed_(seed),
          dir_("impatient-" + std::to_string(seed)),
          pick_(std::uint32_t(seed * 2654435761u + 17)) {}

    // Plays the seed; the first broken invariant, with what replays it, or "".
    std::string Play() {
        run_ = std::make_unique<GameRun>(dir_.path, false, seed_);
        player_ = std::make_unique<ScriptedPlayer>(*run_);
        hands_ = std::make_unique<QuickHands>(*run_, *player_);
        Listen();
        if (!OpenLevelWindow(*run_, *player_)) return Fail("setup", "the level never opened");
        // Every other seed starts at a later order of the level (the GM window's order button
        // serves the earlier ones), the last order among them.
        LevelControl& level = LevelControl::I();
        int skip = seed_ % 2 ? level.TotalOrderNum() - 1 : int(pick_() % 4);
        for (int i = 0; i < skip; ++i)
            if (!hands_->NextOrderByGm()) return Fail("setup", "the GM order button did not serve");
        orders_ = 0;
        Baseline();
        for (frame_ = 0; frame_ < kFrames && failure_.empty(); ++frame_) {
            if (!LevelWindowOpen()) break;  // the level ended: back at the start menu
            Act();
            player_->Frame();
            Check();
        }
        Unlisten();
        if (!failure_.empty()) return failure_;
        return RestartMatches();
    }
    int taps() const { return int(taps_.size()); }
    int orders() const { return orders_; }
    const std::map<std::string, std::pair<int, std::string>>& surveyed() const { return surveyed_; }
    int frames() const { return frame_; }

private:
    // ---- what the hands do ----

    static bool LevelWindowOpen() {
        auto w = PlayWindow();
        return w && w->isInstance && GameControl::I();
    }
    // An open popup over the level, bound and not closing.
    static std::shared_ptr<gf::BaseUI> Popup(std::string* named = nullptr) {
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        if (!ui) return nullptr;
        for (const auto& [name, w] : ui->UIList())
            if (name != "mainLevelPlayUI" && w && w->isInstance && !w->IsClosing()) {
                if (named) *named = name;
                return w;
            }
        return nullptr;
    }
    void TapObject(const eng::Object& o, const std::string& what) {
        hands_->Tap(o);
        taps_.push_back({frame_, what});
    }
    bool Chance(int percent) { return int(pick_() % 100) < percent; }

    void Act() {
        if (!eng::input()->script().idle()) return;
        std::string name;
        if (auto popup = Popup(&name)) {
            // A player reads a popup for a moment, then taps one of its buttons.
            if (!Chance(8) || !popup->gameObject) return;
            std::vector<eng::Button*> buttons;
            for (eng::Button* b : popup->gameObject->getAllInChildren<eng::Button>(false))
                if (b->object().activeInHierarchy()) buttons.push_back(b);
            if (!buttons.empty()) {
                eng::Button* b = buttons[pick_() % buttons.size()];
                TapObject(b->object(), name + "." + b->object().name());
            }
            return;
        }
        // Most orders come with all but their last formulation served by the GM window, so that
        // orders complete often.
        LevelControl& level = LevelControl::I();
        if (newOrder_ && level.isInGaming) {
            newOrder_ = false;
            if (Chance(90))
                for (std::size_t i = 1; i < level.CurOrderFormulationIDList.size(); ++i)
                    level.ComFormulation_GM();
        }
        if (!queued_.empty()) {
            if (frame_ >= queued_.front().first) {
                auto tap = std::move(queued_.front().second);
                queued_.pop_front();
                tap();
            }
            return;
        }
        if (!Chance(22)) return;
        if (Chance(65) && Purposeful()) return;
        Anywhere();
    }

    // A tap anywhere the level-play window takes one.
    void Anywhere() {
        auto w = PlayWindow();
        auto& items = MainLevelPlayUICtrl::I().cardsItems;
        int n = int(items.size());
        int r = int(pick_() % std::uint32_t(n + 5));
        if (r < n) {
            if (r == 0) return;  // a debug package's frame-rate icon lies over box 0
            CardsItem& item = *items[std::size_t(r)];
            const eng::Image* face = item.canPlayce && item.canPlayce->object().activeInHierarchy()
                                         ? item.canPlayce
                                         : item.noPlayce;
            if (face) TapObject(face->object(), "box" + std::to_string(r));
            return;
        }
        switch (r - n) {
            case 0:
                TapObject(hands_->Cup(), "cup");
                break;
            case 1:
                TapObject(hands_->Trash(), "trash");
                break;
            case 2:
                TapObject(w->foodTransportBtn->object(), "deal");
                break;
            case 3:
                TapObject(w->magnetPropBtn->object(), "magnet");
                break;
            default:
                TapObject(w->arrangePropBtn->object(), "arrange");
        }
    }

    // A tap that follows the board: lift a run of ten and serve it (two of them one after the
    // other when two are ready), or drop a run on a box showing the same top; each next tap
    // comes some frames later, whether or not the lift is done.
    bool Purposeful() {
        GameControl& b = hands_->board();
        std::vector<int> serve, from;
        for (int i = 1; i < int(b.boxes.size()); ++i) {
            Box& box = hands_->box(i);
            if (!box.boxInfo().IsUnlock() || box.cards.empty()) continue;
            std::vector<int> kinds = hands_->Shown(i);
            if (BoardRules::TopRunLength(kinds) >= kCupRunMin) serve.push_back(i);
            from.push_back(i);
        }
        int at = frame_;
        auto later = [this, &at](std::function<void()> tap) {
            at += 2 + int(pick_() % 16);
            queued_.emplace_back(at, std::move(tap));
        };
        auto serveBox = [&](int i, bool first) {
            auto lift = [this, i] { TapObject(hands_->Overlay(i), "box" + std::to_string(i)); };
            if (first)
                lift();
            else
                later(lift);
            bool cup = Chance(80);
            later([this, cup] {
                TapObject(cup ? hands_->Cup() : hands_->Trash(), cup ? "cup" : "trash");
            });
        };
        if (serve.size() >= 2 && Chance(90)) {
            std::size_t one = pick_() % serve.size(), two = (one + 1) % serve.size();
            serveBox(serve[one], true);
            serveBox(serve[two], false);
            return true;
        }
        if (serve.size() == 1 && Chance(40)) {
            serveBox(serve[0], true);
            return true;
        }
        // Now and then the arrange tool, which lays the board out again in runs by kind.
        if (Chance(12)) {
            TapObject(PlayWindow()->arrangePropBtn->object(), "arrange");
            return true;
        }
        // Drops onto the longest run of the same kind; a ready run of ten is served, not grown.
        int bestFrom = -1, bestTo = -1, best = -1;
        for (int s : from)
            for (int t : from) {
                if (s == t) continue;
                std::vector<int> a = hands_->Shown(s), c = hands_->Shown(t);
                if (a.back() != c.back() || BoardRules::TopRunLength(c) >= kCupRunMin) continue;
                // Runs of what the order still needs grow first.
                const auto& needed = LevelControl::I().CurOrderFormulationIDList;
                const auto& got = LevelControl::I().CurOrderComFormulationIDList();
                bool wanted = std::find(needed.begin(), needed.end(), c.back()) != needed.end() &&
                              std::find(got.begin(), got.end(), c.back()) == got.end();
                int score = BoardRules::TopRunLength(c) * 4 + (wanted ? 40 : 0) + int(pick_() % 4);
                if (score > best) {
                    best = score;
                    bestFrom = s;
                    bestTo = t;
                }
            }
        if (bestFrom < 0) {
            // Nothing to drop: deal, as a player does.
            if (LevelControl::I().WaitCardNum() <= 0) return false;
            TapObject(PlayWindow()->foodTransportBtn->object(), "deal");
            return true;
        }
        TapObject(hands_->Overlay(bestFrom), "box" + std::to_string(bestFrom));
        later(
            [this, bestTo] { TapObject(hands_->Overlay(bestTo), "box" + std::to_string(bestTo)); });
        return true;
    }

    // ---- what must hold ----

    void Listen() {
        onOrder_ = [this](const gf::Args&) {
            int index = LevelControl::I().CurOrderIndex();
            ++orders_;
            if (orderDone_) Fail("twice", "order " + std::to_string(index) + " completed twice");
            orderDone_ = true;
        };
        onNext_ = [this](const gf::Args&) {
            orderDone_ = false;
            newOrder_ = true;
        };
        onLevel_ = [this](const gf::Args&) {
            orderDone_ = false;
            newOrder_ = true;
            finished_ = false;
            rebase_ = true;
        };
        gf::MsgDispatcher::AddEventListener("ComOneOrder", onOrder_);
        gf::MsgDispatcher::AddEventListener("StartNextOrderRefresh", onNext_);
        gf::MsgDispatcher::AddEventListener("StartNewLevel", onLevel_);
    }
    void Unlisten() {
        gf::MsgDispatcher::RemoveEventListener("ComOneOrder", onOrder_);
        gf::MsgDispatcher::RemoveEventListener("StartNextOrderRefresh", onNext_);
        gf::MsgDispatcher::RemoveEventListener("StartNewLevel", onLevel_);
    }

    // The first broken invariant ends the seed; with IMPATIENT_ALL set the seed plays on and
    // the first case of each kind of fault is kept (a survey of what a build gets wrong).
    std::string Fail(const std::string& kind, const std::string& why) {
        if (!failure_.empty()) return failure_;
        if (surveyed_.count(kind)) return "";
        std::ostringstream s;
        s << "seed " << seed_ << " frame " << frame_ << ": " << why << "\n  board "
          << BoardSnapshot() << "\n  taps (frame:target):";
        for (const Tap& t : taps_) s << " " << t.frame << ":" << t.what;
        if (std::getenv("IMPATIENT_ALL")) {
            surveyed_[kind] = {int(taps_.size()), s.str()};
            return "";
        }
        failure_ = s.str();
        return failure_;
    }

    // The cards of the level now: on the boxes, and live cards on their way anywhere.
    int CardsInPlay(std::set<const Card*>& flying) const {
        GameControl& b = hands_->board();
        std::set<const Card*> inBoxes;
        int n = 0;
        for (const auto& ref : b.boxes)
            if (Box* box = ref.get())
                for (const auto& c : box->cards)
                    if (Card* card = c.get()) {
                        inBoxes.insert(card);
                        ++n;
                    }
        flying.clear();
        for (Card* card : eng::Player::current().world().findComponents<Card>())
            if (!card->isRecycle && !inBoxes.count(card)) flying.insert(card);
        return n + int(flying.size());
    }
    // Cards still to come: out of the deal that runs, and of boxes still building theirs.
    static int StillToSpawn() {
        GameControl& b = *GameControl::I();
        int n = 0;
        for (int e : b.dealPlan) n += e % 1000;
        for (const auto& ref : b.boxes)
            if (Box* box = ref.get(); box && !box->isInitOver && box->boxInfo().IsUnlock())
                n += std::max(0, int(box->CardIDs().size()) - int(box->cards.size()));
        return n;
    }
    std::set<const Card*> FlightLists() const {
        GameControl& b = hands_->board();
        std::set<const Card*> s;
        for (auto* list : {&b.flyToCupCards, &b.flyToTrashCards})
            for (const auto& ref : *list)
                if (Card* card = ref.get(); card && !card->isRecycle) s.insert(card);
        return s;
    }
    // Counting starts again after what takes cards away by design: a new level, the fail
    // popup's revive, the clear popup, arrange (cards beyond the boxes' room leave the game).
    void Baseline() {
        std::set<const Card*> flying;
        base_ = CardsInPlay(flying) + StillToSpawn();
        landed_ = 0;
        dealt_ = 0;
        stock_ = LevelControl::I().WaitCardNum();
        inFlight_ = FlightLists();
        rebase_ = false;
    }

    void Check() {
        if (!failure_.empty() || !LevelWindowOpen()) return;
        GameControl& b = hands_->board();
        LevelControl& level = LevelControl::I();
        MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
        const int total = level.TotalOrderNum();

        // Orders.
        if (level.CurOrderIndex() > total + 1)
            return void(Fail("index", "order index " + std::to_string(level.CurOrderIndex()) +
                                          " of " + std::to_string(total)));
        bool finishedNow = level.IsComLevel() && level.CurOrderIndex() == total + 1;
        if (finished_ && !finishedNow)
            return void(Fail("index", "the finished level left its end"));
        finished_ = finishedNow;

        // One truth per box.
        int n = int(b.boxes.size());
        for (int i = 0; i < n; ++i) {
            Box& box = hands_->box(i);
            if (!box.boxInfo().IsUnlock()) continue;
            std::vector<int> shown = hands_->Shown(i);
            int top = shown.empty() ? 0 : shown.back();
            if (box.GetTopCardID() != top)
                return void(Fail("answers", "box " + std::to_string(i) + " answers top " +
                                                std::to_string(box.GetTopCardID()) + ", shows " +
                                                std::to_string(top)));
            const std::vector<int>& ids = box.CardIDs();
            bool prefix =
                ids.size() >= shown.size() && std::equal(shown.begin(), shown.end(), ids.begin());
            bool longerAllowed = !box.isInitOver || b.lastCommitBoxIndex == i;
            if (!prefix || (ids.size() > shown.size() && !longerAllowed))
                return void(
                    Fail("saved", "box " + std::to_string(i) + " saved list is not its cards"));
            for (int j = 0; j < n; ++j) {
                Box& other = hands_->box(j);
                if (j == i || !other.boxInfo().IsUnlock()) continue;
                std::vector<int> to = hands_->Shown(j);
                int toTop = to.empty() ? 0 : to.back();
                if (box.CheckCanPutTo(other) != (toTop == 0 || toTop == top))
                    return void(Fail("answers",
                                     "box " + std::to_string(i) + " to box " + std::to_string(j) +
                                         ": the drop rule disagrees with the tops shown"));
            }
        }
        // A popup may take cards away under a lifted run (the fail popup's revive).
        if (b.curSelectBoxIndex >= 0 && !Popup()) {
            Box& s = hands_->box(b.curSelectBoxIndex);
            if (s.upNum != BoardRules::TopRunLength(hands_->Shown(b.curSelectBoxIndex)))
                return void(Fail("answers", "box " + std::to_string(b.curSelectBoxIndex) +
                                                " lifted " + std::to_string(s.upNum) +
                                                " of its top run"));
        }
        bool settled = b.IsSettled() && !ctrl.flyMaskIsShow && !ctrl.HasPendingCallBacks();
        if (settled) {
            std::string cards = CardsAgainstSavedLists();
            if (!cards.empty()) return void(Fail("saved", "settled, but " + cards));
        }

        // Cards.
        if (rebase_ || b.isArranging || Popup()) {
            Baseline();
            return;
        }
        int stock = level.WaitCardNum();
        if (stock < stock_) dealt_ += stock_ - stock;
        stock_ = stock;
        std::set<const Card*> now = FlightLists();
        for (const Card* c : inFlight_)
            if (!now.count(c)) ++landed_;
        inFlight_ = std::move(now);
        std::set<const Card*> flying;
        int inPlay = CardsInPlay(flying) + StillToSpawn();
        if (inPlay != base_ + dealt_ - landed_)
            return void(Fail("cards", "cards: " + std::to_string(inPlay) + " in play, " +
                                          std::to_string(base_) + " at the start + " +
                                          std::to_string(dealt_) + " dealt - " +
                                          std::to_string(landed_) + " landed"));
    }

    // The game restarted on the data folder at a settled moment shows the same board.
    std::string RestartMatches() {
        if (!LevelWindowOpen()) return "";
        while (!eng::input()->script().idle()) player_->Frame();
        if (Popup() || !player_->SettleBoard()) return "";  // nothing settled to compare
        const std::string before = BoardSnapshot();
        hands_.reset();
        player_.reset();
        run_.reset();
        run_ = std::make_unique<GameRun>(dir_.path, false, seed_);
        player_ = std::make_unique<ScriptedPlayer>(*run_);
        if (run_->RunToStartMenu() <= 0) return Fail("restart", "no start menu after the restart");
        run_->StartMenu()->OnStartClick();
        std::shared_ptr<MainMenu::LevelTipsUI> tips;
        run_->RunUntil([&] { return (tips = OpenBound<MainMenu::LevelTipsUI>()) != nullptr; });
        if (!tips)
            return Fail("restart", "the level in progress was not offered after the restart");
        tips->OnGoOnClick();
        if (!player_->SettleBoard()) return Fail("restart", "the restarted board never settled");
        if (BoardSnapshot() != before)
            return Fail("restart", "after a restart the board is\n  " + BoardSnapshot());
        std::string cards = CardsAgainstSavedLists();
        return cards.empty() ? "" : Fail("restart", "after a restart " + cards);
    }

    std::uint64_t seed_;
    TempDir dir_;
    std::mt19937 pick_;
    std::unique_ptr<GameRun> run_;
    std::unique_ptr<ScriptedPlayer> player_;
    std::unique_ptr<QuickHands> hands_;
    std::vector<Tap> taps_;
    std::deque<std::pair<int, std::function<void()>>> queued_;  // taps to come, by frame
    int frame_ = 0;
    std::string failure_;
    gf::MsgDispatcher::EventHandler onOrder_, onNext_, onLevel_;
    std::map<std::string, std::pair<int, std::string>> surveyed_;  // kind -> taps, case
    bool orderDone_ = false, finished_ = false, rebase_ = false, newOrder_ = true;
    int orders_ = 0;
    int base_ = 0, dealt_ = 0, landed_ = 0, stock_ = 0;
    std::set<const Card*> inFlight_;
};

std::vector<std::uint64_t> SeedsToPlay() {
    if (const char* one = std::getenv("IMPATIENT_SEED")) return {std::strtoull(one, nullptr, 10)};
    int count = kSeeds;
    if (const char* n = std::getenv("IMPATIENT_SEEDS")) count = std::atoi(n);
    std::vector<std::uint64_t> seeds(std::begin(kRegressionSeeds), std::end(kRegressionSeeds));
    for (int s = 1; int(seeds.size()) < count + int(std::size(kRegressionSeeds)); ++s)
        if (std::find(seeds.begin(), seeds.end(), std::uint64_t(s)) == seeds.end())
            seeds.push_back(std::uint64_t(s));
    return seeds;
}

TEST(ImpatientHands, RandomTapsAtRandomFramesNeverBreakTheBoard) {
    int taps = 0, frames = 0, seeds = 0, orders = 0;
    std::map<std::string, std::string> firstFound;  // survey: kind -> seeds and taps it took
    for (std::uint64_t seed : SeedsToPlay()) {
        ImpatientHands hands(seed);
        std::string failure = hands.Play();
        ++seeds;
        for (const auto& [kind, found] : hands.surveyed()) {
            std::cout << "found " << kind << " after " << seeds << " seeds, " << taps + found.first
                      << " taps: " << found.second << "\n";
            if (!firstFound.count(kind))
                firstFound[kind] = std::to_string(seeds) + " seeds, " +
                                   std::to_string(taps + found.first) + " taps";
        }
        taps += hands.taps();
        frames += hands.frames();
        orders += hands.orders();
        ASSERT_EQ(failure, "") << "after " << taps << " taps in all";
    }
    std::cout << "impatient hands: " << seeds << " seeds, " << taps << " taps over " << frames
              << " frames, " << orders << " orders completed\n";
    for (const auto& [kind, when] : firstFound)
        std::cout << "first " << kind << ": " << when << "\n";
    EXPECT_TRUE(firstFound.empty());
    EXPECT_GT(taps, 1000);
}

}  // namespace
}  // namespace game::test
