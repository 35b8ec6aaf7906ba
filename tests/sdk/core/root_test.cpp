/*
 * Drives the SDK root through its whole life: creation with its managers, a repeated init, native
 * messages, input, and shutdown. Native messages are posted by object and method name and arrive
 * during a frame, so those tests run Frames before they check anything, while direct calls on the
 * root take effect at once. Results are read from the recorded log, from handlers that collect
 * what they receive, and from the root object's list of components. The fixture gives each test
 * its own player, so a component type registered in one test doesn't carry over to the next.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "sdk/core/app_user_manager.h"
#include "sdk/core/service_links.h"
#include "sdk_fixture.h"

namespace sdk {
namespace {

class RootTest : public test::SdkTest {};

// A stand-in for the services' report manager: counts the root's calls.
class CountingReports : public eng::Component, public ReportRootLink {
    // The type name given here, not the class name, is what appears in the component order checked
    // below.
    ENG_COMPONENT(ReportManager)
public:
    void InitReportManager() override { ++inits; }
    int inits = 0;
};

// The names follow the order of the object's components, so comparing the list checks the order of
// creation as well as the set.
std::vector<std::string> ComponentNames(const eng::Object& o) {
    std::vector<std::string> names;
    for (auto& c : o.components()) names.emplace_back(c->typeName());
    return names;
}

TEST_F(RootTest, FirstInitAddsTheManagersInOrderLaterOnesAddNothing) {
    // Has to be registered before the first InitSDK, which is when the root adds its managers.
    player_.components().add<CountingReports>();
    QEVSDKManager::InitSDK();
    EXPECT_TRUE(log_.Has("初始化SDK: useCommonGameActHelper=True 请确保请确保keep_sign_code=0"));
    auto& root = QEVSDKManager::Instance();
    EXPECT_TRUE(root.IsInstance);
    eng::Object* object = root.SdkGameObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "QEVSDKManager");
    // AdsManager is not registered here: it joins once the services register it.
    const std::vector<std::string> order = {"QEVSDKManager",  "IapManager",     "ReportManager",
                                            "AppInfoManager", "AppUserManager", "SDKToolManager"};
    EXPECT_EQ(ComponentNames(*object), order);
    auto* reports = object->get<CountingReports>();
    ASSERT_NE(reports, nullptr);
    // The first init only adds the report manager. InitReportManager is called by the second one,
    // where the count becomes 1.
    EXPECT_EQ(reports->inits, 0);

    // Set so that the second init can be seen to put it back to false.
    QEVSDKManager::CloseAdsTips = true;
    QEVSDKManager::InitSDK();
    EXPECT_EQ(ComponentNames(*object), order);
    EXPECT_EQ(reports->inits, 1);
    EXPECT_FALSE(QEVSDKManager::CloseAdsTips);
    EXPECT_EQ(&QEVSDKManager::Instance(), &root);
}

TEST_F(RootTest, RootSurvivesSceneLoads) {
    auto& root = StartSdk();
    // Objects in the persistent scene aren't unloaded with the others, so being there is what lets
    // the root outlive a scene change.
    EXPECT_EQ(root.SdkGameObject()->scene(), &player_.world().persistentScene());
}

TEST_F(RootTest, BackKeyAnswer) {
    auto& root = StartSdk();
    std::vector<std::string> codes;
    // Kept in a variable because RemoveBackPressed is given the same handler that was added.
    QEVSDKManager::BackPressedHandler h = [&](const std::string& c) { codes.push_back(c); };
    root.AddBackPressed(h);
    struct Case {
        const char* data;
        const char* code;  // nullptr: "callback data invalid"
    };
    // A number and a string are both accepted and reach the handler as text: 1 becomes "1". An
    // empty or absent code, text that doesn't parse and an array are refused, and the handler
    // isn't called.
    const Case cases[] = {{R"({"code":1})", "1"},      {R"({"code":"2"})", "2"},
                          {R"({"code":""})", nullptr}, {R"({"other":1})", nullptr},
                          {"garbage", nullptr},        {"[1]", nullptr}};
    for (const auto& c : cases) {
        codes.clear();
        // Cleared for each case, or a line logged by an earlier one would satisfy the checks.
        log_.Clear();
        // Delivered by name on the root object, as the native side does.
        player_.messages().post("QEVSDKManager", "onBackPressedCallback", c.data);
        Frames(1);
        EXPECT_TRUE(log_.Has("解析的PressedCallbackdic为:")) << c.data;
        if (c.code) {
            EXPECT_EQ(codes, std::vector<std::string>{c.code}) << c.data;
            EXPECT_TRUE(log_.Has(std::string("PressedCallback Code: ") + c.code));
        } else {
            EXPECT_TRUE(codes.empty()) << c.data;
            EXPECT_TRUE(log_.Has("callback data invalid")) << c.data;
        }
    }
    // Called directly, so no frame is needed. The iOS entry ends in the same handlers as the other
    // one.
    root.onBackPressedCallbackIOS(R"({"code":3})");
    EXPECT_EQ(codes, std::vector<std::string>{"3"});
    root.RemoveBackPressed(h);
    // The list still holds just "3", so the removed handler got nothing.
    root.onBackPressedCallback(R"({"code":4})");
    EXPECT_EQ(codes, std::vector<std::string>{"3"});
}

TEST_F(RootTest, StartGameRequest) {
    auto& root = StartSdk();
    // Without a callback the request is only logged. It isn't kept for later: the callbacks added
    // below never see it.
    root.showEngineGame(R"({"gameName":"milktea"})");
    EXPECT_TRUE(log_.Has("没有启动游戏的回调"));
    std::vector<std::string> games;
    root.AdddStartGameAction([&](const std::string& g) { games.push_back("first:" + g); });
    // Replaces the first action instead of joining it, so no entry starting with "first:" turns up
    // in the result.
    root.AdddStartGameAction([&](const std::string& g) { games.push_back(g); });
    root.showEngineGame(R"({"gameName":"milktea"})");
    // A missing gameName still starts the action, with an empty name.
    root.showEngineGame("{}");
    EXPECT_EQ(games, (std::vector<std::string>{"milktea", ""}));
    EXPECT_TRUE(log_.Has("收到平台层启动游戏需求:{}"));
    EXPECT_TRUE(log_.Has("平台层通知启动U3D游戏===milktea"));
}

TEST_F(RootTest, ResignActiveBackKeyAndGestureSendEvents) {
    auto& input = eng::startInput(player_);
    StartSdk();
    std::vector<std::string> events;
    int testModeArg = 0;
    auto record = [&](const char* name) {
        gf::MsgDispatcher::AddEventListener(
            name, gf::MsgDispatcher::EventHandler([&, name](const gf::Args& a) {
                events.push_back(name);
                // Only this event's argument is read. A missing one or one of another type counts
                // as 0, so the check for 1 proves that it was sent.
                if (std::string(name) == "AppChangeTestMode")
                    testModeArg = a.Get<int>(0).value_or(0);
            }));
    };
    record("GF_ApplicationWillResignActive");
    record("AndroidBackKey");
    record("AppChangeTestMode");

    player_.messages().post("QEVSDKManager", "applicationWillResignActive");
    Frames(1);
    input.script().key(eng::key::Escape);
    Frames(3);
    // Five taps on one spot, a short wait apart, switch the test mode on. They are only queued
    // here, and the frames that follow play them.
    for (int i = 0; i < 5; ++i) input.script().tap({300, 40}).wait(1);
    Frames(14);
    EXPECT_EQ(events, (std::vector<std::string>{"GF_ApplicationWillResignActive", "AndroidBackKey",
                                                "AppChangeTestMode"}));
    EXPECT_EQ(testModeArg, 1);
    EXPECT_TRUE(log_.Has("触发测试模式："));
    EXPECT_TRUE(log_.Has("调用安卓showExitDialog: "));

    // With the flag set, the same key sends no event, so the count stays at the 3 recorded above.
    QEVSDKManager::Instance().IsIgnoreBackKey = true;
    input.script().key(eng::key::Escape);
    Frames(3);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(RootTest, ShutdownReturnsToNotCreated) {
    auto& root = StartSdk();
    root.Shutdown();
    EXPECT_FALSE(QEVSDKManager::HasInstance());
    Frames(1);
    // Asking for the instance creates a new root object, but without InitSDK it isn't marked as
    // initialized, so IsInstance stays false.
    auto& again = QEVSDKManager::Instance();
    EXPECT_FALSE(again.IsInstance);
    EXPECT_NE(again.SdkGameObject(), nullptr);
}

}  // namespace
}  // namespace sdk
