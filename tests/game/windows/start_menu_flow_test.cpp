// The start menu as a player works it with the engine's input: back from a level through the
// settings window, the report line's marquee, and the ranking list dragged, wheeled and jumped to
// the player's own area, with every recycled row showing its own area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/scroll_view.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/list/dynamic_list_item.h"
#include "game/play/ranking/rank_control.h"
#include "game/windows/dy_province_item.h"
#include "game/windows/setting_ui.h"
#include "game/windows/window_common.h"
#include "platform/device/exit_dialog.h"
#include "platform/overlay/ad_overlay.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

using MainMenu::DyProvinceItem;
using MainMenu::orignalStartUI;

// The centre of an object's rect on the screen (the input's pixels).
eng::Vec2 Centre(const eng::Object& o) {
    return ScreenOf(o);
}

float ContentY(orignalStartUI& menu) {
    return menu.dynamicList->object().get<eng::RectTransform>()->anchoredPosition().y;
}

std::string FlagName(int area) {
    return std::to_string(area);
}

// The rows on screen: each shows the area of its rank, its name and its own flag.
std::string RowsAgainstTheRanking(orignalStartUI& menu) {
    std::vector<gf::DynamicBaseItem*> views;
    menu.listProvider.GetVisibleItems(views);
    if (views.empty()) return "no rows";
    const RankControl& ranking = RankControl::I();
    for (gf::DynamicBaseItem* view : views) {
        auto* row = static_cast<DyProvinceItem*>(view);
        if (!row->gameObject || !row->gameObject->activeSelf()) continue;
        int rank = row->lastRank;
        if (rank < 1 || rank > int(ranking.curRankAreaID.size())) return "rank out of range";
        int area = ranking.curRankAreaID[std::size_t(rank - 1)];
        const std::string name = MainMenu::Text(ranking.GetAreaName(area));
        if (row->provinceName->text() != name)
            return "rank " + std::to_string(rank) + " shows \"" + row->provinceName->text() +
                   "\", not \"" + name + "\"";
        eng::Sprite* flag = row->imgFlg ? row->imgFlg->sprite() : nullptr;
        if (!flag || flag->name != FlagName(area))
            return "rank " + std::to_string(rank) + " (area " + std::to_string(area) +
                   ") shows the flag " + (flag ? flag->name : std::string("none"));
    }
    return {};
}

class StartMenuFlow : public ::testing::Test {
protected:
    // Drawn: the phone's own dialog takes its taps in the drawing pass.
    StartMenuFlow() : run(dir.path, true, 5) {}
    void SetUp() override {
        ASSERT_GT(run.RunToStartMenu(), 0);
        run.Frames(5);
        menu = run.StartMenu();
        ASSERT_TRUE(menu && menu->dynamicList && menu->listScroll && menu->PosistionBtn);
    }
    eng::InputScript& Input() { return eng::input()->script(); }

