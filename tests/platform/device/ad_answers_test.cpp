/*
 * Drives the simulated phone's advertising through the same static bridge calls the game makes and
 * checks what comes back. A call puts a show on the ad screen or changes a widget; the answers
 * reach a component on the device's answer object, which keeps them in order of arrival. Answers
 * arrive while frames run, so the tests step the player by a fixed frame time before they look.
 * Profile patches change the outcomes while the device is running, and they stay in force for the
 * rest of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "platform/device/feed_widgets.h"

namespace fs = std::filesystem;
using eng::bridge::CallStatic;

namespace {

const std::string kTemplate = "com.quorvel.ad.AdsManagerTemplate";
const std::string kAds = "com.quorvel.ad.AdsManager";
const std::string kBase = "com.quorvel.common.BaseActivityHelper";

// Stands in for the SDK root: the advertising answers as "method json".
struct AnswerRoot : eng::Component {
    ENG_COMPONENT(AnswerRoot)
public:
    // Answers in order of arrival. An answer without json is kept as the bare method name, as with
    // "showInterstitialClose".
    std::vector<std::string> got;
    void awake() override {
        for (const char* m : {"afterVideo", "setVideoButtonStatus", "showInterstitialResult",
                              "showInterstitialClose"})
            onMessage(m, [this, m](const std::string& json) {
                got.push_back(std::string(m) + (json.empty() ? "" : " " + json));
            });
    }
};

class AdAnswersTest : public ::testing::Test {
protected:
    // The answer object is created before the device is installed, so the answer sent at start has
    // a receiver. That answer is then cleared, and each test begins with an empty list.
    AdAnswersTest() {
        eng::log::setConsole(false);
        root_ = &eng::Object::create(plat::Device::kAnswerObject)->add<AnswerRoot>();
        device_ = &plat::Device::install(player_);
        runSeconds(0.2);  // the readiness answer at start
        root_->got.clear();
    }
    ~AdAnswersTest() override {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void runSeconds(double s) {
        // Frames of 0.05 s, rounded to the nearest count: 2.9 s gives 58 and 0.1 s gives 2.
        // Without the 0.5 a product just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(s * 20 + 0.5); i < n; ++i) {
            player_.setNextFrameTime(0.05);
            player_.frame();
        }
    }
    plat::AdScreen& screen() { return plat::AdScreen::of(player_); }

    fs::path dir_ = fs::temp_directory_path() / ("ad_answers_test_" + std::to_string(::getpid()));
    // Uses dir_, so it has to stay declared after it.
    eng::Player player_{{.headless = true, .persistentDir = dir_, .logToFile = false}};
    AnswerRoot* root_ = nullptr;
    plat::Device* device_ = nullptr;
};

TEST_F(AdAnswersTest, VideoGoesFullScreenForItsDurationThenAnswers) {
    CallStatic<void>(kTemplate, "showVideoStatic", 1);
    ASSERT_NE(screen().current(), nullptr);
    EXPECT_EQ(screen().current()->kind, plat::AdKind::RewardedVideo);
    EXPECT_EQ(screen().current()->what, "1");
    EXPECT_DOUBLE_EQ(screen().remaining(), 3.0);
    // 58 frames leave the video just short of its 3 seconds; the 2 frames after that complete 60
    // and must bring both the end of the show and the answer.
    runSeconds(2.9);
    EXPECT_NE(screen().current(), nullptr);
    EXPECT_TRUE(root_->got.empty());
    runSeconds(0.1);
    EXPECT_EQ(screen().current(), nullptr);
    EXPECT_EQ(root_->got, std::vector<std::string>{R"(afterVideo {"result":"0","videoFlag":"1"})"});
}

TEST_F(AdAnswersTest, VideoOutcomesAsTheProfileSays) {
    struct Case {
        // Patches add up on the one device over the cases, which is why the second sets
        // videoResult back to "0" and the third turns answerVideo on again.
        nlohmann::json patch;
        bool shown;
        const char* answer;  // nullptr: none
    } cases[] = {
        {{{"ads", {{"videoResult", "2"}}}}, true, R"(afterVideo {"result":"2","videoFlag":"0"})"},
        {{{"ads", {{"videoResult", "0"}, {"answerVideo", false}}}}, true, nullptr},
        {{{"ads", {{"answerVideo", true}}}, {"values", {{"isVideoReadyStatic", false}}}},
         false,
         R"(afterVideo {"result":"1","videoFlag":"0"})"},
    };
    for (const auto& c : cases) {
        device_->patchProfile(c.patch);
        root_->got.clear();
        // The history keeps growing over the cases, so only its increase is compared. The video
        // that is not ready adds no show but is still answered, with result "1".
        const std::size_t before = screen().history().size();
        CallStatic<void>(kTemplate, "showVideoStatic", 0);
        runSeconds(3.2);
        EXPECT_EQ(screen().history().size() - before, c.shown ? 1u : 0u) << c.patch.dump();
        EXPECT_EQ(root_->got,
                  c.answer ? std::vector<std::string>{c.answer} : std::vector<std::string>{})
            << c.patch.dump();
    }
}

TEST_F(AdAnswersTest, VideoRequestAnswersWithTheButtonStatus) {
    // Both requests go out before a frame runs, with the patch between them. The answers "2" and
    // then "1" show that the status is fixed at the time of the request, not on delivery.
    CallStatic<void>(kTemplate, "requestVideoStatic", 0);
    device_->patchProfile({{"values", {{"isVideoReadyStatic", false}}}});
    CallStatic<void>(kTemplate, "requestVideoStatic", 0);
    runSeconds(0.2);
    EXPECT_EQ(root_->got, (std::vector<std::string>{R"(setVideoButtonStatus {"status":"2"})",
                                                    R"(setVideoButtonStatus {"status":"1"})"}));
}

TEST_F(AdAnswersTest, InterstitialsShowThenReportOpenAndClose) {
    // The return value tells at once whether the ad shows; opening and closing are reported later
    // as two separate answers. The screen's text is built from the second and third arguments.
    EXPECT_TRUE(CallStatic<bool>(kAds, "showInterstitialResult", "g", "TimedInsertAD", "1"));
    ASSERT_NE(screen().current(), nullptr);
    EXPECT_EQ(screen().current()->kind, plat::AdKind::Interstitial);
    EXPECT_EQ(screen().current()->what, "TimedInsertAD mtype 1");
    runSeconds(3.0);
    EXPECT_EQ(root_->got, (std::vector<std::string>{R"(showInterstitialResult {"result":"1"})",
                                                    "showInterstitialClose"}));
    root_->got.clear();
    // The template class's call takes only one argument and leads to the same pair of answers.
    CallStatic<void>(kTemplate, "showInterstitialStatic", "g");
    EXPECT_NE(screen().current(), nullptr);
    runSeconds(3.0);
    EXPECT_EQ(root_->got.size(), 2u);

    // With interstitials switched off the call returns false and no answer follows, so a caller
    // has only the return value to go by.
    device_->patchProfile({{"ads", {{"interstitialShows", false}}}});
    root_->got.clear();
    EXPECT_FALSE(CallStatic<bool>(kAds, "showInterstitialResult", "g", "n", "0"));
    EXPECT_EQ(screen().current(), nullptr);
    runSeconds(3.0);
    EXPECT_TRUE(root_->got.empty());
}

// The first video is cut off after 1 of its 3 seconds, yet its answer arrives one frame after the
// second show, with its own flag "1" and result "0".
TEST_F(AdAnswersTest, ANewShowReplacesTheOneOnScreenAndItsAnswerStillComes) {
    CallStatic<void>(kTemplate, "showVideoStatic", 1);
    runSeconds(1.0);
    CallStatic<void>(kTemplate, "showVideoStatic", 2);
    runSeconds(0.05);
    EXPECT_EQ(screen().current()->what, "2");
    EXPECT_EQ(root_->got, std::vector<std::string>{R"(afterVideo {"result":"0","videoFlag":"1"})"});
}

TEST_F(AdAnswersTest, ClosingTheShowAnswersAtOnce) {
    CallStatic<void>(kTemplate, "showVideoStatic", 2);
    runSeconds(1.0);
    // Closing takes the show off the screen inside the call, while the answer needs the next
    // frame.
    screen().close();
    EXPECT_EQ(screen().current(), nullptr);
    runSeconds(0.05);
    EXPECT_EQ(root_->got, std::vector<std::string>{R"(afterVideo {"result":"0","videoFlag":"2"})"});
    screen().close();  // nothing on screen: nothing happens
    // Runs past the time at which the closed video would have ended, to prove that it is not
    // answered a second time.
    runSeconds(3.0);
    EXPECT_EQ(root_->got.size(), 1u);
}

TEST_F(AdAnswersTest, FeedWidgetsGetIds) {
    // One vector fills all the rectangle and colour arguments, since only the ids matter here;
    // they count up from 1.
    const std::vector<int> rect{0, 0, 10, 10};
    auto show = [&] {
        return CallStatic<int>("com.quorvel.game.feed.Cocos2dxAdsViewHelper", "showAdsStatic", 2,
                               99, rect, rect, rect, rect, rect, rect);
    };
    EXPECT_EQ(show(), 1);
    EXPECT_EQ(show(), 2);
}

TEST_F(AdAnswersTest, FeedWidgetsKeepTheirRectanglesAndColoursUntilRemoved) {
    const char* kFeed = "com.quorvel.game.feed.Cocos2dxAdsViewHelper";
    // Every rectangle and colour has different numbers, so a mix-up in the argument order would
    // show. The first rectangle is the root, the third the footer, and the second colour is the
    // action background.
    const int id = CallStatic<int>(
        kFeed, "showAdsStatic", 3, 99, std::vector<int>{100, 200, 300, 400},
        std::vector<int>{10, 10, 280, 200}, std::vector<int>{0, 300, 300, 100},
        std::vector<int>{1, 2, 3}, std::vector<int>{4, 5, 6}, std::vector<int>{7, 8, 9});
    auto& widgets = plat::FeedWidgets::of(player_);
    const plat::FeedWidget* w = widgets.find(id);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->scene, 3);
    EXPECT_EQ(w->root, (std::array<int, 4>{100, 200, 300, 400}));
    EXPECT_EQ(w->footer, (std::array<int, 4>{0, 300, 300, 100}));
    EXPECT_EQ(w->actionBackgroundColor, (std::array<int, 3>{4, 5, 6}));
    CallStatic<void>(kFeed, "setAdsVisibleStatic", id, false);
    // Hiding keeps the widget in the list; only removal makes find return null. The widget is
    // looked up afresh after each call.
    EXPECT_FALSE(widgets.find(id)->visible);
    CallStatic<void>(kFeed, "removeAdsWidgetStatic", id);
    EXPECT_EQ(widgets.find(id), nullptr);
    CallStatic<void>(kFeed, "removeAdsWidgetStatic", id);  // gone already: nothing
    EXPECT_TRUE(widgets.all().empty());
}

TEST_F(AdAnswersTest, ReportCallsAreRecordedLoggedAndWritten) {
    std::vector<std::string> lines;
    auto id = eng::log::listen([&](const eng::LogEntry& e) { lines.push_back(e.message); });
    CallStatic<void>(kBase, "onEvent", "starttimes", "milktea");
    CallStatic<void>(kBase, "onNewEvent", "start", R"({"game_name":"milktea"})");
    CallStatic<void>(kTemplate, "trackVideoStatic", 2);
    CallStatic<bool>(kTemplate, "isVideoReadyStatic");  // not a report
    // The listener writes to a local vector, so it is taken off before the test ends.
    eng::log::unlisten(id);
    const auto& r = device_->reports();
    // Four calls were made, but the readiness query does not count as a report.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].method, "onEvent");
    EXPECT_EQ(r[1].args, (std::vector<std::string>{"start", R"({"game_name":"milktea"})"}));
    EXPECT_EQ(r[2].javaClass, kTemplate);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        R"(Simulated device report: onNewEvent start | {"game_name":"milktea"})"),
              lines.end());
    // The file is read while the device is still installed, so the reports must already be on
    // disk. It holds one JSON object per line, the oldest first.
    std::ifstream file(player_.app().persistentDataPath() / "device-reports.jsonl");
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first, R"({"args":["starttimes","milktea"],"event":"onEvent"})");
}

}  // namespace
