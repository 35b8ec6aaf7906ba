/*
 * Checks the simulated phone as a whole: direct return values, delayed answers, the table of known
 * calls and the loading of profiles. A call either returns a value from the profile at once or
 * leads to answers that a recording component receives in later frames. The fixture creates that
 * component first, and each test then installs the device itself, since some need a profile file
 * in place beforehand. A log listener gathers warnings, which is how unknown calls and unreadable
 * profiles become visible.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bridge/bridge.h"
#include "engine/core/core.h"
#include "platform/device/calls.h"
#include "platform/device/device.h"

namespace fs = std::filesystem;
using eng::bridge::CallStatic;

namespace {

const std::string kCommon = "com.common.game.GameActHelper";
const std::string kAds = "com.quorvel.ad.AdsManagerTemplate";

// Stands in for the SDK root: records every answer with the frame it arrived in.
struct Root : eng::Component {
    ENG_COMPONENT(Root)
public:
    struct Got {
        std::string method, json;
        // Unscaled engine time of arrival, in seconds, comparable with the time a test notes when
        // it makes the call.
        double at;
        bool mainThread;
    };
    std::vector<Got> got;
    // Subscribes to each name separately; an answer under a name not in this list would not be
    // recorded.
    void awake() override {
        // Every answer the SDK root declares, spelled as it declares them.
        for (const char* m : {"onBackPressedCallback",
                              "onBackPressedCallbackIOS",
                              "showEngineGame",
                              "notifyScreenSizeChanged",
                              "applicationWillResignActive",
                              "showInterstitialResult",
                              "showInterstitialClose",
                              "afterVideo",
                              "setVideoButtonStatus",
                              "requestGameOverBigAdsCallback",
                              "OnlineIsoCountryCodeCallback",
                              "loginCallback",
                              "serverLoginResultCallBack",
                              "serverLoginStateExitCallBack",
                              "serverLoginUserOverCallBack",
                              "startNewOrderCallback",
                              "platSucceedCallback",
                              "payFailedCallback",
                              "getFailedOrdersByPlatCallback",
                              "getFixOrdersByPlatCallback",
                              "checkTestModeCallback",
                              "createQRcodeCallback",
                              "checkThirdSensitiveInfoCallback",
                              "showPhotoCameraAuthorizationCallback",
                              "redeemGetAllInfoCallback",
                              "redeemGetCodeCallback",
                              "redeemVerifyCodeCallback",
                              "redeemOffCodeCallback",
                              "downloadGoogleAssetSuccessCallBack",
                              "downloadGoogleAssetFailCallBack",
                              "downloadGoogleAssetScheduleCallBack",
                              "serverFileSelectorCallBack"})
            onMessage(m, [this, m](const std::string& json) {
                got.push_back({m, json, eng::time().unscaledTime, eng::player().isMainThread()});
            });
    }
    // Returns the first answer of that name, or null. The pointer refers into got, so it does not
    // survive a clear or a further answer. To look at a second answer of the same name, clear the
    // list first.
    const Got* find(std::string_view method) const {
        for (auto& g : got)
            if (g.method == method) return &g;
        return nullptr;
    }
};

class DeviceTest : public ::testing::Test {
protected:
    fs::path dir_ = fs::temp_directory_path() / ("device_test_" + std::to_string(::getpid()));
    eng::Player player_{{.headless = true, .persistentDir = dir_, .logToFile = false}};
    std::vector<std::string> warnings_;
    // Declared after warnings_, which its callback fills, so that the vector exists before the
    // first entry can arrive.
    std::uint64_t listener_ = eng::log::listen([this](const eng::LogEntry& e) {
        if (e.level >= eng::LogLevel::Warning) warnings_.push_back(e.message);
    });
    Root* root_ = nullptr;

    void SetUp() override {
        // Runs before the test body and so before the device is installed there; even the answers
        // sent at start find a receiver.
        root_ = &eng::Object::create(plat::Device::kAnswerObject)->add<Root>();
    }
    ~DeviceTest() override {
        // The listener goes first: the player is destroyed only after this body, and anything it
        // logged then would reach a vector that is already gone.
        eng::log::unlisten(listener_);
        fs::remove_all(dir_);
    }
    void runSeconds(double s) {
        // Counts time in steps of 1/60 s, one frame each, so 4 seconds are about 240 frames.
        for (double t = 0; t < s; t += 1.0 / 60) player_.frame();
    }
};

// The three Java classes used here share one set of answers: the method name decides, not the
// class.
TEST_F(DeviceTest, SynchronousCallsAnswerFromTheProfileOnEveryClass) {
    plat::Device::install(player_);
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getPackageName"), "com.example.game");
    EXPECT_EQ(CallStatic<std::string>("com.quorvel.game.GameActHelper", "getVersionName"), "1.0.0");
    EXPECT_EQ(CallStatic<std::string>("com.quorvel.common.BaseActivityHelper",
                                      "getOnlineConfigParams", "OnlineKey"),
              "0_30_1_3_6_30_20");
    // A config key the profile does not have gives an empty text, without a warning.
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getOnlineConfigParams", "nobody"), "");
    EXPECT_TRUE(CallStatic<bool>(kAds, "isVideoReadyStatic"));
    // The screen size comes from the player's options rather than from a fixed profile value.
    EXPECT_EQ(CallStatic<int>(kCommon, "getScreenWidth"), player_.options().width);
    EXPECT_EQ(CallStatic<float>(kCommon, "getEffectsVolume"), 1.f);
    EXPECT_EQ(CallStatic<int>(kCommon, "playEffect", "a.ogg", false, 1.f, 0.f, 1.f), 0);
    std::string id = CallStatic<std::string>(kCommon, "getDeviceId");
    EXPECT_EQ(id.size(), 16u);
    // A second query must give the same id; a fresh one per call would look like a new phone to
    // the game.
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getDeviceId"), id);  // kept
    CallStatic<void>(kCommon, "copyMsgToClipboard", "copied");
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getClipboardMsg"), "copied");
    auto& journal = plat::Device::of(player_)->journal();
    ASSERT_FALSE(journal.empty());
    // The journal is in call order, so its last entry is the call made just before.
    EXPECT_EQ(journal.back().method, "getClipboardMsg");
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(DeviceTest, EveryListedCallHasAnAnswer) {
    plat::Device::install(player_);
    auto& bridge = eng::bridge::Bridge::of(player_);
    // Walks the device's own table, so a call added there is covered without a change to this
    // test. The two methods skipped below are not exercised here.
    for (const auto& spec : plat::nativeCalls()) {
        if (std::string_view(spec.method) == "openUrl" ||
            std::string_view(spec.method) == "showExitDialog")
            continue;
        // Every argument is the text "1", also where a call takes a number or a flag, so the
        // handlers must cope with converting it.
        bridge.call(kCommon, spec.method,
                    eng::bridge::Args(spec.arity, eng::bridge::Value(std::string("1"))));
    }
    // Longer than the 3 seconds of a video, so the late answers are in before the warnings are
    // checked.
    runSeconds(4);
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
    EXPECT_GT(root_->got.size(), 20u);
    // A method the device does not know answers the default, with a warning naming it.
    EXPECT_EQ(CallStatic<int>(kCommon, "getSomethingNew"), 0);
    // Exactly one, because the whole table above must have passed without a warning.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("getSomethingNew"), std::string::npos);
}

TEST_F(DeviceTest, RewardedVideoAnswersByNameOnTheMainThreadAfterItPlayed) {
    auto& device = plat::Device::install(player_);
    player_.frame();
    CallStatic<void>(kAds, "showVideoStatic", 3);
    double shownAt = eng::time().unscaledTime;
    EXPECT_EQ(root_->find("afterVideo"), nullptr);  // never inside the call
    // The wait follows the profile's video length, plus 0.2 s for the answer to be delivered. The
    // check on the arrival time below has the 3 seconds written out, so a new default length has
    // to be changed there too.
    runSeconds(device.profile()["videoSeconds"].get<double>() + 0.2);
    const auto* got = root_->find("afterVideo");
    ASSERT_NE(got, nullptr);
    // Compared as parsed JSON, so the order of the keys does not matter.
    EXPECT_EQ(nlohmann::json::parse(got->json),
              (nlohmann::json{{"videoFlag", "3"}, {"result", "0"}}));
    EXPECT_TRUE(got->mainThread);
    EXPECT_GE(got->at - shownAt, 3.0 - 1e-6);
    // Nothing in this test asked for the button status; the device sends it by itself after the
    // start.
    ASSERT_NE(root_->find("setVideoButtonStatus"), nullptr);
    EXPECT_EQ(root_->find("setVideoButtonStatus")->json, R"({"status":"2"})");

    // A failing video, scripted while running.
    device.patchProfile({{"ads", {{"videoResult", "1"}}}});
    // Without this, find would return the first video's answer again.
    root_->got.clear();
    CallStatic<void>(kAds, "showVideoStatic", 4);
    runSeconds(3.2);
    ASSERT_NE(root_->find("afterVideo"), nullptr);
    EXPECT_EQ(root_->find("afterVideo")->json, R"({"result":"1","videoFlag":"4"})");
}

// Three calls are made in a row, and their answers interleave by delay instead of finishing call
// by call: the interstitial opens first and closes last, with the order and the login in between.
TEST_F(DeviceTest, InterstitialOrderAndLoginAnswerInSequence) {
    plat::Device::install(player_);
    EXPECT_TRUE(
        CallStatic<bool>("com.quorvel.ad.AdsManager", "showInterstitialResult", "g", "n", "0"));
    CallStatic<void>(kCommon, "newOrderInfoByGameStatic", "gem_1", "");
    CallStatic<void>(kCommon, "loginComStatic", 1);
    runSeconds(3.5);
    std::vector<std::string> order;
    // These two answers come from the device's start, not from the calls above, so they are left
    // out of the order.
    for (auto& g : root_->got)
        if (g.method != "setVideoButtonStatus" && g.method != "showEngineGame")
            order.push_back(g.method);
    EXPECT_EQ(order, (std::vector<std::string>{"showInterstitialResult", "startNewOrderCallback",
                                               "loginCallback", "platSucceedCallback",
                                               "showInterstitialClose"}));
    // The answer carries the receipt as a text inside its "json" member, so it takes two parses to
    // reach the product id.
    auto receipt = nlohmann::json::parse(
        nlohmann::json::parse(root_->find("platSucceedCallback")->json)["json"].get<std::string>());
    EXPECT_EQ(receipt["productId"], "gem_1");
    EXPECT_EQ(root_->find("loginCallback")->json, R"({"code":"0","userInfo":""})");
}

TEST_F(DeviceTest, ProfileFileIsLaidOverTheDefaults) {
    fs::create_directories(dir_);
    fs::path file = dir_ / "profile.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // device reads it.
    std::ofstream(file)
        << R"({"values": {"getPackageName": "com.test.pkg", "isWifi": false}, "onlineCountry": "cn"})";
    plat::Device::install(player_, file);
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getPackageName"), "com.test.pkg");
    EXPECT_FALSE(CallStatic<bool>(kCommon, "isWifi"));
    // Not named in the file, so the default remains: the file replaces single values, not the
    // whole "values" object.
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getVersionName"), "1.0.0");
    CallStatic<void>(kCommon, "getOnlineOsCountryCode");
    runSeconds(0.3);
    ASSERT_NE(root_->find("OnlineIsoCountryCodeCallback"), nullptr);
    EXPECT_EQ(root_->find("OnlineIsoCountryCodeCallback")->json, R"({"result":"cn"})");
}

// A broken file does not stop the installation. The first warning names the file, and the device
// answers from its defaults.
TEST_F(DeviceTest, UnreadableProfileIsReportedAndDefaultsServe) {
    fs::create_directories(dir_);
    fs::path file = dir_ / "broken.json";
    std::ofstream(file) << "{ not json";
    plat::Device::install(player_, file);
    ASSERT_FALSE(warnings_.empty());
    EXPECT_NE(warnings_[0].find(file.string()), std::string::npos);
    EXPECT_EQ(CallStatic<std::string>(kCommon, "getPackageName"), "com.example.game");
}

// Loads the files without installing a device. A refused profile comes back as null, with an error
// made of the file, the path to the member and what was expected there.
TEST_F(DeviceTest, WrongTypedProfileMembersAreRefusedWithTheirPath) {
    fs::create_directories(dir_);
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"ads":"x"})", "ads: expected an object, found a text"},
        {R"({"answerDelaySeconds":"x"})", "answerDelaySeconds: expected a number, found a text"},
        {R"({"answerDelaySeconds":1e300})", "answerDelaySeconds: expected seconds from 0 to 3600"},
        {R"({"startGame":{"delaySeconds":-1}})", "startGame.delaySeconds: expected seconds"},
        {R"({"values":{"getAppChannelId":1.5}})", "values.getAppChannelId: expected an integer"},
        {R"({"ads":null})", "ads: missing"},
        {R"({"tools":{"redeemCodes":[1]}})", "tools.redeemCodes[0]: expected an object"},
        {R"({"tools":{"redeemCodes":[{"id":"x"}]}})", "tools.redeemCodes[0].id: expected a number"},
    };
    for (const auto& c : cases) {
        fs::path file = dir_ / "profile.json";
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_TRUE(plat::Device::loadProfile(file, error).is_null()) << c.text;
        // Looks for the text anywhere in the error, so a case may give only the beginning of a
        // message.
        EXPECT_NE(error.find(file.string() + ": " + c.error), std::string::npos) << error;
    }
    fs::path deep = dir_ / "deep.json";
    // 100000 open brackets: nesting this deep must end in a refusal, not in an exhausted stack.
    // Only the null result is checked, not the message.
    std::ofstream(deep) << std::string(100000, '[');
    std::string error;
    EXPECT_TRUE(plat::Device::loadProfile(deep, error).is_null());
}

}  // namespace

// Paths count from the content folder. The absolute path names the same file as the first case, so
// it is refused for its form and not because the file is absent.
TEST_F(DeviceTest, CheckAssetExistAnswersForFilesOfTheContentFolderOnly) {
    plat::Device::install(player_);
    // The player's content folder is the packed content of the build.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"builtin.bundle", true},
        {"Android", false},  // a folder, not a file
        {"no/such/file", false},
        {"../builtin.bundle", false},
        {(player_.app().contentPath() / "builtin.bundle").string(), false},  // absolute
        {"", false},
    };
    for (const auto& [path, exists] : cases)
        EXPECT_EQ(CallStatic<bool>(kCommon, "CheckAssetExist", path), exists) << path;
}
