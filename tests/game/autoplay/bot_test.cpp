// The bot on the shipped game: it plays a fixed seed's level to its end and one seed always
// gives the same transcript.
#include <gtest/gtest.h>

#include "framework/kernel/global/global_data.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/board/box_control.h"
#include "game/play/level/level_control.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "tests/game/autoplay/bot.h"
#include "tests/game/autoplay/preset.h"

namespace game::autoplay {
namespace {

using test::GameRun;
using test::TempDir;

// Pure play (no tools, no videos) on a fixed seed: orders are served, and the level ends
// without a hang; it gives up only once no deal can be made.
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
        // It gives up only when no deal can be made: the stock is spent or no open box has room.
        BoardProbe p = ReadBoard();
        bool canDeal = false;
        for (const BoxProbe& box : p.boxes) canDeal |= p.stock > 0 && box.open && box.room > 0;
        EXPECT_FALSE(canDeal) << r.dump;
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// With every video failing, the rescue budget buys nothing: each offer, order reward and tool is
// tried, grants nothing, and the level still ends without a hang or a pause left behind.
TEST(Bot, AFailingPhoneGrantsNothingAndLeavesNoPause) {
    TempDir dir("bot-failing");
    GameRun run(dir.path, false, 11);
    Bot bot(run);
    std::string why;
    ASSERT_TRUE(UseDeviceProfile(run, "bot-failing-videos-profile.json", why)) << why;
    LevelResult r = bot.PlayFreshLevel();
    ASSERT_NE(r.end, End::Hang) << r.dump;
    EXPECT_GT(r.videos, 0);
    EXPECT_EQ(r.failedVideos, r.videos) << "every video tried failed";
    EXPECT_EQ(r.extraCards + r.clears, 0);
    int plain = 0, byVideo = 0;
    for (const auto& line : bot.transcript) {
        plain += line == "order reward";
        byVideo += line == "order reward by video";
    }
    EXPECT_EQ(plain, r.ordersServed - (r.end == End::Win)) << "a failed video falls back";
    EXPECT_GT(byVideo, 0);
    EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
    EXPECT_FALSE(gf::GlobalData::IsLookVideo);
    EXPECT_GT(run.player->time().timeScale, 0.0f);
}

// A run that ends right after a video leaves the buttons' cool-down on its own clock; the next
// start in the process must not inherit it, or its first video is refused and the seed plays
// another game.
TEST(Bot, ANewStartForgetsTheLastRunsVideo) {
    TempDir dir("bot-video-left");
    std::string why;
    ASSERT_TRUE(WritePreset(dir.path,
                            {{"1_4", "1_5", "1_6", "1_7", "1_8", "1_9", "0_", "0_", "0_", "0_"},
                             0,
                             1,
                             {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"}},
                            why))
        << why;
    {
        GameRun run(dir.path, false, 5);
        Bot bot(run, {0, 0, 1, 0});
        ASSERT_TRUE(UseDeviceProfile(run, "bot-failing-videos-profile.json", why)) << why;
        LevelResult r = bot.PlayFreshLevel();
        ASSERT_EQ(r.failedVideos, 1) << r.dump;
        ASSERT_TRUE(sdk::UIVideoBtn::IsPlayCoolDown()) << "the run ends within the cool-down";
    }
    GameRun next(dir.path, false, 5);
    EXPECT_FALSE(sdk::UIVideoBtn::IsPlayCoolDown());
    EXPECT_FALSE(gf::GlobalData::IsLookVideo);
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

// The board offers on hand-built boards: each is taken by its video within its budget, and a
// video that fails grants nothing, is declined and leaves no pause or popup behind.
TEST(Bot, TakesTheBoardOffersWithinTheirBudget) {
    const std::vector<std::string> orders = {"1001", "1002", "1003", "1004",
                                             "1005", "1006", "1007", "1008"};
    // No stock, room left, tops the order (1, 2, 3) cannot use.
    const Preset noStock{
        {"1_4", "1_5", "1_6", "1_7", "1_8", "1_9", "0_", "0_", "0_", "0_"}, 0, 1, orders};
    // Two sevens merge, then one box is filled again from the other: a clogged board with no
    // stock, which the game offers to clear once the player idles.
    const Preset clogs{
        {"1_4/7", "1_7", "1_5", "1_6", "1_8", "1_9", "0_", "0_", "0_", "0_"}, 0, 1, orders};
    struct Case {
        const char* name;
        Preset preset;
        Budget budget;
        const char* profile;  // laid over the bot's own, or ""
        const char* line;     // in the transcript
        int extraCards, clears, failed;
    } cases[] = {
        {"extra cards", noStock, {0, 0, 1, 0}, "", "extra cards by video: stock 0>", 1, 0, 0},
        {"extra cards, failed video",
         noStock,
         {0, 0, 1, 0},
         "bot-failing-videos-profile.json",
         "extra cards declined",
         0,
         0,
         1},
        {"no extra cards left", noStock, {0, 0, 0, 0}, "", "end soft-lock", 0, 0, 0},
        {"clear", clogs, {0, 0, 0, 1}, "", "clear by video", 0, 1, 0},
        {"clear, failed video",
         clogs,
         {0, 0, 0, 1},
         "bot-failing-videos-profile.json",
         "clear declined",
         0,
         0,
         1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("bot-offer");
        std::string why;
        ASSERT_TRUE(WritePreset(dir.path, c.preset, why)) << why;
        GameRun run(dir.path, false, 5);
        Bot bot(run, c.budget);
        if (*c.profile) {
            ASSERT_TRUE(UseDeviceProfile(run, c.profile, why)) << why;
        }
        LevelResult r = bot.PlayFreshLevel();
        std::string transcript;
        for (const auto& line : bot.transcript) transcript += line + "; ";
        ASSERT_NE(r.end, End::Hang) << r.dump << "\n" << transcript;
        EXPECT_NE(transcript.find(c.line), std::string::npos) << transcript;
        EXPECT_EQ(r.extraCards, c.extraCards) << transcript;
        EXPECT_EQ(r.clears, c.clears) << transcript;
        EXPECT_EQ(r.failedVideos, c.failed) << transcript;
        if (c.extraCards > 0) {
            EXPECT_GT(r.deals, 0) << "the cards the video added are dealt: " << transcript;
        }
        if (c.failed > 0) {
            // Declined with nothing to deal and no move left: the game's no-move popup.
            EXPECT_EQ(r.end, End::Stuck) << r.dump;
            EXPECT_EQ(LevelControl::I().WaitCardNum(), 0) << "a failed video adds nothing";
        }
        // The interstitial a declined clear offer shows ends on its own.
        for (int i = 0; i < 300 && run.player->time().timeScale == 0.0f; ++i) run.player->frame();
        // Nothing is left waiting: no pause, no video, no offer popup.
        EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
        EXPECT_FALSE(gf::GlobalData::IsLookVideo);
        EXPECT_GT(run.player->time().timeScale, 0.0f);
        auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->GetUI("foodRemindUI"), nullptr);
        EXPECT_EQ(ui->GetUI("clearRemindUI"), nullptr);
        EXPECT_TRUE(run.ProblemsBesideShortPauses().empty())
            << run.ProblemsBesideShortPauses().front();
    }
}

}  // namespace
}  // namespace game::autoplay
