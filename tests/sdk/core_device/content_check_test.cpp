// Content check, redeem codes and notifications: the answers' edge cases through the handlers
// the native side calls by name, and the calls as the simulated device receives them.
#include <gtest/gtest.h>

#include "../core/sdk_fixture.h"
#include "engine/bridge/bridge.h"
#include "platform/device/device.h"
#include "sdk/core/sdk_tool_manager.h"

namespace sdk {
namespace {

class ContentCheckTest : public test::SdkTest {
protected:
    // The device is installed into the fixture's player in the constructor, ahead of any StartSdk
    // in a test body.
    ContentCheckTest() : device_(plat::Device::install(player_)) {}
    void Answer(const std::string& method, const std::string& data) {
        // Delivers the data by object and method name, as the native side does, and then runs one
        // frame so that the handler has been called when this returns.
        eng::bridge::answer("QEVSDKManager", method, data);
        Frames(1);
    }
    // Builds the two-layer answer: the inner object is dumped to text and stored as a string under
    // "result". Verdict("200", true) gives a "result" whose text holds code "200" and
    // data.levelFlag true, so the reader has to parse twice.
    static std::string Verdict(const std::string& code, bool levelFlag) {
        nlohmann::json inner{{"code", code}, {"msg", ""}, {"data", {{"levelFlag", levelFlag}}}};
        return nlohmann::json{{"result", inner.dump()}}.dump();
    }
    plat::Device& device_;
};

TEST_F(ContentCheckTest, ContentVerdictsReachTheStoredReceiver) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    std::vector<bool> got;
    // The receiver is kept after its first answer: the hand-made answers further down reach this
    // same lambda without a new request. It refers to got, which therefore has to stay alive and
    // be cleared between cases.
    tools->CheckThirdSensitiveInfo_M(
        "奶茶", [&](CheckSensitiveReult r) { got.push_back(r.IsOk); }, 1, "nick");
    for (int i = 0; i < 10 && got.empty(); ++i) Frames(1);
    EXPECT_EQ(got, std::vector<bool>{true}) << "the device's verdict (the profile's default)";
    // Passing takes both code "200" and a true levelFlag. A well-formed refusal is silent, while a
    // missing result, an inner text that does not parse, an inner object without data, or plain
    // text gives a refusal plus a logged parse error. In each case the receiver is called exactly
    // once.
    struct Case {
        std::string data;
        bool ok, warns;
    } cases[] = {
        {Verdict("200", false), false, false},
        {Verdict("500", true), false, false},
        {Verdict("200", true), true, false},
        {R"({"other":1})", false, true},
        {R"({"result":"not json"})", false, true},
        {R"({"result":"{\"code\":\"200\"}"})", false, true},
        {"plain text", false, true},
    };
    for (const auto& c : cases) {
        got.clear();
        log_.Clear();
        Answer("checkThirdSensitiveInfoCallback", c.data);
        EXPECT_EQ(got, std::vector<bool>{c.ok}) << c.data;
        EXPECT_EQ(log_.Has("解析checkThirdSensitiveInfoCallback回调数据异常："), c.warns) << c.data;
    }
    device_.patchProfile({{"tools", {{"sensitiveCheckPasses", false}}}});
    got.clear();
    // A new request stores a new receiver; this time the refusal comes from the device itself.
    tools->CheckThirdSensitiveInfo_M(
        "x", [&](CheckSensitiveReult r) { got.push_back(r.IsOk); }, 1, "");
    for (int i = 0; i < 10 && got.empty(); ++i) Frames(1);
    EXPECT_EQ(got, std::vector<bool>{false});
}

TEST_F(ContentCheckTest, RedeemAnswersRaiseTheirEventsWithCodesMasked) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    std::vector<std::string> got;
    // The optional separates an empty list, written "activities 1:", from no list at all, written
    // "activities 2 null".
    tools->CDKActivityInfo.addListener([&](int code, std::optional<std::vector<CDKActivity>> list) {
        std::string line = "activities " + std::to_string(code) + (list ? ":" : " null");
        if (list)
            for (auto& a : *list) line += " " + std::to_string(a.id) + "=" + a.name;
        got.push_back(line);
    });
    tools->VerifyCdk.addListener([&](int code, std::optional<CDKInfo> info) {
        got.push_back("verify " + std::to_string(code) +
                      (info ? " id " + std::to_string(info->id) + " " + info->name : " null"));
    });
    tools->GenerateCdk.addListener([&](int code, std::string msg) {
        got.push_back("generate " + std::to_string(code) + " " + msg);
    });
    tools->OffCodeCdk.addListener([&](int code, std::string msg) {
        got.push_back("off " + std::to_string(code) + " " + msg);
    });
    Answer("redeemGetAllInfoCallback", R"({"code":1,"msg":"[]"})");
    // The bare 7 is skipped, and the entry whose id is "x" is kept with id 0 and an empty name,
    // hence "3=a 0=".
    Answer("redeemGetAllInfoCallback",
           R"({"code":1,"msg":"[{\"id\":3,\"name\":\"a\"},7,{\"id\":\"x\"}]"})");
    Answer("redeemGetAllInfoCallback", R"({"code":1,"msg":"{\"id\":3}"})");  // not an array
    // A code sent as text is read as the number 2, and the absent msg gives the null list.
    Answer("redeemGetAllInfoCallback", R"({"code":"2"})");
    Answer("redeemVerifyCodeCallback", R"({"code":1,"msg":"{\"id\":\"abc\",\"name\":\"gift\"}"})");
    // A missing code is read as 0, and no info is passed on.
    Answer("redeemVerifyCodeCallback", R"({"msg":"x"})");
    Answer("redeemGetCodeCallback", R"({"code":1,"msg":"SECRET-CDK-1"})");
    Answer("redeemOffCodeCallback", R"({"code":0,"msg":"used SECRET-CDK-1"})");
    // Seven events for eight answers: the object sent in place of an array raises none and is just
    // logged as an error. Listeners receive the redeem code in clear.
    EXPECT_EQ(
        got, (std::vector<std::string>{"activities 1:", "activities 1: 3=a 0=", "activities 2 null",
                                       "verify 1 id 0 gift", "verify 0 null",
                                       "generate 1 SECRET-CDK-1", "off 0 used SECRET-CDK-1"}));
    EXPECT_TRUE(log_.Has("解析CDK活动信息错误====="));
    EXPECT_FALSE(log_.Has("SECRET-CDK-1")) << "codes never reach the log";
    EXPECT_TRUE(log_.Has("生成CDK回调："));
}

TEST_F(ContentCheckTest, NotificationsOnAndroid) {
    StartSdk();
    auto* tools = SDKToolManager::Instance();
    tools->CheckAllowedUserNotification();
    // Result 0 means the permission is not held, and the check goes straight on to request it.
    EXPECT_TRUE(log_.Has("检查APP是否拥有消息权限结果=0"));
    EXPECT_TRUE(log_.Has("请求开启通知权限"));
    NotifyData n;
    n.notifyId = "n1";
    n.repeatType = 2;
    tools->CreateNotify(n);
    std::string sent;
    // Keeps the first argument of the last matching call in the journal.
    for (auto& c : device_.journal())
        if (c.method == "gameShowDelayNotify") sent = c.args[0];
    // Fields left unset are sent as null, not left out, and the text comparison also pins their
    // order.
    EXPECT_EQ(
        sent,
        R"({"notifyId":"n1","content":null,"startTimeStr":null,"repeatType":2,"endTimeStr":null,"title":null,"imgUrl":null,"mParams":null})");
    device_.patchProfile({{"values", {{"getGlobeIntent", R"({"CM_TYPE":"t","CM_ACTION":"a"})"}}}});
    auto p = tools->GetNotifyParams();
    // The intent has no CM_DATAFIELD, which is read as an empty string, so the joined text ends
    // with the separator.
    EXPECT_EQ(p.CM_TYPE + "|" + p.CM_ACTION + "|" + p.CM_DATAFIELD, "t|a|");
}

}  // namespace
}  // namespace sdk
