// Impatient hands on the shipped level: over many seeds, thousands of taps at random frames on
// the box overlays, the cup, the trash, the deal button, the tool buttons and the buttons of
// whatever popup shows, through the engine's input script, never waiting for the board to
// settle. Part of the taps follow what the board shows: runs grow, mostly of what the order
// still needs; a ready run of ten is served; with a ready run of the kind that completes the
// order, the hands mostly grow a second one before serving, then lift and serve it while the
// first still flies to the cup; the tools are used when the board stands still; now and then
// the game is killed and restarted at a settled moment. The rest of the taps land anywhere.
// After every frame the board is checked:
//  - each box answers from the cards it shows (top kind, drops, the lifted run), and its saved
//    list starts with those kinds; it runs longer only while the box builds or while a run that
//    completes an order still flies from it; once the board settles the two are equal;
//  - cards on the board + cards on their way + cards that reached the cup or the trash = the
//    cards of the level's start + the cards dealt since;
//  - the order index never passes the order count + 1, each order completes once, and a
//    finished level stays finished until a new one starts;
//  - a restart at a settled moment shows the board the player saw before it.
// A failure prints the seed, the frame and the taps so far; the seed replays the case
// (IMPATIENT_SEED=n), and a case worth keeping becomes a row of kRegressionSeeds.
// IMPATIENT_SEEDS=n runs more seeds; IMPATIENT_ALL=1 plays every seed to its end and prints the
// first case of each kind of fault with the seeds, taps and frames it took.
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
constexpr int kFrames = 4800;  // 80 s of play per seed
// Seeds kept for the cases they once found (a box answering from its saved list while its run
// flew to the cup); the first seeds of the sweep follow.
constexpr std::uint64_t kRegressionSeeds[] = {4, 5};

struct Tap {
    int frame;
    std::string what;
};

// What a first case of a kind of fault took.
struct Found {
    int taps = 0, frame = 0;
    std::string what;
};

class ImpatientHands {
public:
    explicit ImpatientHands(std::uint64_t seed)
        : seed_(seed),
          dir_("impatient-" + std::to_string(seed)),
          pick_(std::uint32_t(seed * 2654435761u + 17)) {}
    ~ImpatientHands() { Unlisten(); }
    ImpatientHands(const ImpatientHands&) = delete;
    ImpatientHands& operator=(const ImpatientHands&) = delete;

    // Plays the seed; the first broken invariant, with what replays it, or "".
    std::string Play() {
        if (!Start()) return Fail("setup", "the level never opened");
        if (!SkipOrders()) return Fail("setup", "the GM order button did not serve");
        skipDue_ = false;
        orders_ = 0;
        Baseline();
        for (frame_ = 0; frame_ < kFrames && failure_.empty(); ++frame_) {
            if (LevelWindowOpen()) {
                closedFor_ = 0;
                if (skipDue_ && Still()) {
                    // A popup of the level before may still come between: the hands then play
                    // on from the order they stand at.
                    skipDue_ = false;
                    SkipOrders();
                    Baseline();
                }
                Act();
            } else if (++closedFor_ > 1800) {
                ended_ = "the start menu never led back into a level";
                break;
            } else {
                AtStartMenu();
            }
            player_->Frame();
            Check();
            if (restartDue_ && Still() && !Restart()) break;
        }
        if (failure_.empty() && LevelWindowOpen()) {
            // The last restart, at the first settled moment after the play.
            while (!eng::input()->script().idle()) player_->Frame();
            if (!Popup() && player_->SettleBoard() && !Popup() && LevelControl::I().isInGaming)
                Restart();
        }
        return failure_;
    }
    int taps() const { return int(taps_.size()); }
    const std::string& ended() const { return ended_; }
    int orders() const { return orders_; }
    int frames() const { return frame_; }
    int arranges() const { return arranges_; }
    int magnets() const { return magnets_; }
    int secondRuns() const { return secondRuns_; }
    int restarts() const { return restarts_; }
    const std::map<std::string, Found>& surveyed() const { return surveyed_; }

private:
    // A run of the game on the seed's data folder, up to the level in play.
    bool Start() {
        run_ = std::make_unique<GameRun>(dir_.path, false, seed_);
        player_ = std::make_unique<ScriptedPlayer>(*run_);
        hands_ = std::make_unique<QuickHands>(*run_, *player_);
        Listen();
        return OpenLevelWindow(*run_, *player_);
    }

