// The guide level from a fresh data folder, as a new player meets it: the start button, the
// forced guide's six steps by taps only, then the rest of the level, which must be won.
#include <gtest/gtest.h>

#include "game/play/guide/guide_control.h"
#include "tests/game/autoplay/bot.h"

namespace game::autoplay {
namespace {

using test::GameRun;
using test::TempDir;

std::string Lines(const std::vector<std::string>& transcript) {
    std::string s;
    for (const auto& line : transcript) s += line + "; ";
    return s;
}

TEST(GuideRun, TheGuideLevelPlayedByTapsFromAFreshSaveIsWon) {
    TempDir dir("bot-guide");
    {
        // A fixed seed whose guide level the rescue budget wins on the shipped content.
        GameRun run(dir.path, false, 1, 540, 960, true);
        Bot bot(run);
        LevelResult r = bot.PlayGuideLevel();
        ASSERT_EQ(EndName(r.end), std::string("win")) << r.dump << "\n" << Lines(bot.transcript);
        EXPECT_EQ(bot.guideSteps, 6) << Lines(bot.transcript);
        for (int step = 0; step < 6; ++step)
            EXPECT_NE(Lines(bot.transcript).find("guide step " + std::to_string(step) + ";"),
                      std::string::npos)
                << step;
        EXPECT_TRUE(GuideControl::I().GuideIsOver());
        EXPECT_EQ(r.ordersServed, int(r.milkTeas.size()));
        EXPECT_TRUE(run.ProblemsBesideShortPauses().empty())
            << run.ProblemsBesideShortPauses().front();
    }
    // The guide was saved as over: the next start plays the normal game.
    GameRun again(dir.path, false, 1, 540, 960, true);
    ASSERT_GT(again.RunToStartMenu(), 0);
    EXPECT_TRUE(GuideControl::I().GuideIsOver());
}

}  // namespace
}  // namespace game::autoplay
