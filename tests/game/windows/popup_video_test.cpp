// The three video popups: a failed video changes nothing, a watched one grants the reward and
// closes the popup, a test package grants at once with the badge hidden. The video itself runs
// on the simulated phone, full screen, as a player sees it.
#include <functional>

#include "game/play/ads/ad_control.h"
#include "game/play/board/box_control.h"
#include "game/windows/clear_remind_ui.h"
#include "game/windows/fail_remind_ui.h"
#include "game/windows/food_remind_ui.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "sdk/services/ads/ads_manager.h"
#include "tests/game/windows/popup_fixture.h"

namespace game::test {
namespace {

using namespace MainMenu;

enum class Outcome { VideoFails, VideoWatched, TestPackage };

class PopupVideo : public PopupTest {
protected:
    // Kinds the current order does not use, in table order.
    std::vector<int> UselessKinds() const {
        std::vector<int> out;
        const auto& needed = LevelControl::I().CurOrderFormulationIDList;
        for (const auto& [id, row] : gf::ConfigMgr::Instance().dicFormulation)
            if (std::find(needed.begin(), needed.end(), id) == needed.end()) out.push_back(id);
        return out;
    }
    std::vector<int> OpenBoxes() {
        std::vector<int> out;
        for (auto& ref : board->boxes)
            if (Box* b = ref.get(); b && b->boxInfo().IsUnlock()) out.push_back(b->index);
        return out;
    }
    int EmptyOpenBoxes() {
        int n = 0;
        for (int i : OpenBoxes()) n += box(i).CardIDs().empty() ? 1 : 0;
        return n;
    }
    // Taps the video button and runs the frames of the video on the phone and its answer.
    void WatchVideo(sdk::UIVideoBtn* button, bool& sawScreen) {
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->ButtonState(), sdk::BtnState::Active);
        Tap(button);
        auto& screen = plat::AdScreen::of(*run.player);
        run.RunUntil([&] { return screen.current() != nullptr; }, 30);
        sawScreen = screen.current() != nullptr;
        run.RunUntil([&] { return screen.current() == nullptr; }, 600);
        run.Frames(10);
    }