    // Every other seed plays the last order of each level, the others one of the first
    // orders: the GM window's order button serves the orders before.
    bool SkipOrders() {
        LevelControl& level = LevelControl::I();
        int skip = seed_ % 2 ? level.TotalOrderNum() - level.CurOrderIndex() : int(pick_() % 4);
        const int played = orders_;
        for (int i = 0; i < skip; ++i)
            if (!hands_->NextOrderByGm()) return false;
        orders_ = played;
        restartDue_ = false;
        return true;
    }
    // Back at the start menu (the level ended, or a popup's button led home): its popups and
    // its start button, into the next level or the one in progress.
    void AtStartMenu() {
        if (!eng::input()->script().idle() || TapPopup()) return;
        auto menu = run_->StartMenu();
        if (menu && menu->isInstance && !menu->IsClosing() && menu->StartGameBtn && Chance(5))
            TapObject(menu->StartGameBtn->object(), "start");
    }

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
            if (name != "mainLevelPlayUI" && name != "orignalStartUI" && w && w->isInstance &&
                !w->IsClosing()) {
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
    int Between(int lo, int hi) { return lo + int(pick_() % std::uint32_t(hi - lo + 1)); }

    // With a popup open: a player reads it for a moment, then taps one of its buttons. False
    // with none open.
    bool TapPopup() {
        std::string name;
        auto popup = Popup(&name);
        if (!popup) return false;
        if (!Chance(8) || !popup->gameObject) return true;
        std::vector<eng::Button*> buttons;
        for (eng::Button* b : popup->gameObject->getAllInChildren<eng::Button>(false))
            if (b->object().activeInHierarchy()) buttons.push_back(b);
        if (!buttons.empty()) {
            eng::Button* b = buttons[pick_() % buttons.size()];
            TapObject(b->object(), name + "." + b->object().name());
        }
        return true;
    }

    void Act() {
        if (!eng::input()->script().idle()) return;
        if (TapPopup()) return;
        // Most orders come with all but their last formulation served by the GM window, so that
        // orders complete often; for most of them the hands wait for a second run of the
        // completing kind before they serve the first.
        LevelControl& level = LevelControl::I();
        if (newOrder_ && level.isInGaming) {
            newOrder_ = false;
            if (Chance(90))
                for (std::size_t i = 1; i < level.CurOrderFormulationIDList.size(); ++i)
                    level.ComFormulation_GM();
            waitForSecond_ = Chance(85);
            patience_ = Between(40, 120);
        }
        if (!queued_.empty()) {
            Queued& next = queued_.front();
            if (frame_ >= next.at && (!next.ready || next.ready() || frame_ >= next.at + 45)) {
                auto tap = std::move(next.tap);
                queued_.pop_front();
                tap();
            }
            return;
        }
        if (!Chance(30)) return;
        if (Chance(75) && Purposeful()) return;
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

    // The one kind the order still misses, whose run completes it; 0 with none or several.
    static int CompletingKind() {
        LevelControl& level = LevelControl::I();
        if (!level.isInGaming) return 0;
        const auto& got = level.CurOrderComFormulationIDList();
        int kind = 0, missing = 0;
        for (int k : level.CurOrderFormulationIDList)
            if (std::find(got.begin(), got.end(), k) == got.end()) {
                kind = k;
                ++missing;
            }
        return missing == 1 ? kind : 0;
    }
    // What the hands see of an open box (box 0 aside: its overlay lies under the frame-rate
    // icon of a debug package).
    struct Look {
        int box = 0;
        std::vector<int> kinds;
        int top = 0, run = 0, room = 0;
    };
    std::vector<Look> Looks() const {
        std::vector<Look> looks;
        GameControl& b = hands_->board();
        for (int i = 1; i < int(b.boxes.size()); ++i) {
            Box& box = hands_->box(i);
            if (!box.boxInfo().IsUnlock()) continue;
            Look l{i, hands_->Shown(i)};
            l.top = l.kinds.empty() ? 0 : l.kinds.back();
            l.run = l.kinds.empty() ? 0 : BoardRules::TopRunLength(l.kinds);
            l.room = box.GetCanInCardNum();
            looks.push_back(std::move(l));
        }
        return looks;
    }
    // Nothing moves, nothing flies, no tap is on its way and the board is saved: a moment for
    // the tools, or for a kill and restart.
    bool Still() const {
        if (!LevelWindowOpen()) return false;
        GameControl& b = hands_->board();
        MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
        return eng::input()->script().idle() && queued_.empty() && !Popup() &&
               LevelControl::I().isInGaming && b.IsSettled() && !ctrl.flyMaskIsShow &&
               !ctrl.HasPendingCallBacks() && b.curSelectBoxIndex < 0 &&
               !(b.boardChanged && LevelControl::I().isStartGame);
    }

    // Each next tap of a move comes some frames after the one before (with `ready`, once it
    // holds or some frames later still).
    void Later(int& at, int lo, int hi, std::function<void()> tap,
               std::function<bool()> ready = {}) {
        at += Between(lo, hi);
        queued_.push_back({at, std::move(ready), std::move(tap)});
    }
    // A run lifted and dropped on another box; mostly the drop waits for the lift to rise (a
    // drop tap while it rises is lost), now and then it comes at once.
    void Move(int from, int to) {
        TapObject(hands_->Overlay(from), "box" + std::to_string(from));
        int at = frame_;
        std::function<bool()> risen;
        if (Chance(75)) risen = [this, from] { return hands_->Lifted(from); };
        Later(
            at, 2, 16, [this, to] { TapObject(hands_->Overlay(to), "box" + std::to_string(to)); },
            std::move(risen));
    }
    void Deal() { TapObject(PlayWindow()->foodTransportBtn->object(), "deal"); }

    // Lifts a ready run and serves it; a second ready run is lifted and served right after,
    // while the first still flies. `completing`: both are runs of the kind that completes the
    // order.
    void Serve(int first, int second, bool completing) {
        int at = frame_;
        TapObject(hands_->Overlay(first), "box" + std::to_string(first));
        bool cup = Chance(85);
        Later(at, 2, 17, [this, cup] {
            TapObject(cup ? hands_->Cup() : hands_->Trash(), cup ? "cup" : "trash");
        });
        if (second < 0) return;
        Later(at, 2, 14, [this, second] {
            TapObject(hands_->Overlay(second), "box" + std::to_string(second));
        });
        cup = Chance(85);
        Later(at, 2, 14, [this, cup, second, completing] {
            // The case of a double completion: the second run reaches the cup while the first
            // is still in the air.
            if (completing && cup && hands_->board().curSelectBoxIndex == second &&
                hands_->Flying())
                ++secondRuns_;
            TapObject(cup ? hands_->Cup() : hands_->Trash(), cup ? "cup" : "trash");
        });
    }

    // Cards of the completing kind fly to the cup.
    bool CompletingFlight(int k) const {
        if (k == 0) return false;
        for (const auto& ref : hands_->board().flyToCupCards)
            if (Card* card = ref.get(); card && !card->isRecycle && card->funID == k) return true;
        return false;
    }
    void ServeInFlight(int box) {
        int at = frame_;
        TapObject(hands_->Overlay(box), "box" + std::to_string(box));
        bool cup = Chance(85);
        Later(at, 2, 14, [this, cup, box] {
            if (cup && hands_->board().curSelectBoxIndex == box && hands_->Flying()) ++secondRuns_;
            TapObject(cup ? hands_->Cup() : hands_->Trash(), cup ? "cup" : "trash");
        });
    }

    // A tap that follows the board.
    bool Purposeful() {
        std::vector<Look> looks = Looks();
        std::shuffle(looks.begin(), looks.end(), pick_);
        const int k = CompletingKind();
        std::vector<int> readyK, ready;
        for (const Look& l : looks)
            if (l.run >= kCupRunMin) (l.top == k ? readyK : ready).push_back(l.box);
        // Now and then a tool, while the board stands still; arrange lays the board out again
        // in runs by kind.
        if (Still() && Chance(30)) return Chance(70) ? Arrange() : Magnet();
        // The run that completes the order is in the air: a second ready run of its kind is
        // lifted and served before it lands.
        if (!readyK.empty() && CompletingFlight(k)) {
            ServeInFlight(readyK[0]);
            return true;
        }
        if (readyK.size() >= 2) {
            // The first lift needs a box whose cards stand still.
            std::stable_partition(readyK.begin(), readyK.end(), [this](int i) {
                return hands_->box(i).AllCardIsWaitMove(false);
            });
            Serve(readyK[0], readyK[1], true);
            return true;
        }
        if (readyK.size() == 1 && waitForSecond_ && patience_ > 0) {
            // One run is ready to complete the order: the hands build a second one first.
            --patience_;
            if (GrowSecond(looks, k, readyK[0])) return true;
            if (LevelControl::I().WaitCardNum() > 0 && Chance(50)) {
                Deal();
                return true;
            }
            return Grow(looks, k, readyK[0]);
        }
        if (!readyK.empty() || !ready.empty()) {
            // Two ready runs go one after the other; the completing kind first.
            std::vector<int> all = readyK;
            all.insert(all.end(), ready.begin(), ready.end());
            if (all.size() >= 2 && Chance(80)) {
                Serve(all[0], all[1], false);
                return true;
            }
            if (Chance(60)) {
                Serve(all[0], -1, false);
                return true;
            }
        }
        if (Grow(looks, k, -1)) return true;
        // Nothing to drop: deal, as a player does.
        if (LevelControl::I().WaitCardNum() <= 0) return false;
        Deal();
        return true;
    }

    // A tool's button, then a pause while its video plays (the phone answers at once, its
    // result comes some frames later).
    bool Arrange() {
        TapObject(PlayWindow()->arrangePropBtn->object(), "arrange");
        queued_.push_back({frame_ + Between(20, 40), {}, [] {}});
        return true;
    }
    bool Magnet() {
        TapObject(PlayWindow()->magnetPropBtn->object(), "magnet");
        queued_.push_back({frame_ + Between(20, 40), {}, [] {}});
        return true;
    }

    // Drops onto the longest run of the same kind, runs of what the order still needs first; a
    // ready run of ten is served, not grown, and box `keep` keeps its cards.
    bool Grow(const std::vector<Look>& looks, int k, int keep) {
        const auto& needed = LevelControl::I().CurOrderFormulationIDList;
        const auto& got = LevelControl::I().CurOrderComFormulationIDList();
        int bestFrom = -1, bestTo = -1, best = -1;
        for (const Look& s : looks)
            for (const Look& t : looks) {
                if (s.box == t.box || s.box == keep || s.kinds.empty() || t.kinds.empty()) continue;
                if (s.top != t.top || t.run >= kCupRunMin || t.room <= 0) continue;
                bool wanted =
                    s.top == k || (std::find(needed.begin(), needed.end(), t.top) != needed.end() &&
                                   std::find(got.begin(), got.end(), t.top) == got.end());
                int score = t.run * 4 + (wanted ? 40 : 0) + int(pick_() % 4);
                if (score > best) {
                    best = score;
                    bestFrom = s.box;
                    bestTo = t.box;
                }
            }
        if (bestFrom < 0) return false;
        Move(bestFrom, bestTo);
        return true;
    }

    // With one ready run of the completing kind in box `ready`: grows a second run of that kind
    // in another box, from a third box showing the kind, or uncovers the kind where it lies
    // under other cards.
    bool GrowSecond(const std::vector<Look>& looks, int k, int ready) {
        const Look* to = nullptr;
        int best = -1;
        for (const Look& l : looks) {
            if (l.box == ready || l.room <= 0) continue;
            int score = l.top == k ? 20 + l.run * 4 : l.kinds.empty() ? 10 : -1;
            if (score < 0) continue;
            score += int(pick_() % 3);
            if (score > best) {
                best = score;
                to = &l;
            }
        }
        if (to)
            for (const Look& s : looks)
                if (s.box != ready && s.box != to->box && s.top == k) {
                    Move(s.box, to->box);
                    return true;
                }
        // The kind lies under other cards: their top run goes where it fits.
        for (const Look& s : looks) {
            if (s.box == ready || s.top == k || s.kinds.empty() ||
                std::find(s.kinds.begin(), s.kinds.end(), k) == s.kinds.end())
                continue;
            for (const Look& t : looks) {
                if (t.box == s.box || t.box == ready || t.top == k || t.room <= 0) continue;
                if (t.kinds.empty() || t.top == s.top) {
                    Move(s.box, t.box);
                    return true;
                }
            }
        }
        return false;
    }

    // ---- what must hold ----

    void Listen() {
        onOrder_ = [this](const gf::Args&) {
            int index = LevelControl::I().CurOrderIndex();
            ++orders_;
            if (orderDone_) Fail("twice", "order " + std::to_string(index) + " completed twice");
            orderDone_ = true;
            // Once the next order is in play and the board stands still, a kill and restart.
            if (Chance(50)) restartDue_ = true;
        };
        onNext_ = [this](const gf::Args&) {
            orderDone_ = false;
            newOrder_ = true;
        };
        onLevel_ = [this](const gf::Args&) {
            orderDone_ = false;
            newOrder_ = true;
            skipDue_ = seed_ % 2 == 1;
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
            surveyed_[kind] = {int(taps_.size()), frame_, s.str()};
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

    // Each group of invariants is checked on its own, so that under IMPATIENT_ALL one broken
    // group does not hide the others.
    void Check() {
        if (!failure_.empty() || !LevelWindowOpen()) return;
        GameControl& b = hands_->board();
        if (b.isArranging && !wasArranging_) ++arranges_;
        // Arrange lets the cards beyond the boxes' room go as it ends.
        bool arranged = b.isArranging || wasArranging_;
        wasArranging_ = b.isArranging;
        if (b.isMagnetActive && !wasMagnet_) ++magnets_;
        wasMagnet_ = b.isMagnetActive;
        CheckOrders();
        CheckAnswers();
        CheckSaved();
        CheckCards(arranged);
    }

    void CheckOrders() {
        LevelControl& level = LevelControl::I();
        const int total = level.TotalOrderNum();
        if (level.CurOrderIndex() > total + 1)
            return void(Fail("index", "order index " + std::to_string(level.CurOrderIndex()) +
                                          " of " + std::to_string(total)));
        bool finishedNow = level.IsComLevel() && level.CurOrderIndex() == total + 1;
        if (finished_ && !finishedNow)
            return void(Fail("index", "the finished level left its end"));
        finished_ = finishedNow;
    }

    // One truth per box: the top kind, the drop rule and the lifted run come from the cards it
    // shows.
    void CheckAnswers() {
        GameControl& b = hands_->board();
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
    }

    // Each saved list starts with the kinds its box shows, runs longer only while the box builds
    // or its completing run flies, and equals its cards once the board settles.
    void CheckSaved() {
        GameControl& b = hands_->board();
        for (int i = 0; i < int(b.boxes.size()); ++i) {
            Box& box = hands_->box(i);
            if (!box.boxInfo().IsUnlock()) continue;
            std::vector<int> shown = hands_->Shown(i);
            const std::vector<int>& ids = box.CardIDs();
            bool prefix =
                ids.size() >= shown.size() && std::equal(shown.begin(), shown.end(), ids.begin());
            bool longerAllowed = !box.isInitOver || b.lastCommitBoxIndex == i;
            if (!prefix || (ids.size() > shown.size() && !longerAllowed))
                return void(
                    Fail("saved", "box " + std::to_string(i) + " saved list is not its cards"));
        }
        MainLevelPlayUICtrl& ctrl = MainLevelPlayUICtrl::I();
        if (b.IsSettled() && !ctrl.flyMaskIsShow && !ctrl.HasPendingCallBacks())
            if (std::string cards = CardsAgainstSavedLists(); !cards.empty())
                return void(Fail("saved", "settled, but " + cards));
    }

    void CheckCards(bool arranged) {
        if (rebase_ || arranged || Popup()) {
            Baseline();
            return;
        }
        int stock = LevelControl::I().WaitCardNum();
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

    // What the player sees: each box's cards, the stock, the order and what it got.
    std::string ShownBoard() const {
        std::string s;
        GameControl& b = hands_->board();
        for (int i = 0; i < int(b.boxes.size()); ++i) {
            bool open = hands_->box(i).boxInfo().IsUnlock();
            s += open ? "1:" : "0:";
            if (open)
                for (int k : hands_->Shown(i)) s += std::to_string(k) + ",";
            s += "|";
        }
        LevelControl& level = LevelControl::I();
        s += " stock=" + std::to_string(level.WaitCardNum());
        s += " order=" + std::to_string(level.CurOrderIndex()) + " got=";
        for (int k : level.CurOrderComFormulationIDList()) s += std::to_string(k) + ",";
        return s;
    }

    // From the start menu back into the level in progress; what went wrong, or "".
    std::string Resume() {
        if (run_->RunToStartMenu() <= 0) return "no start menu after the restart";
        run_->StartMenu()->OnStartClick();
        std::shared_ptr<MainMenu::LevelTipsUI> tips;
        run_->RunUntil([&] { return (tips = OpenBound<MainMenu::LevelTipsUI>()) != nullptr; });
        if (!tips) {
            std::string said;
            for (const auto& e : run_->entries)
                if (e.level != eng::LogLevel::Info || e.message.find("存档") != std::string::npos)
                    said += "\n    " + e.message.substr(0, 300);
            return "the level in progress was not offered after the restart; the log said:" + said;
        }
        tips->OnGoOnClick();
        if (run_->RunUntil([] {
                auto w = PlayWindow();
                return w && w->isInstance && !LevelControl::I().needAutoPutCards;
            }) <= 0)
            return "the level-play window did not open after the restart";
        if (!player_->SettleBoard()) return "the restarted board never settled";
        return "";
    }

    // The game killed at a settled moment and started again on its data folder shows the board
    // the player saw; play goes on there. False when the level did not come back.
    bool Restart() {
        restartDue_ = false;
        taps_.push_back({frame_, "restart"});
        const std::string before = ShownBoard();
        Unlisten();
        hands_.reset();
        player_.reset();
        run_.reset();
        run_ = std::make_unique<GameRun>(dir_.path, false, seed_);
        player_ = std::make_unique<ScriptedPlayer>(*run_);
        hands_ = std::make_unique<QuickHands>(*run_, *player_);
        Listen();
        ++restarts_;
        std::string broken = Resume();
        if (!broken.empty()) {
            Fail("restart", broken);
            return false;
        }
        if (ShownBoard() != before)
            Fail("restart", "after a restart the board shows\n  " + ShownBoard() +
                                "\n  where it showed\n  " + before);
        else if (std::string cards = CardsAgainstSavedLists(); !cards.empty())
            Fail("restart", "after a restart " + cards);
        wasArranging_ = wasMagnet_ = false;
        Baseline();
        return LevelWindowOpen();
    }

    std::uint64_t seed_;
    TempDir dir_;
    std::mt19937 pick_;
    std::unique_ptr<GameRun> run_;
    std::unique_ptr<ScriptedPlayer> player_;
    std::unique_ptr<QuickHands> hands_;
    std::vector<Tap> taps_;
    // Taps to come: at a frame, and with `ready`, once it holds (or some frames later).
    struct Queued {
        int at;
        std::function<bool()> ready;
        std::function<void()> tap;
    };
    std::deque<Queued> queued_;
    int frame_ = 0;
    std::string failure_, ended_ = "played its frames";
    gf::MsgDispatcher::EventHandler onOrder_, onNext_, onLevel_;
    std::map<std::string, Found> surveyed_;
    bool orderDone_ = false, finished_ = false, rebase_ = false, newOrder_ = true;
    bool waitForSecond_ = false, restartDue_ = false, skipDue_ = false, wasArranging_ = false,
         wasMagnet_ = false;
    int patience_ = 0, closedFor_ = 0;
    int orders_ = 0, arranges_ = 0, magnets_ = 0, secondRuns_ = 0, restarts_ = 0;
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
    int taps = 0, frames = 0, seeds = 0, orders = 0, arranges = 0, magnets = 0, seconds = 0,
        restarts = 0;
    std::map<std::string, std::string> firstFound;  // survey: kind -> what it took
    for (std::uint64_t seed : SeedsToPlay()) {
        ImpatientHands hands(seed);
        std::string failure = hands.Play();
        ++seeds;
        for (const auto& [kind, found] : hands.surveyed()) {
            std::string took = std::to_string(seeds) + " seeds, " +
                               std::to_string(taps + found.taps) + " taps, " +
                               std::to_string(frames + found.frame) + " frames";
            std::cout << "found " << kind << " after " << took << ": " << found.what << "\n";
            if (!firstFound.count(kind)) firstFound[kind] = took;
        }
        taps += hands.taps();
        frames += hands.frames();
        orders += hands.orders();
        arranges += hands.arranges();
        magnets += hands.magnets();
        seconds += hands.secondRuns();
        restarts += hands.restarts();
        std::cout << "seed " << seed << ": " << hands.frames() << " frames, " << hands.taps()
                  << " taps, " << hands.orders() << " orders, " << hands.secondRuns()
                  << " second runs, " << hands.arranges() << " arranges, " << hands.restarts()
                  << " restarts; " << hands.ended() << "\n";
        ASSERT_EQ(failure, "") << "after " << taps << " taps in all";
    }
    std::cout << "impatient hands: " << seeds << " seeds, " << taps << " taps over " << frames
              << " frames, " << orders << " orders completed, " << seconds
              << " second runs served during a completing flight, " << arranges << " arranges, "
              << magnets << " magnets, " << restarts << " restarts\n";
    for (const auto& [kind, when] : firstFound)
        std::cout << "first " << kind << ": " << when << "\n";
    EXPECT_TRUE(firstFound.empty());
    EXPECT_GT(taps, 1000);
    // The play reaches the cases it is there for.
    EXPECT_GT(seconds, 0);
    EXPECT_GT(arranges, 0);
    EXPECT_GT(restarts, 0);
}

}  // namespace
}  // namespace game::test
