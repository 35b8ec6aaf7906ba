// The login's environment facts and its reports: what each step sends, exactly as the device
// gets it.
#include <sys/utsname.h>

#include "engine/system/system.h"
#include "tests/game/common/login_fixture.h"

namespace game::login::test {
namespace {

// The defaults are read before each setter is used, so they must still be in place when the test
// begins.
TEST_F(LoginTest, HelperDefaultsAndSetters) {
    EXPECT_EQ(LoginHelper::GetAppVersion(), "1.15.0");
    // An empty version counts as none: the getter keeps answering 1.15.0, and the first non-empty
    // value replaces it.
    LoginHelper::SetAppVersion("");
    EXPECT_EQ(LoginHelper::GetAppVersion(), "1.15.0");
    LoginHelper::SetAppVersion("2.3.4");
    EXPECT_EQ(LoginHelper::GetAppVersion(), "2.3.4");
    EXPECT_EQ(LoginHelper::GetSelectLobby(), 0);
    LoginHelper::SetSelectLobby(3);
    EXPECT_EQ(LoginHelper::GetSelectLobby(), 3);
    EXPECT_EQ(LoginHelper::GetUserChannerl(), std::nullopt);
    LoginHelper::SetUserChannel("ch");
    EXPECT_EQ(LoginHelper::GetUserChannerl(), "ch");
    // The channel is optional: nullopt takes it away again, which is a different answer from an
    // empty string.
    LoginHelper::SetUserChannel(std::nullopt);
    EXPECT_EQ(LoginHelper::GetUserChannerl(), std::nullopt);
    EXPECT_EQ(LoginHelper::GetPlatform(), "") << "a desktop build";
    EXPECT_EQ(LoginHelper::GetOSType(), OSType::Android);
    // The kernel's own line: it names the system and the release uname() reports.
    utsname uts{};
    ASSERT_EQ(uname(&uts), 0);
    // On a system whose sysname is "Linux" the text has to start with "Linux version ". rfind with
    // position 0 can match only at the start, so it works as a prefix test.
    const std::string os = LoginHelper::GetOperatingSystem();
    EXPECT_EQ(os.rfind(std::string(uts.sysname) + " version ", 0), 0u) << os;
    EXPECT_NE(os.find(uts.release), std::string::npos) << os;
    EXPECT_FALSE(LoginHelper::GetDeviceModel().empty());
}

TEST_F(LoginTest, HelperReadsTheSdk) {
    // The keys are the device methods behind the getters, so each pair fixes which call feeds
    // which getter.
    Values({{"getNetworkTypeStatic", "4g"},
            {"getPackageName", "com.test.tea"},
            {"getVersionName", "9.9"},
            {"getOsCountryCode", "CN"},
            {"getAppChannel", "store"}});
    EXPECT_EQ(LoginHelper::GetNetType(), "4g");
    EXPECT_EQ(LoginHelper::GetPackageName(), "com.test.tea");
    EXPECT_EQ(LoginHelper::GetVersionName(), "9.9");
    EXPECT_EQ(LoginHelper::GetCountry(), "CN");
    EXPECT_EQ(LoginHelper::GetAppChannel(), "store");
    // The network type is asked for again rather than remembered from the first read, and an empty
    // answer is handed on unchanged.
    Values({{"getNetworkTypeStatic", ""}});
    EXPECT_EQ(LoginHelper::GetNetType(), "");
}

// The engine's own id: made once, kept in the stored preferences, not the SDK's device id.
TEST_F(LoginTest, DeviceIdIsTheEnginesOwn) {
    const std::string id = LoginHelper::GetDeviceID();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(LoginHelper::GetDeviceID(), id);
    EXPECT_EQ(player->prefs().getString("System.UniqueDeviceId"), id);
    // A missing SDK id becomes an empty string here, which the 32-character id differs from as
    // well.
    EXPECT_NE(id, sdk::AppInfoManager::Instance()->GetDeviceId().value_or(""));
    // A second Prefs on the same file sees only what was written out, so this shows that the id
    // was stored and not just held in memory.
    eng::Prefs again(player->prefs().file());
    EXPECT_EQ(eng::system::uniqueDeviceId(again), id) << "kept across runs";
}

// The payloads are compared as text, so the order of the properties counts and one property too
// many fails the row.
TEST_F(LoginTest, ReportsFillExactlyTheirProperties) {
    struct Case {
        std::function<void()> send;
        const char* event;
        // The payload up to its last comma; the common tail completes it.
        const char* json;
    };
    // The first row, for example, expects {"login_type":1,"game_name":"milktea"}.
    const std::string tail = R"("game_name":"milktea"})";
    // The rows depend on their order. The login_server row with 42 sets the uid that the rows
    // after it expect, until the second login_server row sets it to "0". That row also shows that
    // an empty error message is left out of the payload. The flags (true, false) of the first one
    // come out as login_isnewdevice 1 and login_isnewplayer 0, in the reverse of their order as
    // arguments.
    const Case cases[] = {
        {[] { Report::ReportLoginRequest(1); }, "login_request", R"({"login_type":1,)"},
        {[] { Report::ReportLoginRequest(0); }, "login_request", R"({"login_type":0,)"},
        {[] { Report::ReportLoginSdk(0, "why"); }, "login_sdk",
         R"({"login_errormsg":"why","login_result":0,)"},
        {[] { Report::ReportLoginStartServer("u-1"); }, "login_startserver",
         R"({"login_usreid":"u-1",)"},
        {[] { Report::ReportLoginServer(42, 1, "r", true, false); }, "login_server",
         R"({"login_uid":"42","login_errormsg":"r","login_result":1,"login_isnewplayer":0,"login_isnewdevice":1,)"},
        {[] { Report::ReportLoginRegister(); }, "login_register", R"({"login_uid":"42",)"},
        {[] { Report::ReportLoginBind(); }, "login_bind", R"({"login_uid":"42",)"},
        {[] { Report::ReportLoginSynDataFsmSuccess(); }, "login_syndata_fsmsuccess",
         R"({"login_uid":"42",)"},
        {[] { Report::ReportLoginSuccess(); }, "login_success", R"({"login_uid":"42",)"},
        {[] { Report::ReportLoginFail("late"); }, "login_fail",
         R"({"login_uid":"42","login_errormsg":"late",)"},
        {[] { Report::ReportLoginEnterFsm("CommonGameModule.Login.LoginSDK"); }, "login_enterfsm",
         R"({"login_fsmname":"CommonGameModule.Login.LoginSDK",)"},
        {[] { Report::ReportLoginLeaveFsm("CommonGameModule.Login.LoginSDK"); }, "login_leavefsm",
         R"({"login_fsmname":"CommonGameModule.Login.LoginSDK",)"},
        // A failed game-server login: the later reports of the attempt carry "0".
        {[] { Report::ReportLoginServer(0, 0, "", false, false); }, "login_server",
         R"({"login_uid":"0","login_result":0,"login_isnewplayer":0,"login_isnewdevice":0,)"},
        {[] { Report::ReportLoginFail("x"); }, "login_fail",
         R"({"login_uid":"0","login_errormsg":"x",)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Counted before sending, so that the step must add exactly one report and back() is that
        // one.
        const std::size_t before = device->reports().size();
        c.send();
        ASSERT_EQ(device->reports().size(), before + 1);
        const auto& sent = device->reports().back();
        EXPECT_EQ(sent.method, "onNewEvent");
        ASSERT_EQ(sent.args.size(), 2u);
        EXPECT_EQ(sent.args[0], c.event);
        EXPECT_EQ(sent.args[1], c.json + tail);
    }
}

}  // namespace
}  // namespace game::login::test
