// The whole round in the shipped game, headless: the start menu, a level's eight orders played
// by script with the order popup's reward button between them, the day summary, the brand
// popup and back to the start menu, twice.
#include <gtest/gtest.h>

#include "game/play/collection/illustrate_control.h"
#include "game/play/ranking/rank_control.h"
#include "game/windows/collection_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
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
    for (int step = 0; step < 20000; ++step) {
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
            AnyWindowOpen("collectionUI") || !player.Ready() || !LevelControl::I().isInGaming) {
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

TEST(RoundLoop, EightOrdersDaySummaryBrandAndBackToTheStartMenuTwice) {
    TempDir dir("round");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer player(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    for (int round = 1; round <= 2; ++round) {
        RoundLog log;
        std::string why;
        ASSERT_TRUE(PlayOneRound(run, player, log, why)) << "round " << round << ": " << why;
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
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty())
        << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
