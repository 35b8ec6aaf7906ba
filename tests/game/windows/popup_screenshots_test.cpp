// Pictures of each level popup over the board, and of the video the phone shows from one, for a
// person to look at (build/default/screenshots/game/popup_*.png).
#include "game/windows/clear_remind_ui.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/food_remind_ui.h"
#include "game/windows/level_tips_ui.h"
#include "platform/device/ad_screen.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

class PopupShots : public PopupTest {
protected:
    PopupShots() : PopupTest(true) {}
    template <class W>
    void ShotOf(const std::string& name, gf::Args args = gf::Args()) {
        DeleteCarControl::I().ClearCoolDown();
        auto w = Open<W>(std::move(args));
        ASSERT_NE(w, nullptr) << name;
        run.Frames(200);  // past the decline button's fade of a game-opened clear popup
        run.Shot("popup_" + name + ".png");
        w->CloseSelf();
        RunClose();
    }
};

TEST_F(PopupShots, EachPopup) {
    board->PutCards(true);
    ASSERT_TRUE(player.Settle()) << player.Why();
    ShotOf<clearRemindUI>("clear");
    ShotOf<FailRemindUI>("fail");
    LevelControl::I().SetWaitCardNum(0);
    ShotOf<foodRemindUI>("food");
    ShotOf<LevelTipsUI>("level_tips");
    // The clear popup at once after it opened: the decline button still hidden.
    auto clear = Open<clearRemindUI>();
    ASSERT_NE(clear, nullptr);
    run.Shot("popup_clear_decline_hidden.png");
    // Its video, full screen on the phone.
    Tap(clear->VideoButton());
    run.RunUntil([&] { return plat::AdScreen::of(*run.player).current() != nullptr; }, 30);
    run.Frames(30);
    run.Shot("popup_clear_video.png");
}

}  // namespace
}  // namespace game::test
