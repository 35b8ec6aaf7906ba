#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/bridge/bridge.h"
#include "engine/core/core.h"

namespace fs = std::filesystem;
using eng::bridge::Args;
using eng::bridge::CallStatic;
using eng::bridge::Value;

namespace {

const std::string kClass = "com.common.game.GameActHelper";

class BridgeTest : public ::testing::Test {
protected:
    fs::path dir_ = fs::temp_directory_path() / ("bridge_test_" + std::to_string(::getpid()));
    eng::Player player_{{.headless = true, .persistentDir = dir_, .logToFile = false}};
    eng::bridge::Bridge& bridge_ = eng::bridge::Bridge::of(player_);
    std::vector<std::string> warnings_;
    std::uint64_t listener_ = eng::log::listen([this](const eng::LogEntry& e) {
        if (e.level == eng::LogLevel::Warning) warnings_.push_back(e.message);
    });
    ~BridgeTest() override {
        eng::log::unlisten(listener_);
        fs::remove_all(dir_);
    }
};

TEST_F(BridgeTest, RegisteredCallsGetTypedArgumentsAndAnswers) {
    Args seen;
    bridge_.add(kClass, "showAdsStatic", 4, [&](const Args& a) {
        seen = a;
        return Value(7);
    });
    bridge_.add(kClass, "getPackageName", 0,
                [](const Args&) { return Value(std::string("com.example.game")); });
    bridge_.add(kClass, "getFirstInstallTime", 0, [](const Args&) { return Value(12); });

    EXPECT_EQ(CallStatic<int>(kClass, "showAdsStatic", 1, 5000000000LL,
                              std::vector<int>{1, 2, 3, 4}, "x"),
              7);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(std::get<int>(seen[0]), 1);
    EXPECT_EQ(std::get<std::int64_t>(seen[1]), 5000000000LL);
    EXPECT_EQ(eng::bridge::text(seen[2]), "[1, 2, 3, 4]");
    EXPECT_EQ(std::get<std::string>(seen[3]), "x");
    EXPECT_EQ(CallStatic<std::string>(kClass, "getPackageName"), "com.example.game");
    EXPECT_EQ(CallStatic<std::int64_t>(kClass, "getFirstInstallTime"), 12);  // int widens to long
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(BridgeTest, OverloadsAreToldApartByArgumentCount) {
    bridge_.add(kClass, "playEffect", 2, [](const Args&) { return Value(2); });
    bridge_.add(kClass, "playEffect", 5, [](const Args&) { return Value(5); });
    EXPECT_EQ(CallStatic<int>(kClass, "playEffect", "a.ogg", false), 2);
    EXPECT_EQ(CallStatic<int>(kClass, "playEffect", "a.ogg", false, 1.f, 0.f, 1.f), 5);
}

TEST_F(BridgeTest, UnregisteredOrMistypedCallsWarnAndAnswerTheDefault) {
    EXPECT_FALSE(CallStatic<bool>(kClass, "isWifi"));
    EXPECT_EQ(CallStatic<int>(kClass, "getStartNum"), 0);
    EXPECT_EQ(CallStatic<float>(kClass, "getEffectsVolume"), 0.f);
    EXPECT_EQ(CallStatic<std::optional<std::string>>(kClass, "getUUID"), std::nullopt);
    CallStatic<void>(kClass, "setGameId", 3);
    ASSERT_EQ(warnings_.size(), 5u);
    EXPECT_NE(warnings_.back().find("com.common.game.GameActHelper.setGameId(int) has no handler"),
              std::string::npos)
        << warnings_.back();

    bridge_.add(kClass, "getScreenWidth", 0,
                [](const Args&) { return Value(std::string("wide")); });
    EXPECT_EQ(CallStatic<int>(kClass, "getScreenWidth"), 0);
    EXPECT_EQ(warnings_.size(), 6u);
}

struct Receiver : eng::Component {
    ENG_COMPONENT(Receiver)
public:
    std::vector<std::string> got;
    bool onMain = false;
    void awake() override {
        onMessage("afterVideo", [this](const std::string& json) {
            got.push_back(json);
            onMain = eng::player().isMainThread();
        });
    }
};

TEST_F(BridgeTest, AnswersFromAnyThreadArriveByNameOnTheMainThreadNextFrame) {
    auto obj = eng::Object::create("QEVSDKManager");
    auto& rx = obj->add<Receiver>();
    std::thread([] {
        eng::bridge::answer("QEVSDKManager", "afterVideo", R"({"result":"0"})");
    }).join();
    EXPECT_TRUE(rx.got.empty());
    player_.frame();
    ASSERT_EQ(rx.got.size(), 1u);
    EXPECT_EQ(rx.got[0], R"({"result":"0"})");
    EXPECT_TRUE(rx.onMain);
}

}  // namespace
