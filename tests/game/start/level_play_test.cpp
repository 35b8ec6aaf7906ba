// A level in the shipped game, played by script from a fresh deal to a completed order, with
// the cards checked against the saved lists every time the board settles.
#include <gtest/gtest.h>

#include "framework/kernel/global/random_helper.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

// Counts "ComOneOrder" messages for as long as it is in scope. The handler captures this, so the
// object has to stay where it was built; keeping the handler as a member lets the destructor hand
// back the one that was registered.
struct OrderWatch {
    OrderWatch() {
        handler = [this](const gf::Args& args) {
            ++completed;
            // A message without a usable first argument is recorded as 0.
            milkTea = args.Get<int>(0).value_or(0);
        };
        gf::MsgDispatcher::AddEventListener("ComOneOrder", handler);
    }
    ~OrderWatch() { gf::MsgDispatcher::RemoveEventListener("ComOneOrder", handler); }
    gf::MsgDispatcher::EventHandler handler;
    int completed = 0;
    int milkTea = 0;
};

// Start menu, start button: a fresh level with its automatic deal, made by the level-play
// window when it opens.
void StartFreshLevel(GameRun& run, ScriptedPlayer& player) {
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.StartMenu()->OnStartClick();
    // The click only leaves the request for a deal; it is taken up during the frames that Settle
    // runs, so the flag must be down afterwards.
    ASSERT_TRUE(LevelControl::I().needAutoPutCards);
    ASSERT_TRUE(player.Settle()) << player.Why();
    ASSERT_FALSE(LevelControl::I().needAutoPutCards);
}

TEST(LevelPlay, ScriptedLevelFromAFreshDealToACompletedOrder) {
    TempDir dir("play");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    // Declared after run, so it is destroyed first and its listener is gone before the game shuts
    // down.
    OrderWatch orders;
    StartFreshLevel(run, player);
    LevelControl& level = LevelControl::I();
    EXPECT_EQ(level.TotalOrderNum(), 8);
    EXPECT_EQ(level.CurOrderIndex(), 1);
    // Read before the first move, while order 1 is still current, to compare with the id the
    // message carries.
    int firstTea = level.milkTeaProParser->dataList[0].id;
    int settles = 0;
    for (int step = 0; step < 400 && orders.completed == 0; ++step) {
        ASSERT_TRUE(player.Settle())
            << "step " << step << player.Why()
            << (run.Problems().empty() ? std::string() : run.Problems().back());
        ++settles;
        ASSERT_EQ(CardsAgainstSavedLists(), "") << "step " << step;
        // The order can complete during Settle itself; another Act here would already play into
        // order 2.
        if (orders.completed) break;
        ASSERT_NE(player.Act(), ScriptedPlayer::Action::None)
            << "stuck at step " << step << " " << BoardSnapshot();
    }
    ASSERT_EQ(orders.completed, 1) << BoardSnapshot();
    EXPECT_EQ(orders.milkTea, firstTea);
    EXPECT_EQ(level.CurOrderIndex(), 2);
    ASSERT_TRUE(player.Settle());
    EXPECT_EQ(CardsAgainstSavedLists(), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    EXPECT_GT(settles, 3);
}

// Random legal calls of the window's entries: after every settle the cards are the saved lists.
TEST(LevelPlay, RandomLegalCallsKeepCardsAndSavedListsTogether) {
    TempDir dir("random");
    GameRun run(dir.path, false, 5);
    ScriptedPlayer player(run);
    StartFreshLevel(run, player);
    GameControl& board = *GameControl::I();
    // Reseeded after the deal, so the game's draws from here don't depend on how many the start
    // used. The choice of calls has its own generator and takes none of them.
    gf::RandomHelper::Seed(99);
    std::mt19937 pick(1234);
    for (int step = 0; step < 120; ++step) {
        ASSERT_TRUE(player.SettleBoard()) << "step " << step << player.Why();
        ASSERT_EQ(CardsAgainstSavedLists(), "") << "step " << step;
        int what = int(pick() % 6);
        int box = int(pick() % 10);
        switch (what) {
            case 0:
                board.PutCards(false);
                break;
            case 1:
            case 2:
                board.ClickBox(box);
                // Drawn independently of box, so one time in ten or so the same box is clicked
                // twice.
                board.ClickBox(int(pick() % 10));
                break;
            case 3:
                board.ClickBox(box);
                board.ClickCup();
                break;
            case 4:
                board.ClickBox(box);
                board.ClickGarbage();
                break;
            default:
                // The point falls within the default 540 by 960 screen; the index runs from -1 to
                // 10, one past each end of the 0 to 9 used above.
                board.CheckClickBoxCard({float(pick() % 540), float(pick() % 960)},
                                        int(pick() % 12) - 1);
                board.DownCurUpCard();
        }
    }
    // The loop checks before it acts, so the calls of step 119 are checked only here.
    ASSERT_TRUE(player.SettleBoard());
    EXPECT_EQ(CardsAgainstSavedLists(), "");
}

}  // namespace
}  // namespace game::test
