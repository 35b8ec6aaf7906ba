// The whole round in the shipped game, headless: the start menu, a level's eight orders played
// by script with the order popup's reward button between them, the day summary, the brand
// popup and back to the start menu, twice.
#include <gtest/gtest.h>

#include "game/play/collection/illustrate_control.h"
#include "game/play/ranking/rank_control.h"
#include "game/windows/collection_ui.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "platform/device/device.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {
namespace {

using MainMenu::collectionUI;
using MainMenu::finishOrderUI;
using MainMenu::PizaFinishTodayOrderUI;
using MainMenu::RewardRjectCertainUI;

struct RoundLog {
    int orderPopups = 0, lastOrderPopups = 0, summaries = 0, brands = 0, declineTaps = 0;
};

// Plays from the start menu's start button until the start menu is back; false when stuck.
bool PlayOneRound(GameRun& run, ScriptedPlayer& player, RoundLog& log, std::string& why) {
    run.StartMenu()->OnStartClick();
    if (!player.Settle()) return why = "no board " + player.Why(), false;
    if (LevelControl::I().needAutoPutCards) GameControl::I()->PutCards(true);
    bool menuClosed = false;
    int gmOrders = 0;
    int failShown = 0;
    for (int step = 0; step < 20000; ++step) {
        // A board the script clogged asks for a revive: once the popup stands, the player
        // watches its video (the script's earlier videos leave no cool-down a player would wait).
        if (auto fail = OpenBound<MainMenu::FailRemindUI>()) {
            if (fail->unLockBtn && ++failShown % 60 == 30) {
                sdk::UIVideoBtn::ResetPlayCoolDown();
                PointerTap(*fail->unLockBtn);
            }
            player.Frame();
            continue;
        }
        if (auto popup = OpenBound<finishOrderUI>()) {
            if (popup->isLatest) {
                ++log.lastOrderPopups;
                if (!Tap(popup->btnContinue)) return why = "continue hidden", false;
            } else {
                ++log.orderPopups;
                if (!Tap(popup->GetOneFoodBtn)) return why = "reward hidden", false;
            }
            player.Frame();
            continue;
        }
        if (auto summary = OpenBound<PizaFinishTodayOrderUI>()) {
            ++log.summaries;
            for (int i = 0; i < 30; ++i) player.Frame();
            if (!Tap(summary->btnClose)) return why = "summary close hidden", false;
            player.Frame();
            continue;
        }
        if (auto brand = OpenBound<collectionUI>()) {
            ++log.brands;
            if (!Tap(brand->reveiveBtn)) return why = "receive hidden", false;
            player.Frame();
            continue;
        }
        if (auto offer = OpenBound<RewardRjectCertainUI>()) {
            // The decline button takes taps once it has faded in; the second tap declines.
            if (offer->rejectGroup && offer->rejectGroup->alpha >= 0.9f) {
                ++log.declineTaps;
                Tap(offer->reject);
            }
            player.Frame();
            continue;
        }
        auto menu = run.StartMenu();
        if (!menu) menuClosed = true;
        if (menuClosed && menu && menu->isInstance) return true;
        if (AnyWindowOpen("finishOrderUI") || AnyWindowOpen("PizaFinishTodayOrderUI") ||
            AnyWindowOpen("collectionUI") || AnyWindowOpen("FailRemindUI") || !player.Ready() ||
            !LevelControl::I().isInGaming) {
            player.Frame();
            continue;
        }
        if (player.Act() != ScriptedPlayer::Action::None) continue;
        // The script cannot clear a clogged board: the GM window's order button serves it.
        if (++gmOrders > 8) return why = "stuck " + BoardSnapshot(), false;
        // The popup that just closed lets its template go first, as it would while a player
        // looks at the board.
        for (int i = 0; i < 3; ++i) player.Frame();
        LevelControl::I().ComOneOrder_GM();
    }
    why = "too many steps " + player.Why() + " open:";
    for (const auto& [name, w] : gf::GameFrameEntry::GetModule<gf::UIModule>().UIList())
        why += " " + name + (w->isInstance ? "+" : "-");
    why += " popups " + std::to_string(log.orderPopups) + "/" +
           std::to_string(log.lastOrderPopups) + "/" + std::to_string(log.summaries) + "/" +
           std::to_string(log.brands);
    for (const auto& p : run.Problems()) why += "\n" + p;
    return false;
}

// The analytics events the phone got from a given report on: "<event id> <properties>".
std::vector<std::string> EventsSince(GameRun& run, std::size_t first) {
    std::vector<std::string> got;
    const auto& r = plat::Device::of(*run.player)->reports();
    for (std::size_t i = first; i < r.size(); ++i)
        if (r[i].method == "onNewEvent" && r[i].args.size() >= 2)
            got.push_back(r[i].args[0] + " " + r[i].args[1]);
    return got;
}

int CountOf(const std::vector<std::string>& events, const std::string& prefix,
            const std::string& part = {}) {
    int n = 0;
    for (const auto& e : events)
        if (e.rfind(prefix + " ", 0) == 0 && e.find(part) != std::string::npos) ++n;
    return n;
}

TEST(RoundLoop, EightOrdersDaySummaryBrandAndBackToTheStartMenuTwice) {
    TempDir dir("round");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    for (int round = 1; round <= 2; ++round) {
        RoundLog log;
        std::string why;
        const std::size_t firstReport = plat::Device::of(*run.player)->reports().size();
        ASSERT_TRUE(PlayOneRound(run, player, log, why)) << "round " << round << ": " << why;
        // What the phone's analytics got from the day: each order started and completed once in
        // the level's mode, each drink and the brand reported as collected, and no report out of
        // its order (the level tracker sends a refused one as a login_nethttperror).
        const auto events = EventsSince(run, firstReport);
        const std::string mode = R"("mode_name":"MainLevelModel")";
        EXPECT_EQ(CountOf(events, "game_start", mode), 8) << "round " << round;
        EXPECT_EQ(CountOf(events, "game_complete", mode), 8) << "round " << round;
        EXPECT_EQ(CountOf(events, "game_complete", R"("steps_cnt":)"), 8);
        EXPECT_EQ(CountOf(events, "activity_reward", R"("activity_name":"collectpizza")"), 8);
        EXPECT_EQ(CountOf(events, "activity_reward", R"("activity_name":"collectcharacter")"), 1);
        EXPECT_EQ(CountOf(events, "activity_reward", mode), 9);
        EXPECT_EQ(CountOf(events, "login_nethttperror"), 0) << "round " << round << ": " << [&] {
            std::string all;
            for (const auto& e : events) all += "\n" + e;
            return all;
        }();
        EXPECT_EQ(log.orderPopups, 7) << "round " << round;
        EXPECT_EQ(log.lastOrderPopups, 1);
        EXPECT_EQ(log.summaries, 1);
        EXPECT_EQ(log.brands, 1);
        // The level-pass box stays locked: declining takes two taps each round.
        EXPECT_EQ(log.declineTaps, 2);
        EXPECT_EQ(IllustrateControl::I().curOrderId().size(), 8u);
        EXPECT_EQ(int(IllustrateControl::I().getHasLockBrands().size()), round);
        EXPECT_TRUE(LevelControl::I().IsComLevel());
    }
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
