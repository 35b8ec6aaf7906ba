// The SDK root and its managers against the simulated device: every asynchronous answer
// arrives by name on the main thread, a later frame than the call.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "../core/sdk_fixture.h"
#include "engine/core/scenes.h"
#include "platform/device/device.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/platform_services.h"
#include "sdk/core/sdk_tool_manager.h"
#include "tests/common/frames_until.h"

namespace sdk {
namespace {

class DeviceAnswersTest : public test::SdkTest {
protected:
    // Installing the device before the SDK starts means that calls made during the start are
    // answered by it too.
    DeviceAnswersTest() : device_(plat::Device::install(player_)) {}
    // Runs frames until done(); the answers that read files come from a worker thread.
    template <class F>
    void RunUntil(F done) {
        ::test::FramesUntil([this] { player_.frame(); }, done);
    }
    plat::Device& device_;
};

// The loader scene's part in the start-up: at its start it registers the start-game handler.
class LoaderStandIn : public eng::Component {
    ENG_COMPONENT(LoaderStandIn)
public:
    // Static because the scene loader creates the component and the test holds no pointer to it;
    // the test clears the list before use.
    static inline std::vector<std::string> started;
    static inline bool onMainThread = false;

protected:
    void start() override {
        // The handler is registered when the scene's component starts, well after InitSDK, and the
        // game name has to reach it all the same.
        QEVSDKManager::Instance().AdddStartGameAction([](const std::string& game) {
            started.push_back(game);
            onMainThread = eng::player().isMainThread();
        });
    }
};

TEST_F(DeviceAnswersTest, RootStartsBeforeTheFirstSceneAndTheLoaderStartsTheProfileGame) {
    // The scene data below names its component type as text, so the type must be registered before
    // the scene is loaded.
    player_.components().add<LoaderStandIn>();
    LoaderStandIn::started.clear();
    // The application's start-up routine, before any scene or frame.
    QEVSDKManager::InitSDK();
    auto& root = QEVSDKManager::Instance();
    // The root is usable as soon as InitSDK returns, with the frame count still at 0.
    ASSERT_TRUE(root.IsInstance);
    EXPECT_EQ(player_.time().frameCount, 0);
    eng::scenes().addProvider([](const std::string& name) -> std::shared_ptr<eng::SceneAsset> {
        // Returning null for other names says that this provider does not have the scene.
        if (name != "GameFrameLoad") return nullptr;
        auto scene = std::make_shared<eng::SceneAsset>();
        scene->name = name;
        scene->data = nlohmann::json::parse(
            R"({"name": "GameFrameLoad",
                "roots": [{"name": "GameFrameLoad", "components": [{"type": "LoaderStandIn"}]}]})");
        return scene;
    });
    eng::scenes().loadAsync("GameFrameLoad");
    RunUntil([] { return !LoaderStandIn::started.empty(); });
    // The first check follows whatever the profile says, the next one pins the profile's value
    // itself.
    EXPECT_EQ(LoaderStandIn::started,
              std::vector<std::string>{device_.profile()["startGame"]["gameName"]});
    EXPECT_EQ(LoaderStandIn::started.front(), "proj_tesk");
    EXPECT_TRUE(LoaderStandIn::onMainThread);
    EXPECT_TRUE(log_.Has("平台层通知启动U3D游戏===proj_tesk"));
    EXPECT_EQ(root.SdkGameObject()->name(), "QEVSDKManager");  // survived the scene load

