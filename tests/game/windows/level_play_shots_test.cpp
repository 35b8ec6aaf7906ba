// The level-play window mid-level as a player sees it on phone and tablet shapes, with and
// without a notch at the top, into the build folder's screenshots; the live layout matches the
// table of the window's rules.
#include <gtest/gtest.h>

#include "framework/ui/screen/adaptive_bangs.h"
#include "game/play/board/cards_mesh_group.h"
#include "game/windows/main_level_play_ui_layout.h"
#include "tests/game/windows/level_play_fixture.h"

namespace game::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
    bool notch;
};

const Shape kShapes[] = {
    {"9x16", 540, 960, false},    {"9x16_notch", 540, 960, true},
    {"9x19.5", 540, 1170, false}, {"9x19.5_notch", 540, 1170, true},
    {"3x4", 720, 960, false},     {"3x4_notch", 720, 960, true},
};

TEST(LevelPlayShots, MidLevelOnPhoneAndTabletShapesWithAndWithoutANotch) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        TempDir dir(std::string("shots-") + shape.name);
        GameRun run(dir.path, true, 21, shape.width, shape.height);
        ScriptedPlayer player(run);
        ASSERT_GT(run.RunToStartMenu(), 0);
        eng::RectTransform* root = LevelControl::I().UIRoot();
        ASSERT_NE(root, nullptr);
        // The shipped root's notch adaptor pulls it in at the top on screens beyond 2:1; the
        // shapes without a notch show the root as a phone without one would have it.
        auto* notch = root->object().get<gf::AdaptiveBangs>();
        ASSERT_NE(notch, nullptr);
        ASSERT_TRUE(notch->IsNeedAdaptiveBangs);
        EXPECT_FLOAT_EQ(root->offsetMax().y,
                        -gf::AdaptiveBangs::MarginFor(shape.width, shape.height, true));
        if (!shape.notch) {
            notch->IsNeedAdaptiveBangs = false;
            root->setOffsetMax({root->offsetMax().x, 0});
            run.Frames(2);
        }
        ASSERT_TRUE(OpenLevelWindow(run, player)) << player.Why();
        auto w = PlayWindow();
        // The layout the window applied is the table's for this root.
        LevelPlayLayout want = SolveLevelPlayLayout(w->LayoutInput());
        auto* up = w->UpContent->get<eng::RectTransform>();
        auto* down = w->DownContent->get<eng::RectTransform>();
        EXPECT_NEAR(up->anchoredPosition().y, want.upY, 1e-3);
        EXPECT_NEAR(down->anchoredPosition().y, want.downY, 1e-3);
        const auto& places = w->cardsContent->cardsMeshItem;
        for (std::size_t j = 0; j < places.size(); ++j) {
            eng::Vec2 at = places[j]->get<eng::RectTransform>()->anchoredPosition();
            EXPECT_NEAR(at.x, want.places[j].x, 1e-3);
            EXPECT_NEAR(at.y, want.places[j].y, 1e-3);
        }
        bool tall = float(shape.height) / float(shape.width) > kWideRatio;
        EXPECT_EQ(want.tall, tall);
        if (tall && shape.notch) {
            EXPECT_TRUE(w->LayoutInput().oneEndedNotch);
        }
        // Mid-level: one move made, a run lifted.
        ASSERT_NE(player.Act(), ScriptedPlayer::Action::None);
        ASSERT_TRUE(player.Settle()) << player.Why();
        GameControl& board = *GameControl::I();
        for (int s = 0; s < 6; ++s)
            if (!board.boxes[std::size_t(s)]->cards.empty()) {
                board.ClickBox(s);
                break;
            }
        run.Frames(20);
        run.Shot(std::string("level_window_") + shape.name + ".png");
        if (std::string(shape.name) == "9x16") {
            // The clear countdown and the guide finger over the cup.
            w->SetClearFW(true, 9);
            w->SetGuidLig(true, GuidePos::Garbage);
            run.Frames(10);
            run.Shot("level_window_countdown_finger.png");
        }
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

}  // namespace
}  // namespace game::test
