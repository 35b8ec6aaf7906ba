/*
 * Checks how AppUserManager turns account answers from the device into calls on the game's login
 * procedure. Answers are JSON texts that come from the device's patched profile or are passed
 * straight to the callbacks; RecordingLogin notes what the manager makes of them. Further cases
 * cover server error codes sent as messages, logout and account removal, sharing, and secrets that
 * must not appear in the log. The login state is static, so AccountTest sets it up before a test
 * and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "framework/data/clog.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/datamgr/data_sync.h"
#include "sdk/core/app_user_manager.h"
#include "tests/framework/data/log_capture.h"
#include "tests/sdk/services/services_fixture.h"

namespace {

using nlohmann::json;

// Writes each callback as a short text into one list, so a test can compare the kind, the
// arguments and the order of calls together. last is a copy of the user data and changes only when
// a user is passed, so it may still hold the data of an earlier login.
class RecordingLogin : public gf::ILoginProcedure {
public:
    void Init(const std::string&, const std::string&) override {}
    void loginCallback(int code, const std::string& info) override {
        calls.push_back("login " + std::to_string(code) + " " + info);
    }
    void loginCallback3p0(int code, const gf::LoginUserData* user) override {
        calls.push_back("3p0 " + std::to_string(code));
        if (user) last = *user;
    }
    void LoginInvalid() override { calls.push_back("invalid"); }
    void LoginInvalid(int code) override { calls.push_back("invalid " + std::to_string(code)); }
    void SdkLinginOutCallBack() override { calls.push_back("removed"); }
    std::vector<std::string> calls;
    gf::LoginUserData last;
};

class AccountTest : public ServicesTest {
protected:
    AccountTest() {
        // Logging has to be on: several tests check that a secret is absent from the log, which
        // would prove nothing if no lines were written.
        gf::CLog::ActiveLogTag(gf::kDefaultLogTags);
        gf::CLog::SetIsShowLog(true);
        user = sdk::AppUserManager::Instance();
        user->LoginProcedure = &login;
        gf::ILoginProcedure::IsLoginInvalid = false;
        gf::ILoginProcedure::accountType = gf::AccountType::None;
    }
    ~AccountTest() override {
        // The manager's pointer, the login state, the cipher's hooks and the save switch live
        // outside this object. They are reset here, while login still exists, so that the next
        // test does not start with them.
        user->LoginProcedure = nullptr;
        gf::ILoginProcedure::IsLoginInvalid = false;
        gf::ILoginProcedure::accountType = gf::AccountType::None;
        gf::FileCipher::SetLocalData({});
        gf::DataManagerPool::SetSaveDisabled(false);
        std::error_code ec;
        std::filesystem::remove_all(dir(), ec);
    }
    // Sets what the device answers when asked for the user. The record goes in as text, since the
    // manager has to parse it, and accounts is the part that the tests vary.
    void UserRecord(json accounts) {
        json record{{"userId", "sdk-user"},
                    {"token", "tok-secret"},
                    {"accountInfo", std::move(accounts)},
                    {"userInfo", {{"deviceId", "dev-1"}}}};
        device->patchProfile({{"values", {{"serverLoginGetUserInfoStatic", record.dump()}}}});
    }
    LogCapture log;
    RecordingLogin login;
    sdk::AppUserManager* user = nullptr;
};

TEST_F(AccountTest, ServerLoginTypeTable) {
    // text is the type expected in the login data, or nullopt where the pair has none, as for 2/5.
    // userId is the SDK's id except for 5/0, where the device id takes its place.
    struct Row {
        int type, subType;
        std::optional<std::string> text;
        std::string userId;
    };
    const Row rows[] = {
        {2, 1, "2", "sdk-user"},          {2, 2, "1", "sdk-user"},  {2, 3, "7", "sdk-user"},
        {2, 7, "8", "sdk-user"},          {2, 8, "11", "sdk-user"}, {5, 0, "0", "dev-1"},
        {2, 5, std::nullopt, "sdk-user"}, {1, 11, "2", "sdk-user"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + "/" + std::to_string(r.subType));
        UserRecord(json::array({{{"type", r.type}, {"subType", r.subType}}}));
        // Each row expects exactly one call, so those of the row before must go.
        login.calls.clear();
        user->serverLoginResultCallBack(R"({"type":"1"})");
        ASSERT_EQ(login.calls, std::vector<std::string>{"3p0 1"});
        EXPECT_EQ(login.last.type, r.text);
        EXPECT_EQ(login.last.userId, r.userId);
        EXPECT_EQ(login.last.deviceId, "dev-1");
    }
    UserRecord(json::array());
    user->serverLoginResultCallBack(R"({"type":1})");
    EXPECT_TRUE(log.has("Login:登录异常，SDK返回的accountInfo账号信息为空"));
    // The last row left "2" in last.type, so an empty value here shows that user data without a
    // type did reach the procedure.
    EXPECT_FALSE(login.last.type.has_value());

    login.calls.clear();
    user->serverLoginResultCallBack(R"({"type":"2"})");
    user->serverLoginResultCallBack("{}");
    // The code is passed on as it came, and an answer without a type counts as 0.
    EXPECT_EQ(login.calls, (std::vector<std::string>{"3p0 2", "3p0 0"}));
    EXPECT_FALSE(log.has("tok-secret"));
    EXPECT_TRUE(log.has("[SDK:] </color>Login:收到3.0登陆回调")) << "under the SDK's tag";
}

TEST_F(AccountTest, LoginAnswerReachesTheProcedureAndTheOneShotCallbackOnce) {
    device->patchProfile({{"account", {{"loginCode", "1"}, {"userInfo", R"({"token":"t0k"})"}}}});
    std::vector<std::string> once;
    user->LoginComStatic_Override(
        1, [&](int code, const std::string& info) { once.push_back(std::to_string(code) + info); });
    // The device's answer arrives while these frames run, not inside the login call.
    frames(5, 0.1);
    // The second answer goes to the procedure alone, because the one-shot callback was used up by
    // the first.
    user->loginCallback(R"({"code":"3","userInfo":"again"})");
    EXPECT_EQ(once, std::vector<std::string>{R"(1{"token":"t0k"})"});
    EXPECT_EQ(login.calls,
              (std::vector<std::string>{R"(login 1 {"token":"t0k"})", "login 3 again"}));
    EXPECT_TRUE(log.has("Login:收到登陆回调"));
    for (const auto& line : log.lines()) {
        if (line.find("Login:收到登陆回调") != std::string::npos) {
            // The procedure gets the info with the token, but the log line about the same answer
            // must not show it.
            EXPECT_EQ(line.find("t0k"), std::string::npos) << line;
            EXPECT_NE(line.find("[SDK:]"), std::string::npos) << "under the SDK's tag: " << line;
        }
    }

    user->loginCallback("not json");
    // An answer that cannot be parsed still reaches the procedure, as code 0 with empty info, so
    // the game is not left waiting.
    EXPECT_EQ(login.calls.back(), "login 0 ");
    EXPECT_TRUE(log.has("登录回调数据解析异常"));
    {
        RecordingLogin gone;
        user->LoginProcedure = &gone;
    }
    EXPECT_EQ(user->LoginProcedure, nullptr);  // a procedure that went away is forgotten
    user->loginCallback("{}");
    EXPECT_TRUE(log.has("登录流程为null"));
}

TEST_F(AccountTest, TokenErrorsInvalidateTheLogin) {
    gf::ILoginProcedure::accountType = gf::AccountType::Tourist;
    EXPECT_TRUE(user->IsUseServer());
    EXPECT_TRUE(gf::DataSync::IsUseServer());
    // These codes lie next to the ones that end a login and must change nothing.
    for (int code : {1005, 1007, 1020}) {
        gf::MsgDispatcher::SendMessage("GF_HttpServerErrorCode",
                                       gf::Args::Of(code, std::string("x")));
    }
    // 1019 does end a login, but only as an integer followed by a text. Without the text, or with
    // the code as a string, the message is ignored.
    gf::MsgDispatcher::SendMessage("GF_HttpServerErrorCode", gf::Args::Of(1019));
    gf::MsgDispatcher::SendMessage("GF_HttpServerErrorCode",
                                   gf::Args::Of(std::string("1019"), std::string("x")));
    EXPECT_TRUE(login.calls.empty());
    EXPECT_TRUE(user->IsUseServer());
    for (int code : {1004, 1006, 1019}) {
        SCOPED_TRACE(code);
        // The flag stays set once a login is invalid. Without this reset the check below would
        // pass on the work of the previous code.
        gf::ILoginProcedure::IsLoginInvalid = false;
        login.calls.clear();
        gf::MsgDispatcher::SendMessage("GF_HttpServerErrorCode",
                                       gf::Args::Of(code, std::string("m")));
        EXPECT_TRUE(gf::ILoginProcedure::IsLoginInvalid);
        // Both overloads are called, the one without a code first, so a procedure that acts in
        // both would act twice.
        EXPECT_EQ(login.calls,
                  (std::vector<std::string>{"invalid", "invalid " + std::to_string(code)}));
        EXPECT_FALSE(user->IsUseServer());
        EXPECT_FALSE(gf::DataSync::IsUseServer());
    }
}

TEST_F(AccountTest, LogoutClearsAndQuitsRemovalClearsAndTells) {
    const auto folder = dir() / "userdata";
    std::filesystem::create_directories(folder);
    auto touch = [&] { std::ofstream(folder / "Progress.txt") << "x"; };
    // Tells the cipher where the data lies, which folders to clear and how to stop saving. The
    // lambdas hold their own copy of folder, so they do not depend on this function's variables.
    gf::FileCipher::SetLocalData({
        .dataFolder = [folder](bool) { return folder; },
        .clearFolders = [folder] { return std::vector<std::filesystem::path>{folder}; },
        .disableSaving = [] { gf::DataManagerPool::SetSaveDisabled(true); },
    });
    device->patchProfile({{"account", {{"answerLogout", true}, {"answerRemoval", true}}}});
    int told = 0;
    user->AddSDKLoginOutUserOver([&] { ++told; });

    touch();
    user->DoAccountLoginOffStatic();
    frames(5, 0.1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(login.calls, std::vector<std::string>{"removed"});
    EXPECT_FALSE(std::filesystem::exists(folder / "Progress.txt"));
    // With saving off, data still held in memory does not bring the deleted files back. Removal
    // leaves the game running, unlike the logout below.
    EXPECT_TRUE(gf::DataManagerPool::IsSaveDisabled());
    EXPECT_FALSE(player.app().quitRequested());

    // The removal deleted the file, so it is made again; otherwise the second check would pass
    // without any clearing.
    touch();
    user->ServerLoginExitStatic();
    frames(5, 0.1);
    EXPECT_TRUE(log.has("收到登出回调：serverLoginStateExitCallBack"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Progress.txt"));
    EXPECT_TRUE(player.app().quitRequested());
}

TEST_F(AccountTest, ShowShareUsesTheOnlineTitleOrTheDefault) {
    device->patchProfile({{"values", {{"getShareUrl", "L"}}}});
    mark();
    user->ShowShare("T", "ignored");
    // The link is appended to the title, T + L = TL, and also sent by itself. The second argument
    // of ShowShare is not used.
    EXPECT_EQ(sent({"shareText"}), std::vector<std::string>{"shareText(TL|TL|L)"});
    device->patchProfile({{"onlineParams", {{"EnShare", "E"}}}});
    mark();
    user->ShowShare("T", "ignored");
    auto got = sent({"shareText"});
    // The online parameters may be cached from the first read; either way the link follows.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0] == "shareText(EL|EL|L)" || got[0] == "shareText(TL|TL|L)") << got[0];
    mark();
    // Both methods end in the same device call. ShowShareApp passes its type 3 and fills the third
    // field, while WXShareAppMessage sends type 0, leaves the third field empty and puts img in
    // the fourth.
    user->ShowShareApp(3, "t", "c");
    user->WXShareAppMessage("w", "img");
    EXPECT_EQ(sent({"shareApp"}),
              (std::vector<std::string>{"shareApp(3|t|c||[]|0)", "shareApp(0|w||img|[]|0)"}));
}

TEST_F(AccountTest, SecretsStayOutOfTheBridgeLines) {
    device->patchProfile({{"values",
                           {{"loginGetCurrentUserInfo", R"({"userName":"li","password":"pw-9"})"},
                            {"serverLoginGetUserInfoStatic", R"({"token":"tk-7"})"}}}});
    // The caller gets the answer whole, password included; just the log line has to do without it.
    EXPECT_EQ(user->LoginGetCurrentUserInfo(), R"({"userName":"li","password":"pw-9"})");
    user->ServerNoUiLoginAppStatic("2", "open-1", "union-pw");
    user->ServerLoginGetUserInfoStatic();
    // These lines must be present first, so that the missing secrets below mean they were left out
    // and not that nothing was logged. The type and open id may be shown, the third argument may
    // not.
    EXPECT_TRUE(log.has("调用安卓loginGetCurrentUserInfo::  返回值为：["));
    EXPECT_TRUE(log.has("调用安卓serverNoUiLoginAppStatic: atype[2]openId[open-1]"));
    EXPECT_TRUE(log.has("调用安卓serverLoginGetUserInfoStatic: "));
    EXPECT_FALSE(log.has("pw-9"));
    EXPECT_FALSE(log.has("union-pw"));
    EXPECT_FALSE(log.has("tk-7"));
}

}  // namespace
