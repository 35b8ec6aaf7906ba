// A rewarded video from the request to the reward, headless on the simulated device, with the
// report layer's start-up and video events as the device receives them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gui/gui.h"
#include "engine/render/render.h"
#include "platform/device/ad_screen.h"
#include "platform/overlay/ad_overlay.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/ads/ads_fixture.h"

namespace {

class VideoRoadTest : public AdsTest {
protected:
    // The report calls the device recorded since `first`, as "method(arg|arg)".
    Lines recorded(std::size_t first) const {
        // The device keeps its reports from earlier steps, so a test notes the list's size before
        // it acts and passes that as `first` to see only what followed.
        Lines out;
        const auto& r = device->reports();
        for (std::size_t i = first; i < r.size(); ++i) {
            std::string line = r[i].method + "(";
            // The bar goes before each argument except the first, so arguments a and b give
            // "method(a|b)".
            for (std::size_t a = 0; a < r[i].args.size(); ++a)
                line += (a ? "|" : "") + r[i].args[a];
            out.push_back(line + ")");
        }
        return out;
    }
};

TEST_F(VideoRoadTest, StartUpEventsInWireForm) {
    const std::size_t first = device->reports().size();
    reports->StartMineGame();
    reports->StartGameModel(gf::MineGameModel::None);
    reports->StartGameModel("MainLevelModel");
    // StartMineGame sends the first three calls and each StartGameModel the next two. The whole
    // list is compared, so an extra, missing or reordered call fails. The enumerator None goes out
    // as the text "None", in the same shape as a mode given by name.
    EXPECT_EQ(
        recorded(first),
        (Lines{"onEventOnlyOnce(playpeople|milktea|1)",
               R"(onNewEventOnlyOnce(start_first|{"game_total":1,"game_name":"milktea"}))",
               R"(onNewEvent(start|{"game_name":"milktea"}))",
               "onEventOnlyOnce(playpeople_milktea|None|1)",
               R"(onNewEvent(mode_start|{"mode_name":"None","game_name":"milktea"}))",
               "onEventOnlyOnce(playpeople_milktea|MainLevelModel|1)",
               R"(onNewEvent(mode_start|{"mode_name":"MainLevelModel","game_name":"milktea"}))"}));
}

TEST_F(VideoRoadTest, RequestShowsTheVideoAndTheResultComesThroughCallbackEventAndReports) {
    reports->StartMineGame();
    reports->StartGameModel("MainLevelModel");
    // The video reports further down are given neither a level nor a mode, yet carry mode_level 3
    // and mode_name MainLevelModel. Those values come from this set-up, so it has to run before
    // the cases.
    auto level = reports->GetNewReportJsonData<sdk::records::game_start>(true, false);
    level->mode_level = 3;
    reports->NewReportGameStart(level, 3);
    auto& screen = plat::AdScreen::of(player);
    Lines shown;
    // The listener gets the show when one appears and null when the screen clears, recorded as
    // "on:1" and "off".
    screen.listen(
        [&](const plat::AdShow* show) { shown.push_back(show ? "on:" + show->what : "off"); });

    // The simulated device takes videoResult "0" as watched and "1" as failed; the remaining
    // fields are what each result must produce.
    struct Case {
        const char* videoResult;
        const char* outcome;
        const char* event;
        const char* report;
    } cases[] = {
        {"0", "revive:1:true", "GF_AdsPlayCallBack(true)",
         R"(onNewEvent(video_success|{"mode_level":3,"mode_name":"MainLevelModel","video_name":"revive","video_param1":"1","game_name":"milktea"}))"},
        {"1", "revive:1:false", "GF_AdsPlayCallBack(false)",
         R"(onNewEvent(video_fail|{"mode_level":3,"mode_name":"MainLevelModel","video_name":"revive","video_param1":"1","game_name":"milktea"}))"},
    };
    for (const auto& c : cases) {
        device->patchProfile({{"ads", {{"videoResult", c.videoResult}}}});
        runFor(4.0);  // past the lock of the previous case
        events.clear();
        outcomes.clear();
        shown.clear();
        // Taken after the wait and just before the request, so that recorded(first) holds only
        // this case's reports.
        const std::size_t first = device->reports().size();
        LogCapture log;

        // What a video button does on a tap while a video is ready.
        reports->NewReportVideoPlay("revive", "", "");
        // Flag2 reaches the callback as the text "1". That is the middle part of "revive:1:true",
        // and also the video_param1 of the result report, since the callback passes the flag on.
        ads->ShowVide(sdk::VideFlag::Flag2, [&](const std::string& flag, bool ok) {
            outcome("revive")(flag, ok);
            if (ok)
                reports->NewReportVideoSuccess("revive", flag, "");
            else
                reports->NewReportVideoFail("revive", flag, "");
        });
        runFor(0.25);
        ASSERT_NE(screen.current(), nullptr) << c.videoResult;
        EXPECT_EQ(screen.current()->kind, plat::AdKind::RewardedVideo);
        EXPECT_EQ(shown, Lines{"on:1"});
        EXPECT_TRUE(log.has("Simulated device: full-screen rewarded video [1] on screen for 3 s"));
        // This brings the time since the request to 3.15 s with the video still up, and the next
        // 0.1 s ends it. The 3 s therefore count from when the video appears, a little after the
        // request.
        runFor(2.9);
        EXPECT_NE(screen.current(), nullptr);  // still playing
        EXPECT_TRUE(outcomes.empty());
        runFor(0.1);
        EXPECT_EQ(screen.current(), nullptr);
        EXPECT_EQ(shown, (Lines{"on:1", "off"}));
        EXPECT_EQ(outcomes, Lines{c.outcome});
        // The show event comes once, ahead of the result event.
        EXPECT_EQ(events, (Lines{"GF_ShowAdsVideo", c.event}));
        EXPECT_EQ(
            recorded(first),
            (Lines{
                R"(onNewEvent(video_play|{"mode_level":3,"mode_name":"MainLevelModel","video_name":"revive","game_name":"milktea"}))",
                c.report}));
        EXPECT_TRUE(log.has("Simulated device report: onNewEvent video_play"));
    }
}

}  // namespace