    // Back to the host's home page: the desktop host starts its game again.
    SDKToolManager::Instance()->GoUnionGameHomeStatic();
    // The first start stays in the list, so the second one is awaited as a size of two.
    RunUntil([] { return LoaderStandIn::started.size() >= 2; });
    EXPECT_EQ(LoaderStandIn::started.size(), 2u);
}

TEST_F(DeviceAnswersTest, CrashAgentAtTheFirstStartAutomationServerOnlyUnderUiTests) {
    for (bool autoTest : {false, true}) {
        SCOPED_TRACE(autoTest);
        // Each pass needs a player whose SDK has not started yet; the separate directories keep
        // the two passes apart.
        eng::Player player(Options(dir_ / (autoTest ? "on" : "off")));
        auto& device = plat::Device::install(player);
        device.patchProfile({{"values", {{"IsAutoTestStatic", autoTest}}}});
        int crashAgents = 0, servers = 0;
        // The platform hooks are replaced by counters, set before InitSDK so that the crash
        // agent's start is caught.
        player.set(std::make_shared<PlatformServices>(
            PlatformServices{.startCrashAgent = [&] { ++crashAgents; },
                             .startAutomationServer = [&] { ++servers; }}));
        QEVSDKManager::InitSDK();
        // The repeated call must not start the agent again, so the count stays at one.
        QEVSDKManager::InitSDK();
        EXPECT_EQ(crashAgents, 1);
        EXPECT_EQ(servers, 0);  // not before the first scene
        auto scene = std::make_shared<eng::SceneAsset>();
        scene->name = "First";
        scene->data = nlohmann::json::parse(R"({"name": "First", "roots": []})");
        eng::scenes().loadFrom(*scene, eng::SceneLoadMode::Single);
        // A second scene load shows that the server is started by the first one and not once per
        // scene.
        eng::scenes().loadFrom(*scene, eng::SceneLoadMode::Single);
        EXPECT_EQ(servers, autoTest ? 1 : 0);
    }
}

TEST_F(DeviceAnswersTest, OnlineParametersAndDeviceFactsComeFromTheProfile) {
    StartSdk();
    auto* info = AppInfoManager::Instance();
    EXPECT_EQ(info->GetOnlineConfigParams("OnlineKey"), "0_30_1_3_6_30_20");
    EXPECT_EQ(info->GetPackageName(), "com.example.game");
    EXPECT_TRUE(
        log_.Has("调用安卓getOnlineConfigParams:: param[OnlineKey] 返回值为：[0_30_1_3_6_30_20]"));
    EXPECT_TRUE(log_.Has("调用安卓getPackageName::  返回值为：[com.example.game]"));
    EXPECT_EQ(info->GetAppChannel_Override(), std::make_pair(0, 0));
    EXPECT_EQ(info->GetChannelInfoStatic_Override().chnlAzb, "");
    ASSERT_FALSE(device_.journal().empty());
    // The journal keeps calls in order, so its last entry is the most recent native call and shows
    // which Java class it was addressed to.
    EXPECT_EQ(device_.journal().back().javaClass, "com.common.game.GameActHelper");
}

TEST_F(DeviceAnswersTest, CountryCodeAnswerGoesToTheLatestCallback) {
    StartSdk();
    auto* info = AppInfoManager::Instance();
    std::vector<std::string> got;
    info->GetOnlineOsCountryCode_Override(
        [&](const std::string& c) { got.push_back("first:" + c); });
    // Asked again before the first answer has come: the new callback replaces the old one, so both
    // answers land here and no "first:" entry appears.
    info->GetOnlineOsCountryCode_Override([&](const std::string& c) { got.push_back(c); });
    RunUntil([&] { return got.size() >= 2; });
    EXPECT_EQ(got, (std::vector<std::string>{"us", "us"}));
    // An empty online code falls back to the local one.
    device_.patchProfile({{"onlineCountry", ""}});
    got.clear();
    info->GetOnlineOsCountryCode_Override([&](const std::string& c) { got.push_back(c); });
    RunUntil([&] { return !got.empty(); });
    // The case tells the sources apart: the online answer was "us", the local code is "US".
    EXPECT_EQ(got, std::vector<std::string>{"US"});
}

// Records the answers whose handlers belong to the tools' later parts, as "method:data".
class AnswerSpy : public eng::Component {
    ENG_COMPONENT(AnswerSpy)
public:
    // One received answer together with the frame and thread it came in on, taken inside the
    // handler.
    struct Got {
        std::string text;
        std::int64_t frame;
        bool mainThread;
    };
    std::vector<Got> got;

protected:
    // Handlers are registered in awake so that they are in place before the test makes its calls.
    void awake() override {
        for (const char* m :
             {"checkTestModeCallback", "createQRcodeCallback", "checkThirdSensitiveInfoCallback",
              "showPhotoCameraAuthorizationCallback", "redeemGetAllInfoCallback",
              "redeemGetCodeCallback", "redeemVerifyCodeCallback", "redeemOffCodeCallback",
              "serverFileSelectorCallBack"})
            onMessage(m, [this, m](const std::string& d) {
                got.push_back({std::string(m) + ":" + d, eng::time().frameCount,
                               eng::player().isMainThread()});
            });
    }
};

TEST_F(DeviceAnswersTest, AsynchronousToolAnswersArriveByNameOnTheMainThread) {
    StartSdk();
    device_.patchProfile({{"tools",
                           {{"qrCodePath", "/tmp/qr.png"},
                            {"fileSelectorPath", "/tmp/a.txt"},
                            {"redeemCodes", {{{"id", 5}, {"name", "gift"}, {"code", "C-5"}}}}}}});
    auto* tools = SDKToolManager::Instance();
    auto& answers = QEVSDKManager::Instance().SdkGameObject()->add<AnswerSpy>();
    // The frame of the calls, against which each arrival is compared: an answer has to come in a
    // strictly later one.
    std::int64_t asked = eng::time().frameCount;
    tools->CheckTestModeStatic();
    tools->CreateQRcodeAsyncStatic("hello", 10, 10, 1);
    tools->CheckThirdSensitiveInfoStatic(1, "text", "scene");
    tools->ShowPhotoCameraAuthorizationStatic(2);
    tools->RedeemGetAllInfoStatic();
    tools->RedeemGetCodeStatic("5");
    tools->RedeemVerifyCodeStatic("C-5");
    tools->RedeemOffCodeStatic("5", "C-5");
    tools->FileSelectorStatic("txt");
    EXPECT_TRUE(answers.got.empty());  // never inside the call
    // Nine calls, nine answers. The indexed checks below also rely on answers coming in the order
    // of the calls.
    RunUntil([&] { return answers.got.size() >= 9; });
    std::vector<std::string> texts;
    for (auto& g : answers.got) {
        texts.push_back(g.text);
        EXPECT_TRUE(g.mainThread) << g.text;
        EXPECT_GT(g.frame, asked) << g.text;
    }
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[0], R"(checkTestModeCallback:{"code":0})");
    EXPECT_EQ(texts[1], "createQRcodeCallback:/tmp/qr.png");  // a plain path
    // Just the start is compared, since the result carries a nested text that is not pinned here.
    EXPECT_EQ(texts[2].rfind("checkThirdSensitiveInfoCallback:{\"result\":", 0), 0u);
    EXPECT_EQ(texts[3], R"(showPhotoCameraAuthorizationCallback:{"result":"1","type":"2"})");
    // The list gives id and name of the configured entry but not its code; that comes from asking
    // with id "5", as the next check shows.
    EXPECT_EQ(texts[4],
              R"(redeemGetAllInfoCallback:{"code":1,"msg":"[{\"id\":5,\"name\":\"gift\"}]"})");
    EXPECT_EQ(texts[5], R"(redeemGetCodeCallback:{"code":1,"msg":"C-5"})");
    EXPECT_EQ(texts[6].rfind(R"(redeemVerifyCodeCallback:{"code":1,"msg":)", 0), 0u);
    EXPECT_EQ(texts[7], R"(redeemOffCodeCallback:{"code":1,"msg":""})");
    EXPECT_EQ(texts[8], R"(serverFileSelectorCallBack:{"path":"/tmp/a.txt"})");
    // The code is masked in the bridge's line.
    EXPECT_TRUE(log_.Has("调用安卓redeemVerifyCodeStatic: CdkCode[***]"));
}

TEST_F(DeviceAnswersTest, AssetPackStatesAndDownloadAnswers) {
    {
        // Written before StartSdk because the table is read during the start. The stream is a
        // temporary, so the file is flushed and closed at the end of the statement.
        std::ofstream(dir_ / "content" / "GADConfig")
            << R"([{"GameIndex":1,"GameName":"milktea","GPAssetPackType":3,"GPAssetPackName":"p1"},
                  {"GameIndex":2,"GameName":"milktea","GPAssetPackType":0,"GPAssetPackName":""},
                  {"GameIndex":3,"GameName":"base","GPAssetPackType":0,"GPAssetPackName":""}])";
    }
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    // The table is loaded in the background, so type and state are not asked before the load is
    // over.
    RunUntil([] { return SDKToolManager::GameInfoReadOver(); });
    ASSERT_TRUE(SDKToolManager::GameInfoReadOver());
    EXPECT_EQ(log_.Count("多玩法信息表中有重复的GameName=[milktea]"), 1);
    // The first of the two "milktea" rows wins: its type 3 is Ondemand, while the second row's 0
    // is dropped with one log line.
    EXPECT_EQ(tools->GetGameAssetType("milktea"), GPAssetPackType::Ondemand);
    EXPECT_EQ(tools->GetGameAssetState("base"), 1);
    // A name missing from a loaded table counts as available, like "base", which has no pack.
    // "milktea" needs one that is not on the device yet and gives 0.
    EXPECT_EQ(tools->GetGameAssetState("unknown"), 1);
    EXPECT_EQ(tools->GetGameAssetState("milktea"), 0);

    std::vector<std::string> results;
    std::vector<std::tuple<std::string, std::int64_t, std::int64_t>> progress;
    tools->AddDownloadGoogleAssetResultCallBack(
        [&](const std::string& m, int code) { results.push_back(m + ":" + std::to_string(code)); });
    tools->AddDownloadGoogleAssetProgressEvent(
        [&](const std::string& m, std::int64_t done, std::int64_t total) {
            progress.emplace_back(m, done, total);
        });
    tools->DownGameAsset("milktea");
    EXPECT_TRUE(log_.Has("开始下载[milktea]资源"));
    // The state turns to 2 within the call, before any answer has arrived.
    EXPECT_EQ(tools->GetGameAssetState("milktea"), 2);
    // Asking again during a running download is not refused but sends a second request, so two
    // results come back and the progress list holds four entries, two per request.
    tools->DownGameAsset("milktea");
    EXPECT_TRUE(log_.Has("[milktea] 重新下载"));
    RunUntil([&] { return results.size() >= 2; });
    // Result code 2 reports a failed download; the successful one further down reports 0.
    EXPECT_EQ(results, (std::vector<std::string>{"milktea:2", "milktea:2"}));
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0],
              std::make_tuple(std::string("milktea"), std::int64_t{50}, std::int64_t{100}));
    EXPECT_EQ(progress[1],
              std::make_tuple(std::string("milktea"), std::int64_t{100}, std::int64_t{100}));
    EXPECT_EQ(tools->GetGameAssetState("milktea"), 2);  // a failed download stays "started"

    // A download that succeeds: the pack is on the device once its answer has come.
    device_.patchProfile({{"tools", {{"assetDownloadSucceeds", true}}}});
    // Cleared so that the wait below ends with the new answer and not with the two old ones.
    results.clear();
    tools->DownGameAsset("milktea");
    EXPECT_EQ(tools->GetGameAssetState("milktea"), 2);
    RunUntil([&] { return !results.empty(); });
    EXPECT_EQ(results, std::vector<std::string>{"milktea:0"});
    EXPECT_EQ(tools->GetGameAssetState("milktea"), 1);
    EXPECT_EQ(tools->GetGoogleAssetDownloadSize("milktea"), 100);
    // Now that the state is 1, the request is turned away with a log line.
    tools->DownGameAsset("milktea");
    EXPECT_TRUE(log_.Has("本地拥有[milktea]资源包,不进行重复下载"));
}

