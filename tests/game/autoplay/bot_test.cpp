// The bot on the shipped game: it plays a fixed seed's level to its end and one seed always
// gives the same transcript.
#include <gtest/gtest.h>

#include "game/play/box_control.h"
#include "tests/game/autoplay/bot.h"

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
    ASSERT_NE(r.end, End::Hang) << r.dump;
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

}  // namespace
}  // namespace game::autoplay
