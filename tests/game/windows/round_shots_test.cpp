// Pictures of the round's windows, written under the build folder for a look: the order popup
// (normal and last), the day summary mid-show, the brand popup and the level-pass box offer.
#include <gtest/gtest.h>

#include "game/play/window_opener.h"
#include "game/windows/collection_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

TEST(RoundShots, OrderPopupsSummaryBrandAndBoxOffer) {
    TempDir dir("round-shots");
    GameRun run(dir.path, true);
    ScriptedPlayer player(run);
    auto waitFor = [&](auto probe) {
        for (int i = 0; i < 600; ++i) {
            if (probe()) return true;
            player.Frame();
        }
        return false;
    };
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.StartMenu()->OnStartClick();
    ASSERT_TRUE(player.Settle());
    LevelControl& level = LevelControl::I();
    level.ComOneOrder_GM();
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<finishOrderUI>()); }));
    run.Frames(30);  // the opening scale
    run.Shot("order_popup.png");
    ASSERT_TRUE(Tap(OpenBound<finishOrderUI>()->GetOneFoodBtn));
    run.Frames(5);
    for (int order = 2; order <= level.TotalOrderNum(); ++order) {
        level.ComOneOrder_GM();
        ASSERT_TRUE(waitFor([] { return bool(OpenBound<finishOrderUI>()); }));
        auto popup = OpenBound<finishOrderUI>();
        if (popup->isLatest) break;
        ASSERT_TRUE(Tap(popup->GetOneFoodBtn));
        run.Frames(5);
    }
    run.Frames(30);
    run.Shot("order_popup_last.png");
    ASSERT_TRUE(Tap(OpenBound<finishOrderUI>()->btnContinue));
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<PizaFinishTodayOrderUI>()); }));
    run.Frames(75);  // the first pause and part of the scroll to row 1
    run.Shot("day_summary.png");
    ASSERT_TRUE(Tap(OpenBound<PizaFinishTodayOrderUI>()->btnClose));
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<collectionUI>()); }));
    run.Frames(10);
    run.Shot("brand_popup.png");
    CloseWindow("collectionUI");
    run.Frames(3);
    OpenWindow("rewardRemindUI");
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<rewardRemindUI>()); }));
    run.Frames(150);
    run.Shot("level_pass_offer.png");
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty())
        << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
