// Pictures of the round's windows, written under the build folder for a look: the order popup
// (normal and last), the day summary mid-show, the brand popup and the level-pass box offer.
// Each picture shows its window: an interstitial the phone put up after an order has gone by
// itself first, as the phone takes it down, and the window's button is what a tap there hits.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "framework/kernel/config/config_mgr.h"
#include "game/play/collection/illustrate_control.h"
#include "platform/device/ad_screen.h"

#include "framework/ui/list/dynamic_list.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/collection_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "game/windows/pizza_com_item.h"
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
    auto& device = plat::AdScreen::of(*run.player);
    // Frames until the phone's own screen has gone by itself.
    auto deviceScreenGone = [&] {
        EXPECT_TRUE(waitFor([&] { return device.current() == nullptr; }))
            << "the phone's screen stays up";
    };
    // Nothing lies over the button: a tap at its centre lands on it.
    auto onTop = [&](eng::Button* button) {
        if (!button) return false;
        eng::Vec2 c[4];
        button->object().get<eng::RectTransform>()->screenCorners(c);
        auto hits = eng::UiSystem::of(*run.player).raycast((c[0] + c[2]) * 0.5f);
        if (hits.empty()) return false;
        eng::Object* hit = &hits.front().graphic->object();
        return hit == &button->object() || hit->isChildOf(&button->object());
    };
    auto text = [](eng::Object* o) {
        auto* t = o ? o->get<eng::Text>() : nullptr;
        return t ? t->text() : std::string();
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
    deviceScreenGone();
    run.Frames(30);
    run.Shot("order_popup_last.png");
    ASSERT_TRUE(Tap(OpenBound<finishOrderUI>()->btnContinue));
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<PizaFinishTodayOrderUI>()); }));
    deviceScreenGone();
    run.Frames(75);  // the first pause and part of the scroll to row 1
    auto summary = OpenBound<PizaFinishTodayOrderUI>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(device.current(), nullptr);
    EXPECT_TRUE(onTop(summary->btnClose)) << "the summary's button is covered";
    // One row per order served, each with the milk tea's name and the day's date.
    const auto& served = IllustrateControl::I().curOrderId();
    EXPECT_EQ(summary->listProvider.GetListCount(), int(served.size()));
    EXPECT_EQ(int(served.size()), level.TotalOrderNum());
    std::vector<gf::DynamicBaseItem*> rows;
    summary->dynamicList->GetVisibleItems(rows);
    ASSERT_FALSE(rows.empty());
    for (gf::DynamicBaseItem* row : rows) {
        auto* item = dynamic_cast<PizzaComItem*>(row);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(text(item->texName).empty());
        EXPECT_EQ(text(item->texDate).size(), std::string("2024.03.07").size())
            << text(item->texDate);
    }
    run.Shot("day_summary.png");
    ASSERT_TRUE(Tap(summary->btnClose));
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<collectionUI>()); }));
    deviceScreenGone();
    run.Frames(10);
    auto brand = OpenBound<collectionUI>();
    ASSERT_NE(brand, nullptr);
    EXPECT_EQ(device.current(), nullptr);
    EXPECT_TRUE(onTop(brand->reveiveBtn)) << "the brand popup's button is covered";
    // The brand the level earned, by its name in the player's language.
    const auto& earned = IllustrateControl::I().curBrandsConfig();
    ASSERT_TRUE(earned.has_value());
    EXPECT_EQ(text(brand->collectingName), LangText(earned->name));
    EXPECT_FALSE(text(brand->collectingName).empty());
    run.Shot("brand_popup.png");
    CloseWindow("collectionUI");
    run.Frames(3);
    OpenWindow("rewardRemindUI");
    ASSERT_TRUE(waitFor([] { return bool(OpenBound<rewardRemindUI>()); }));
    run.Frames(150);
    run.Shot("level_pass_offer.png");
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