    TempDir dir{"start-flow-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    GameRun run;
    std::shared_ptr<orignalStartUI> menu;
};

TEST_F(StartMenuFlow, TheReportLineRunsAcrossTheScreen) {
    ASSERT_TRUE(menu->ReortText);
    auto* rt = menu->ReortText->get<eng::RectTransform>();
    ASSERT_TRUE(rt);
    auto left = [&] {
        eng::Vec2 c[4];
        rt->screenCorners(c);
        return std::min(c[0].x, c[2].x);
    };
    const float before = left();
    run.Frames(120);  // two seconds of an eight-second run
    const float after = left();
    EXPECT_LT(after, before - 20) << "the drawn line did not move";
    run.Frames(2);
    EXPECT_LT(left(), after) << "the line stopped";
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST_F(StartMenuFlow, DragWheelAndMyAreaScrollTheRankingWithEachRowItsOwnArea) {
    ASSERT_EQ(RowsAgainstTheRanking(*menu), "");
    const eng::Vec2 mid = Centre(menu->listScroll->object());
    const float top = ContentY(*menu);
    // A drag upwards by 400 pixels, as a finger would.
    std::vector<eng::Vec2> path;
    for (int i = 0; i <= 10; ++i) path.push_back({mid.x, mid.y - 200 + 40.f * float(i)});
    Input().drag(path, 2);
    for (int i = 0; i < 30; ++i) {
        run.Frames(1);
        ASSERT_EQ(RowsAgainstTheRanking(*menu), "") << "frame " << i << " of the drag";
    }
    const float dragged = ContentY(*menu);
    EXPECT_GT(dragged, top + 200) << "the drag did not scroll the list";
    run.Frames(60);
    EXPECT_EQ(RowsAgainstTheRanking(*menu), "");

    // The wheel scrolls it further down.
    Input().hover(mid).wheel(-3);
    run.Frames(30);
    const float wheeled = ContentY(*menu);
    EXPECT_GT(wheeled, dragged + 1) << "the wheel did not scroll the list";
    EXPECT_EQ(RowsAgainstTheRanking(*menu), "");

    // Scrolled down, the button brings the list back to the top.
    run.Frames(2);
    EXPECT_EQ(menu->positionBtnState, orignalStartUI::PositionBtnState::backToTop);
    TapAt(Centre(menu->PosistionBtn->object()));
    run.Frames(60);
    EXPECT_NEAR(ContentY(*menu), 0, 1);
    EXPECT_EQ(menu->positionBtnState, orignalStartUI::PositionBtnState::locatePos);
    EXPECT_EQ(RowsAgainstTheRanking(*menu), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// The phone of this run is in New Zealand: its area ranks low, far below the first screen. The
// ranking replays the day up to the phone's clock, so the clock stands at noon.
TEST(StartMenuMyArea, TheButtonBringsThePlayersRowOnScreen) {
    TempDir dir("start-flow-my-area");
    GameRun run(dir.path, false, 5);
    constexpr std::int64_t kNoon = 1781524800000;  // 2026-06-15 12:00 UTC
    plat::Device::of(*run.player)
        ->patchProfile(
            {{"onlineCountry", "nz"},
             {"values",
              {{"getServerTimeByServerTimeZoneStatic", kNoon}, {"getServerTimeStatic", kNoon}}}});
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.Frames(30);
    auto menu = run.StartMenu();
    int rank = 0;
    ASSERT_TRUE(RankControl::I().GetPlayerAreaRank(rank));
    ASSERT_GT(rank, 12) << "the area should lie below the first screen";
    TapAt(ScreenOf(menu->PosistionBtn->object()));
    run.Frames(60);
    EXPECT_GT(ContentY(*menu), 300) << "the list did not move to the player's area";
    bool shown = false;
    std::vector<gf::DynamicBaseItem*> views;
    menu->listProvider.GetVisibleItems(views);
    for (auto* v : views) shown = shown || static_cast<DyProvinceItem*>(v)->lastRank == rank;
    EXPECT_TRUE(shown) << "the player's row (rank " << rank << ") is not on screen";
    EXPECT_EQ(RowsAgainstTheRanking(*menu), "");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// Home from a level through the settings window: the game runs again, so the ranking's
// ten-second refresh reaches the menu and the position button's scroll moves the list.
TEST(SettingsHome, TheStartMenuRunsAgainAfterLeavingALevel) {
    TempDir dir("start-flow-home");
    GameRun run(dir.path, false, 5);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    TapAt(ScreenOf(PlayWindow()->setBtn->object()));
    ASSERT_TRUE(run.WaitForWindow<MainMenu::settingUI>(120));
    EXPECT_TRUE(gf::GameFrameEntry::IsPauseGame()) << "the settings window pauses the level";
    TapAt(ScreenOf(ui->GetUI<MainMenu::settingUI>()->backToMain->object()));
    ASSERT_GT(run.RunUntil(
                  [&] {
                      auto m = run.StartMenu();
                      return m && m->isInstance && !PlayWindow();
                  },
                  200),
              0);
    run.Frames(3);
    EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
    EXPECT_EQ(run.player->time().timeScale, 1.f);

    int refreshed = 0;
    gf::MsgDispatcher::EventHandler count = [&](const gf::Args&) { ++refreshed; };
    gf::MsgDispatcher::AddEventListener("UpdateRankInfo", count);
    run.Frames(60 * 11);
    gf::MsgDispatcher::RemoveEventListener("UpdateRankInfo", count);
    EXPECT_GE(refreshed, 1) << "the ranking never refreshed";

    // Scrolled down by a drag, the button's animated scroll brings the list back.
    auto menu = run.StartMenu();
    auto* content = menu->dynamicList->object().get<eng::RectTransform>();
    const eng::Vec2 mid = ScreenOf(menu->listScroll->object());
    std::vector<eng::Vec2> path;
    for (int i = 0; i <= 10; ++i) path.push_back({mid.x, mid.y - 200 + 40.f * float(i)});
    eng::input()->script().drag(path, 2);
    run.Frames(90);
    ASSERT_GT(content->anchoredPosition().y, 100) << "the drag did not scroll the list";
    TapAt(ScreenOf(menu->PosistionBtn->object()));
    run.Frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1) << "the button's scroll stood still";
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

// The back key asks the phone, which shows its exit dialog over the game: cancel plays on,
// confirm quits.
TEST_F(StartMenuFlow, TheBackKeyQuitsOnlyOnThePhonesConfirmation) {
    auto& dialog = plat::ExitDialog::of(*run.player);
    auto& overlay = plat::AdOverlay::install(*run.player);
    const float height = float(run.player->options().height);
    auto tap = [&](const eng::Rect& r) {
        TapAt({r.x + r.width / 2, height - (r.y + r.height / 2)});
        run.Frames(3);
    };
    Input().key(eng::key::Escape);
    run.Frames(10);
    ASSERT_TRUE(dialog.isOpen());
    EXPECT_FALSE(run.player->app().quitRequested());
    tap(overlay.exitDialogLayout().cancel);
    EXPECT_FALSE(dialog.isOpen());
    run.Frames(30);
    EXPECT_FALSE(run.player->app().quitRequested());
    ASSERT_TRUE(run.StartMenu() && run.StartMenu()->isInstance) << "the game goes on";

    Input().key(eng::key::Escape);
    run.Frames(10);
    ASSERT_TRUE(dialog.isOpen());
    tap(overlay.exitDialogLayout().confirm);
    EXPECT_TRUE(run.player->app().quitRequested());
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