namespace {

// The same road as a player sees it: the device's full-screen video over the game.
TEST_F(VideoRoadTest, ThePlayerSeesTheSimulatedVideoUntilItEnds) {
    // The sampled pixel sits 5 in from two edges, near a corner, so it turns dark only if the
    // overlay reaches the border of the screen. White, the clear colour, is the reading without a
    // video.
    constexpr int kW = 360, kH = 640;
    eng::Renderer& renderer = eng::startRenderer(
        player, {.headless = true, .width = kW, .height = kH, .clearColor = {1, 1, 1, 1}});
    eng::gui::startGui(player);
    plat::AdOverlay::install(player);
    runFor(0.1);
    EXPECT_EQ(renderer.pixel(5, kH - 5), (eng::Color{1, 1, 1, 1}));

    ads->ShowVide(sdk::VideFlag::Flag2, outcome("revive"));
    // About halfway through the 3 s video, well clear of its start and its end.
    runFor(1.5);
    EXPECT_LT(renderer.pixel(5, kH - 5).r, 0.1f);  // dark over the whole screen
    const auto file =
        std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "sdk_services" / "rewarded_video.png";
    // A fresh build folder may not have these directories yet, so they are made before the file is
    // written.
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    EXPECT_TRUE(renderer.saveScreenshot(file, &error)) << error;

    // Now 3.3 s after the request, past the end of the video. This test patches no videoResult,
    // and the outcome expected from the device as it stands is a success.
    runFor(1.8);
    EXPECT_EQ(outcomes, Lines{"revive:1:true"});
    EXPECT_EQ(renderer.pixel(5, kH - 5), (eng::Color{1, 1, 1, 1}));
}

}  // namespace