TEST_F(DeviceAnswersTest, DownloadAnswersReadTheirFields) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    std::vector<std::string> results;
    std::vector<std::int64_t> sizes;
    tools->AddDownloadGoogleAssetResultCallBack(
        [&](const std::string& m, int code) { results.push_back(m + ":" + std::to_string(code)); });
    tools->AddDownloadGoogleAssetProgressEvent(
        [&](const std::string&, std::int64_t done, std::int64_t total) {
            sizes = {done, total};
        });
    eng::Object* root = QEVSDKManager::Instance().SdkGameObject();
    // Sent straight to the root's object, with no frame needed before the checks. A failure
    // without an errorCode is given 2, a given 7 is kept, and text that is not JSON yields an
    // empty module name, again with 2.
    root->sendMessage("downloadGoogleAssetFailCallBack", R"({"moduleName":"a"})");
    root->sendMessage("downloadGoogleAssetFailCallBack", R"({"moduleName":"a","errorCode":7})");
    root->sendMessage("downloadGoogleAssetFailCallBack", "not json");
    root->sendMessage("downloadGoogleAssetSuccessCallBack", R"({"moduleName":"b"})");
    // The downloaded size is sent as text and still read as 40. The listener gets downloaded
    // before total, the reverse of the order in the message.
    root->sendMessage("downloadGoogleAssetScheduleCallBack",
                      R"({"moduleName":"b","totalSize":100,"downloadSize":"40"})");
    EXPECT_EQ(results, (std::vector<std::string>{"a:2", "a:7", ":2", "b:0"}));
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{40, 100}));
    // The same log text is written for each of the five messages, whichever handler took them.
    EXPECT_EQ(log_.Count("downloadGoogleAssetSuccessCallBack回调"), 5);
}

