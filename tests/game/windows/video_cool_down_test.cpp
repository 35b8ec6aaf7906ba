// A rewarded video starts a play cool-down shared by every button of its kind, on the clock of
// the running game. A new start in the same process begins a new clock, so it must not inherit
// the last run's cool-down: that would refuse every video for as long as the last run had
// played (found by the autoplay's seeds, whose levels with videos ran one after another).
#include "game/start/process_reset.h"
#include "game/windows/clear_remind_ui.h"
#include "platform/device/ad_screen.h"
#include "sdk/services/ads/model_video_btn.h"
#include "sdk/services/ads/ui_video_btn.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

class VideoCoolDown : public PopupTest {};

TEST_F(VideoCoolDown, ANewStartInTheProcessForgetsTheLastRunsCoolDown) {
    sdk::UIVideoBtn::ResetPlayCoolDown();
    auto popup = Open<clearRemindUI>(gf::Args::Of(true));
    ASSERT_NE(popup, nullptr);
    Tap(popup->VideoButton());
    auto& screen = plat::AdScreen::of(*run.player);
    run.RunUntil([&] { return screen.current() != nullptr; }, 30);
    ASSERT_NE(screen.current(), nullptr);
    run.RunUntil([&] { return screen.current() == nullptr; }, 600);
    RunClose();
    ASSERT_TRUE(sdk::UIVideoBtn::IsPlayCoolDown()) << "the watched video left its cool-down";
    ResetProcessForNextStart();
    EXPECT_FALSE(sdk::UIVideoBtn::IsPlayCoolDown());
    EXPECT_FALSE(sdk::ModelVideoBtn::IsPlayCoolDown());
}

}  // namespace
}  // namespace game::test
