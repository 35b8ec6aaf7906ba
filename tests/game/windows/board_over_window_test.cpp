// What the board shows near the level window's top draws over that window: the refusal tip that
// sits on the order panel, a lifted run's count and the cards flying to the cup or the trash,
// whether a served run, the magnet or the clearing popup sent them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/camera.h"
#include "game/play/board/board_rules.h"
#include "game/play/board/card.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/clear_remind_ui.h"
#include "game/windows/prop_remind_ui.h"
#include "platform/device/ad_screen.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

// Overlay canvases draw after every camera below this depth.
constexpr float kOverlay = 1e9f;

// The deepest camera that draws objects of the layer (none: -1).
float DrawnAtDepth(const eng::Object& o) {
    float depth = -1;
    for (eng::Camera* cam : eng::Camera::all())
        if (cam->object().activeInHierarchy() && cam->enabled() && cam->sees(o.layer()))
            depth = std::max(depth, cam->depth);
    return depth;
}

TEST(BoardOverWindow, TipCountAndFlyingCardsDrawOverTheLevelWindow) {
    TempDir dir("board-over-window");
    GameRun run(dir.path, true, 21, 720, 1280);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    GameControl& board = *GameControl::I();
    // The refusal tip sits on the order panel: a camera after the window draws it.
    LevelControl::I().ShowTip(LevelControl::I().langConfigHelper.Tip_NoMargent(), true,
                              UIType::NormalTip);
    run.Frames(3);
    run.Shot("board_tip_over_window.png");
    EXPECT_GT(DrawnAtDepth(board.texTip->object()), kOverlay);
    // A run lifted and served: its count, then its cards in flight, draw after the window.
    bool served = false;
    for (int i = 0; i < 300 && !served; ++i) {
        ASSERT_TRUE(player.Settle()) << player.Why();
        ScriptedPlayer::Action a = player.Act();
        ASSERT_NE(a, ScriptedPlayer::Action::None);
        if (a == ScriptedPlayer::Action::Cup || a == ScriptedPlayer::Action::Trash) {
            run.Frames(2);
            ASSERT_GE(board.curSelectBoxIndex, 0);
            Box* lifted = board.boxes[std::size_t(board.curSelectBoxIndex)].get();
            ASSERT_NE(lifted, nullptr);
            Card* top = lifted->cards.back().get();
            ASSERT_NE(top, nullptr);
            eng::Object* num = top->texNum ? &top->texNum->object() : nullptr;
            ASSERT_NE(num, nullptr);
            EXPECT_TRUE(num->activeInHierarchy()) << "a lifted run shows its count";
            EXPECT_GT(DrawnAtDepth(*num), kOverlay);
            auto& flights =
                a == ScriptedPlayer::Action::Cup ? board.flyToCupCards : board.flyToTrashCards;
            // The second tap, to the cup or the trash, once the run has risen.
            for (int f = 0; f < 120 && flights.empty(); ++f) player.Frame();
            run.Frames(3);
            ASSERT_FALSE(flights.empty());
            for (auto& ref : flights)
                if (Card* c = ref.get()) {
                    EXPECT_GT(DrawnAtDepth(c->object()), kOverlay);
                }
            served = true;
        } else {
            player.Frame();
        }
    }
    EXPECT_TRUE(served);
    ASSERT_TRUE(player.Settle()) << player.Why();
    // Landed cards go back to the board's own layer for their next deal.
    for (auto& ref : board.boxes)
        if (Box* b = ref.get())
            for (auto& c : b->cards)
                if (c.get()) {
                    EXPECT_LT(DrawnAtDepth(c->object()), kOverlay);
                }
    run.Shot("board_over_window.png");
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

// Kinds the current order does not use, and one it does.
std::vector<int> UselessKinds() {
    LevelControl& level = LevelControl::I();
    std::vector<int> out;
    for (const auto& [id, row] : gf::ConfigMgr::Instance().dicFormulation)
        if (BoardRules::IsUseless(id, level.CurOrderFormulationIDList,
                                  level.CurOrderComFormulationIDList()))
            out.push_back(id);
    return out;
}

// Opens the popup as the board would and waits until it is bound and has opened.
template <class W>
std::shared_ptr<W> OpenPopup(GameRun& run, const char* name, gf::Args args) {
    OpenWindow(name, std::move(args));
    std::shared_ptr<W> popup;
    run.RunUntil(
        [&] {
            popup = gf::GameFrameEntry::GetModule<gf::UIModule>().GetUI<W>();
            return popup && popup->isInstance;
        },
        120);
    run.Frames(40);  // its opening
    return popup;
}

// The tools' flights to the cup: the magnet's pulled kinds, from the level window's button and
// from the stuck-tools popup, and the clearing popup's useless kinds, each started by a tap
// after the phone has played its video: each flight draws after the window.
TEST(BoardOverWindow, TheToolsFlightsToTheCupDrawOverTheLevelWindow) {
    TempDir dir("board-over-window-tools");
    GameRun run(dir.path, true, 21, 720, 1280);
    ScriptedPlayer player(run);
    ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
    GameControl& board = *GameControl::I();
    auto ui = PlayWindow();
    ASSERT_TRUE(ui);
    std::vector<int> open;
    for (auto& ref : board.boxes)
        if (Box* b = ref.get(); b && b->boxInfo().IsUnlock()) open.push_back(b->index);
    ASSERT_GE(open.size(), 3u);
    int needed = LevelControl::I().CurOrderFormulationIDList.at(0);
    std::vector<int> useless = UselessKinds();
    ASSERT_GE(useless.size(), 3u);
    auto repeat = [](int n, int k) { return std::vector<int>(std::size_t(n), k); };
    auto& screen = plat::AdScreen::of(*run.player);
    auto watchVideo = [&] {
        run.RunUntil([&] { return screen.current() != nullptr; }, 30);
        EXPECT_NE(screen.current(), nullptr) << "the video shows on the phone";
        run.RunUntil([&] { return screen.current() == nullptr; }, 600);
    };
    const std::vector<std::vector<int>> magnetBoard = {repeat(6, needed), repeat(6, useless[0]),
                                                       repeat(4, needed)};
    struct Row {
        const char* name;
        std::vector<std::vector<int>> lists;
        std::function<void()> use;
    };
    const Row rows[] = {
        {"magnet", magnetBoard,
         [&] {
             TapAt(ScreenOf(ui->imgMagentMask->object()));
             watchVideo();
         }},
        {"magnet_from_the_tools_popup", magnetBoard,
         [&] {
             auto popup = OpenPopup<MainMenu::propRemindUI>(run, "propRemindUI", gf::Args());
             ASSERT_TRUE(popup);
             TapAt(ScreenOf(popup->imgMagentMask->object()));
             watchVideo();
         }},
        {"clearing",
         {{needed, useless[0], useless[1], useless[0], useless[1], useless[0], useless[1]},
          repeat(3, useless[1]),
          {useless[2], needed}},
         [&] {
             auto popup =
                 OpenPopup<MainMenu::clearRemindUI>(run, "clearRemindUI", gf::Args::Of(true));
             ASSERT_TRUE(popup);
             TapAt(ScreenOf(popup->VideoButton()->object()));
             watchVideo();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(FillOpenBoxes(run, open, row.lists));
        ASSERT_TRUE(player.Settle()) << player.Why();
        sdk::UIVideoBtn::ResetPlayCoolDown();
        row.use();
        int overWindow = 0;
        for (int f = 0; f < 600 && !(board.IsSettled() && f > 0); ++f) {
            player.Frame();
            // A popup up hides the board and all that flies over the window.
            if (board.openTopUINum > 0) continue;
            for (auto& ref : board.flyToCupCards) {
                Card* c = ref.get();
                if (!c || c->isRecycle || !c->isMoving()) continue;
                if (overWindow++ == 0)
                    run.Shot(std::string("board_over_window_") + row.name + ".png");
                EXPECT_GT(DrawnAtDepth(c->object()), kOverlay) << "frame " << f;
            }
        }
        EXPECT_GT(overWindow, 0) << "no card flew to the cup";
        ASSERT_TRUE(player.SettleBoard()) << player.Why();
        EXPECT_EQ(CardsAgainstSavedLists(), "");
    }
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test