TEST_F(DeviceAnswersTest, NoTableMeansNoPacks) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    // The load is reported as over even though there is no table to read, so a waiting caller is
    // not held up.
    RunUntil([] { return SDKToolManager::GameInfoReadOver(); });
    EXPECT_EQ(tools->GetGameAssetType("milktea"), GPAssetPackType::Disable);
    // Without any table a name gives 0, unlike an unknown name in a loaded table, which gives 1.
    EXPECT_EQ(tools->GetGameAssetState("milktea"), 0);
    EXPECT_TRUE(log_.Has("GameInfo集合未null"));
    EXPECT_TRUE(log_.Has("加载玩法信息文件完成"));
    // A caller that starts waiting after the load is over waits at most one frame.
    bool over = false;
    // The routine receives the flag by reference, so the variable has to outlive it; the single
    // frame below lets it finish first.
    auto wait = [](SDKToolManager& t, bool& flag) -> eng::Routine {
        co_await t.AwaitLoadGameInfo();
        flag = true;
    };
    tools->startRoutine(wait(*tools, over));
    Frames(1);
    EXPECT_TRUE(over);
}

TEST_F(DeviceAnswersTest, ACallNoStandInAnswersWarnsAndGivesTheDefault) {
    StartSdk();
    // Takes away the device's answers for the whole Java class, so calls to it find nobody to
    // answer.
    eng::bridge::Bridge::of(player_).removeClass("com.common.game.GameActHelper");
    // The default depends on the return type: nullopt for text, false for a yes-or-no question.
    EXPECT_EQ(AppInfoManager::Instance()->GetPackageName(), std::nullopt);
    EXPECT_FALSE(AppInfoManager::Instance()->IsWifi());
    EXPECT_TRUE(log_.Has("getPackageName"));
    bool warned = false;
    // The ordinary call line also contains the method's name, so the search skips lines with the
    // call prefix and accepts just a separate line about isWifi.
    for (auto& l : log_.Lines())
        warned |= l.find("isWifi") != std::string::npos && l.find("调用安卓") == std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(DeviceAnswersTest, SecretArgumentsAreMaskedInBridgeLines) {
    StartSdk();
    SDKToolManager::Instance()->RedeemOffCodeStatic("7", "SECRET-CODE");
    SDKToolManager::Instance()->SetAudioFocus(true);
    // Masking works per argument: the info id stays readable and the code is replaced.
    EXPECT_TRUE(log_.Has("调用安卓redeemOffCodeStatic: InfoId[7]CdkCode[***]"));
    EXPECT_FALSE(log_.Has("SECRET-CODE"));
    EXPECT_TRUE(log_.Has("调用安卓setAudioFocus: isAudioFocus[True]"));
    SDKToolManager::Instance()->GetGameBizDomainStatic("g", "login");
    // An empty answer is still logged, as a pair of brackets with nothing between them.
    EXPECT_TRUE(
        log_.Has("调用安卓getGameBizDomainStatic:: gamename[g]businessName[login] "
                 "返回值为：[]"));
}

}  // namespace
}  // namespace sdk
