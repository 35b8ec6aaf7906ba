// The bot on the shipped game: it plays a fixed seed's level to its end and one seed always
// gives the same transcript.
#include <gtest/gtest.h>

#include "game/play/box_control.h"
#include "tests/game/autoplay/bot.h"
#include "tests/game/autoplay/preset.h"

namespace game::autoplay {
namespace {

using test::GameRun;
using test::TempDir;

// Pure play (no tools, no videos) on a fixed seed: orders are served, and the level ends
// without a hang; it gives up only once the stock is spent.
TEST(Bot, PlaysAFixedSeedsLevelUntilItEnds) {
    TempDir dir("bot-level");
    GameRun run(dir.path, false, 11);
    Bot bot(run, Budget{0, 0});
    LevelResult r = bot.PlayFreshLevel();
    ASSERT_NE(r.end, End::Hang) << r.dump << "\nlast: " << bot.transcript.size() << " "
                                << (bot.transcript.size() > 6
                                        ? bot.transcript[bot.transcript.size() - 6] + " " +
                                              bot.transcript[bot.transcript.size() - 5] + " " +
                                              bot.transcript[bot.transcript.size() - 4] + " " +
                                              bot.transcript[bot.transcript.size() - 3]
                                        : "");
    EXPECT_GE(r.ordersServed, 2) << r.dump;
    EXPECT_GT(r.cups, 0);
    if (r.end == End::SoftLock) {
        EXPECT_NE(r.dump.find("stock 0 "), std::string::npos) << r.dump;
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(Bot, OneSeedGivesOneTranscript) {
    std::vector<std::string> first;
    for (int pass = 0; pass < 2; ++pass) {
        TempDir dir("bot-same");
        GameRun run(dir.path, false, 23);
        Bot bot(run);
        bot.maxDecisions = 150;
        bot.PlayFreshLevel();
        if (pass == 0)
            first = bot.transcript;
        else
            EXPECT_EQ(bot.transcript, first);
    }
    EXPECT_GT(first.size(), 20u);
}

// Hand-built boards, continued from their saved records.
TEST(Bot, TellsAStuckBoardFromASoftLockedOne) {
    const std::vector<std::string> orders = {"1001", "1002", "1003", "1004",
                                             "1005", "1006", "1007", "1008"};
    auto full = [](int top) {
        std::string s = "1_";
        for (int i = 0; i < 14; ++i) s += std::to_string(i % 2 ? 14 : 15) + "/";
        return s + std::to_string(top);
    };
    struct Case {
        const char* name;
        Preset preset;
        End expected;
    } cases[] = {
        // Every open box full, no two tops alike, no ten of a kind: the game's no-move popup.
        {"stuck",
         {{full(1), full(2), full(3), full(4), full(5), full(6), "0_", "0_", "0_", "0_"},
          5,
          1,
          orders},
         End::Stuck},
        // Room left but no stock, no equal tops, no empty box: nothing a player can do.
        {"soft-lock",
         {{"1_1", "1_2", "1_3", "1_4", "1_5", "1_6", "0_", "0_", "0_", "0_"}, 0, 1, orders},
         End::SoftLock},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir(std::string("bot-") + c.name);
        std::string why;
        ASSERT_TRUE(WritePreset(dir.path, c.preset, why)) << why;
        GameRun run(dir.path, false, 3);
        Bot bot(run, Budget{0, 0});
        LevelResult r = bot.PlayFreshLevel();
        EXPECT_EQ(EndName(r.end), std::string(EndName(c.expected))) << r.dump;
        EXPECT_EQ(r.decisions, 0) << r.dump;
    }
}

}  // namespace
}  // namespace game::autoplay