    struct Popup {
        const char* name;
        std::function<void()> arrange;         // the board before
        std::function<VideoRemindUI*()> open;  // the open popup
        std::function<bool()> isOpen;
        std::function<eng::Image*()> badge;
        std::function<void()> expectReward;  // the board after a reward
        const char* rewardLog;               // a report only the reward sends, or ""
    };
    std::vector<Popup> Popups() {
        return {
            {"clear",
             [this] {
                 EmptyBoard();
                 auto u = UselessKinds();
                 int needed = LevelControl::I().CurOrderFormulationIDList.at(0);
                 Fill(0, std::vector<int>(5, u[0]));
                 Fill(1, {u[1], needed});
                 Fill(2, {u[2], u[2], u[2]});
                 board->StartClearUITimer();
             },
             [this]() -> VideoRemindUI* { return Open<clearRemindUI>().get(); },
             [this] { return IsOpen<clearRemindUI>(); },
             [this] { return UI().GetUI<clearRemindUI>()->adImage; },
             [this] {
                 auto u = UselessKinds();
                 int needed = LevelControl::I().CurOrderFormulationIDList.at(0);
                 // The two useless kinds with the fewest cards went; the needed kind stays.
                 EXPECT_EQ(box(0).CardIDs(), std::vector<int>(5, u[0]));
                 EXPECT_EQ(box(1).CardIDs(), std::vector<int>{needed});
                 EXPECT_TRUE(box(2).CardIDs().empty());
                 EXPECT_FALSE(board->isTiming) << "the board's clear countdown stops";
             },
             ""},
            {"fail",
             [this] {
                 for (int i : OpenBoxes()) Fill(i, {UselessKinds()[0]});
             },
             [this]() -> VideoRemindUI* { return Open<FailRemindUI>().get(); },
             [this] { return IsOpen<FailRemindUI>(); },
             [this] { return UI().GetUI<FailRemindUI>()->adImage; },
             [this] { EXPECT_EQ(EmptyOpenBoxes(), 2); }, "上报复活："},
            {"food", [] { LevelControl::I().SetWaitCardNum(0); },
             [this]() -> VideoRemindUI* {
                 auto w = Open<foodRemindUI>();
                 if (w) {
                     EXPECT_EQ(w->foodTransportNum->text(), "0");
                 }
                 return w.get();
             },
             [this] { return IsOpen<foodRemindUI>(); },
             [this] { return UI().GetUI<foodRemindUI>()->adImage; },
             [] { EXPECT_EQ(LevelControl::I().WaitCardNum(), 5); }, ""},
        };
    }
};

TEST_F(PopupVideo, FailureSuccessAndTestPackageForEachPopup) {
    Settings().clearCardNum = 2;
    Settings().failRemind_canClearNum = 2;
    Settings().foodRemind_addFoodNum = 5;
    auto* device = plat::Device::of(*run.player);
    ASSERT_NE(device, nullptr);
    for (const Popup& p : Popups()) {
        for (Outcome outcome : {Outcome::VideoFails, Outcome::VideoWatched, Outcome::TestPackage}) {
            SCOPED_TRACE(std::string(p.name) + " outcome " + std::to_string(int(outcome)));
            DeleteCarControl::I().ClearCoolDown();
            AdControl::I().isTestPack = outcome == Outcome::TestPackage;
            device->patchProfile(
                {{"ads", {{"videoResult", outcome == Outcome::VideoFails ? "1" : "0"}}}});
            p.arrange();
            std::string before = BoardSnapshot();
            int rewardLogs = *p.rewardLog ? run.Count(p.rewardLog) : 0;
            // Each case is a fresh tap, not one within the cool-downs of the last video.
            sdk::UIVideoBtn::ResetPlayCoolDown();
            if (sdk::AdsManager* ads = sdk::AdsManager::Instance()) ads->ShowVideoInterval = 0;
            VideoRemindUI* popup = p.open();
            ASSERT_NE(popup, nullptr);
            EXPECT_FLOAT_EQ(p.badge()->color().a, outcome == Outcome::TestPackage ? 0.0f : 1.0f);
            if (outcome == Outcome::TestPackage) {
                Tap(popup->VideoButton());
                EXPECT_EQ(popup->VideoButton()->ButtonState(), sdk::BtnState::ActiveNotClick);
                EXPECT_EQ(plat::AdScreen::of(*run.player).current(), nullptr);
            } else {
                bool sawScreen = false;
                WatchVideo(popup->VideoButton(), sawScreen);
                EXPECT_TRUE(sawScreen) << "the video shows full screen";
            }
            RunClose();
            if (outcome == Outcome::VideoFails) {
                EXPECT_TRUE(p.isOpen());
                EXPECT_EQ(BoardSnapshot(), before);
                if (*p.rewardLog) {
                    EXPECT_EQ(run.Count(p.rewardLog), rewardLogs);
                }
                popup->CloseSelf();
                RunClose();
            } else {
                EXPECT_FALSE(p.isOpen());
                p.expectReward();
                if (*p.rewardLog) {
                    EXPECT_EQ(run.Count(p.rewardLog), rewardLogs + 1);
                }
                // The next timed interstitial waits after a rewarded action.
                EXPECT_EQ(LevelControl::I().curDelayStep, AdControl::I().TimedNoAdSteps());
            }
            EXPECT_FALSE(gf::GameFrameEntry::IsPauseGame());
            ASSERT_TRUE(player.SettleBoard()) << player.Why();
            EXPECT_EQ(CardsAgainstSavedLists(), "");
        }
    }
    AdControl::I().isTestPack = false;
}

TEST_F(PopupVideo, AResultForAPopupThatWentAwayIsDropped) {
    EmptyBoard();
    auto u = UselessKinds();
    Fill(0, {u[0], u[0]});
    std::string before = BoardSnapshot();
    sdk::UIVideoBtn::ResetPlayCoolDown();
    auto popup = Open<clearRemindUI>(gf::Args::Of(true));
    ASSERT_NE(popup, nullptr);
    Tap(popup->VideoButton());
    auto& screen = plat::AdScreen::of(*run.player);
    run.RunUntil([&] { return screen.current() != nullptr; }, 30);
    ASSERT_NE(screen.current(), nullptr);
    // The popup goes while the video plays; the video then ends watched.
    popup->CloseSelf();
    RunClose();
    run.RunUntil([&] { return screen.current() == nullptr; }, 600);
    run.Frames(10);
    EXPECT_EQ(BoardSnapshot(), before);
    EXPECT_FALSE(IsOpen<clearRemindUI>());
    // A late result handed to the disposed window itself grants nothing either.
    popup->OnVideoResult(true);
    EXPECT_EQ(BoardSnapshot(), before);
    for (const auto& e : run.entries)
        EXPECT_LT(int(e.level), int(eng::LogLevel::Error)) << e.message;
}

}  // namespace
}  // namespace game::test
