// One login attempt per row, from the server check to its end: what the player's device and
// the game server saw, where the machine stopped and which account is in use.
#include <cctype>

#include "tests/game/common/login_fixture.h"

namespace game::login::test {
namespace {

using Fault = testsupport::Fault;
using AT = gf::AccountType;

// Declared ahead because the two types need each other: the callbacks of Row take the scenario,
// and the scenario is parameterised with Row.
class LoginScenario;

// The expected lists cover everything since Start, so a row with a switch also holds the progress
// and reports of the first login before it.
struct Row {
    const char* name;
    // Has to bring the machine to its final state, since the common checks follow at once.
    std::function<void(LoginScenario&)> drive;
    // The progress codes in the order they were sent, compared as a whole.
    std::vector<int> progress;
    // The short name; StateName turns it into the one the machine gives.
    const char* endState;
    AT accountType;
    // The events in order. The reports of entering and leaving a state are not listed in the rows.
    std::vector<std::string> reports;
    // Further checks of the row, after the common ones.
    std::function<void(LoginScenario&)> check = {};
};

// The using lines make the fixture's members public here. The callbacks of the rows and
// TouristThenSwitch are not members of the class and reach everything through a reference.
class LoginScenario : public LoginTest, public ::testing::WithParamInterface<Row> {
public:
    using LoginTest::Account;
    using LoginTest::Advance;
    using LoginTest::Await;
    using LoginTest::FirstLogin;
    using LoginTest::Held;
    using LoginTest::Login;
    using LoginTest::login;
    using LoginTest::player;
    using LoginTest::ReportJson;
    using LoginTest::Requests;
    using LoginTest::saved;
    using LoginTest::Sent;
    using LoginTest::server;
    using LoginTest::Settle;
    using LoginTest::User;
    using LoginTest::Values;
};

// A tourist's first login, then a switch to the SDK account `userId`.
void TouristThenSwitch(LoginScenario& t, const std::string& userId, int code = 1) {
    // Without an SDK login the first login can only be a tourist's. It must be offered again
    // before CutoverLogin, which otherwise refuses the switch.
    t.Values({{"showLogin", false}});
    // A failed ASSERT leaves only this helper; the callback that called it goes on with its next
    // line.
    ASSERT_TRUE(t.FirstLogin());
    t.Values({{"showLogin", true}});
    t.Account(
        {{"loginCode", std::to_string(code)}, {"userInfo", "{userId=" + userId + ", type=1}"}});
    t.login.CutoverLogin();
    // This also returns when the procedure has asked its question and waits for LoginBindResult. A
    // new account with code 1 is then still in LoginServer, and the caller has to fire the answer
    // and settle again.
    t.Settle();
}

// The reports of a new tourist. There is no login_sdk among them, even in the rows where the SDK
// was asked and gave no usable user.
const std::vector<std::string> kFirstLogin = {
    "login_request",  "login_startserver",        "login_server",
    "login_register", "login_syndata_fsmsuccess", "login_success"};

// The progress lists share a pattern. A completed first login gives 0, 2, 3, 6, 8; a switch adds
// its own codes from 3 on, without 0 and 2; an attempt that fails ends with 4. "Bind time-out"
// reads as a first login (0, 2, 3, 6, 8), a switch as far as its sync (3, 6, 8) and the failure
// (4).
std::vector<Row> Rows() {
    return {
        {"saved user",
         [](LoginScenario& t) {
             t.saved = LoginScenario::User("saved-1", "1");
             // Put on the server before the login, so that the player counts as having data and no
             // upload has to be marked.
             t.server->SetUserData("saved-1", "LevelData", "\"l1\"", 1);
             t.FirstLogin();
         },
         {0, 2, 3, 6, 8},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success"},
         [](LoginScenario& t) {
             EXPECT_EQ(t.Sent("loginComStatic"), 0) << "the SDK is never asked";
             EXPECT_GT(t.login.Uid(), 0);
             EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(t.login.Uid()));
             EXPECT_EQ(t.Requests("/data/user/uploaded"), 0) << "the server has its data";
         }},
        {"no network",
         [](LoginScenario& t) {
             // Ends at the network check. The progress is the same as for the time-out below, but
             // no login_fail is sent.
             t.Values({{"getNetworkingStateStatic", 0}});
             t.FirstLogin();
         },
         {0, 1, 4},
         "IdelState",
         AT::None,
         {}},
        {"server check time-out",
         [](LoginScenario& t) {
             t.server->Script("/sys/nowTime", Fault::NoAnswer);
             t.login.CheckServerConnection();
             // Waiting for the request first makes sure that the time added below counts against
             // this state's limit.
             t.Held("/sys/nowTime");
             t.Advance(10.25);
         },
         {0, 1, 4},
         "IdelState",
         AT::None,
         {"login_fail"}},
        {"game-server time-out",
         [](LoginScenario& t) {
             t.server->Script("/auth/login", Fault::NoAnswer);
             t.login.CheckServerConnection();
             t.Held("/auth/login");
             // A quarter second past the limit of 10 s. A login_server report is sent for the
             // missing answer too, before login_fail.
             t.Advance(10.25);
         },
         {0, 2, 3, 6, 7, 4},
         "IdelState",
         AT::None,
         {"login_request", "login_startserver", "login_server", "login_fail"}},
        {"game-server answer without data",
         [](LoginScenario& t) {
             // An answer without data leaves the same progress and reports as no answer at all,
             // only without the wait.
             t.server->Script("/auth/login", Fault::NoData);
             t.FirstLogin();
         },
         {0, 2, 3, 6, 7, 4},
         "IdelState",
         AT::None,
         {"login_request", "login_startserver", "login_server", "login_fail"}},
        {"sync time-out",
         [](LoginScenario& t) {
             t.server->Script("/data/private/version", Fault::NoAnswer);
             t.login.CheckServerConnection();
             t.Held("/data/private/version");
             // The sync has 30 s, three times the limit of the two checks above. Progress 8 has
             // been sent by then, so it does not mean that the login is complete.
             t.Advance(30.25);
         },
         {0, 2, 3, 6, 8, 4},
         "IdelState",
         AT::None,
         {"login_request", "login_startserver", "login_server", "login_register", "login_fail"},
         [](LoginScenario& t) {
             EXPECT_EQ(gf::GlobalData::LoginUserID(), "") << "the previous user id is back";
             EXPECT_EQ(t.login.fails.back(), LoginFailCode::SynData);
         }},
        {"SDK code 0 in a first login: tourist",
         [](LoginScenario& t) {
             t.Values({{"showLogin", true}});
             // In a first login a refusal by the SDK is no failure: the player goes on as a
             // tourist, with type "0" and the device id as user id.
             t.Account({{"loginCode", "0"}});
             t.FirstLogin();
         },
         {0, 2, 3, 6, 8},
         "LoginSuccess",
         AT::Tourist,
         kFirstLogin,
         [](LoginScenario& t) {
             EXPECT_EQ(t.Sent("loginComStatic"), 1);
             ASSERT_TRUE(t.saved);
             EXPECT_EQ(t.saved->type, "0");
             EXPECT_EQ(t.saved->userId, sdk::AppInfoManager::Instance()->GetDeviceId());
             EXPECT_EQ(t.Requests("/data/user/uploaded"), 1) << "a new player's data is marked";
         }},
        {"SDK code 0 in a switch: old account back",
         [](LoginScenario& t) { TouristThenSwitch(t, "acc-1", 0); },
         {0, 2, 3, 6, 8, 3, 4},
         "LoginSuccess",
         AT::Tourist,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk", "login_fail"},
         [](LoginScenario& t) {
             // Both records name the same account again, and the user id follows LastUid.
             EXPECT_EQ(t.login.useInfo(), t.login.LastUseInfo());
             EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(t.login.LastUid()));
             EXPECT_EQ(t.login.fails.back(), LoginFailCode::SDKCutoverLogin);
             // The uid in the report is that of the old account, and the message ends with the
             // SDK's code.
             EXPECT_EQ(t.ReportJson("login_fail").back(),
                       R"({"login_uid":")" + std::to_string(t.login.LastUid()) +
                           R"(","login_errormsg":"SDK登录失败：0","game_name":"milktea"})");
             EXPECT_EQ(t.login.GetSdkLoginType(), SdkLoginType::Login) << "the switch is over";
         }},
        {"SDK window without an answer",
         [](LoginScenario& t) {
             // Two spans follow each other. The game is paused for the first 60 s, and only then
             // do 10 s of waiting begin: at 59 + 1 + 9.5 = 69.5 s the machine is still in
             // LoginSDK, at 70.25 s the attempt has failed.
             t.Values({{"showLogin", true}});
             t.Account({{"answerLogin", false}});
             t.login.CheckServerConnection();
             // The server check has to be answered before the SDK is asked, so the state is
             // awaited before time is moved on.
             t.Await([&] { return t.login.State() == StateName("LoginSDK"); });
             t.Advance(59);
             EXPECT_EQ(t.login.State(), StateName("LoginSDK")) << "no time-out at 59 s";
             EXPECT_EQ(t.player->time().timeScale, 0.f) << "paused while the window is up";
             t.Advance(1);
             EXPECT_EQ(t.player->time().timeScale, 1.f) << "the pause ends at 60 s";
             t.Advance(9.5);
             EXPECT_EQ(t.login.State(), StateName("LoginSDK"));
             t.Advance(0.75);
         },
         {0, 2, 3, 4},
         "IdelState",
         AT::None,
         {"login_request", "login_fail"}},
        {"switch to a new account, bind",
         [](LoginScenario& t) {
             TouristThenSwitch(t, "acc-new");
             EXPECT_EQ(t.login.calls.back(), "ask new");
             EXPECT_EQ(t.login.State(), StateName("LoginServer"));
             // Twice the limit of an unanswered game-server login, which shows that the player may
             // take any time over the question.
             t.Advance(20);  // no limit once answered
             EXPECT_EQ(t.login.State(), StateName("LoginServer"));
             // True binds the tourist's data to the new account, so the sync report is replaced by
             // login_bind.
             t.login.Fire(LoginFSMEvent::LoginBindResult, true);
             t.Settle();
         },
         {0, 2, 3, 6, 8, 3, 6, 8},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk",
          "login_startserver", "login_server", "login_register", "login_bind", "login_success"},
         [](LoginScenario& t) {
             EXPECT_EQ(t.Requests("/data/bind"), 1);
             // After a bind the user id in use is the tourist's and not the new account's, the
             // opposite of the next row.
             EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(t.login.LastUid()))
                 << "the tourist's data stays in use";
         }},
        {"switch to a new account, no bind",
         [](LoginScenario& t) {
             TouristThenSwitch(t, "acc-new");
             // False leaves the tourist's data behind: no bind request is made, and the new
             // account's own data is synced.
             t.login.Fire(LoginFSMEvent::LoginBindResult, false);
             t.Settle();
         },
         {0, 2, 3, 6, 8, 3, 6, 8},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk",
          "login_startserver", "login_server", "login_register", "login_syndata_fsmsuccess",
          "login_success"},
         [](LoginScenario& t) {
             EXPECT_EQ(t.Requests("/data/bind"), 0);
             EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(t.login.Uid()));
             EXPECT_NE(t.login.Uid(), t.login.LastUid());
         }},
        {"switch to an account with data, no question",
         [](LoginScenario& t) {
             // Logging in once beforehand makes the account known, which is why the switch sends
             // no second login_register.
             t.Login("acc-old");  // the server knows the account
             // With data on the server and the question not allowed, the switch runs to its end
             // without a LoginBindResult.
             t.server->SetUserData("acc-old", "LevelData", "\"old\"", 3);
             TouristThenSwitch(t, "acc-old");
         },
         {0, 2, 3, 6, 8, 3, 6, 8},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk",
          "login_startserver", "login_server", "login_syndata_fsmsuccess", "login_success"}},
        {"switch to an account with data, question allowed",
         [](LoginScenario& t) {
             // Set before the switch, because the question is asked during it. The account is the
             // same as in the row above, but now the procedure stops with "ask old", and the
             // answer true leads to a bind instead of a sync.
             t.login.allowOld = true;
             t.Login("acc-old");
             t.server->SetUserData("acc-old", "LevelData", "\"old\"", 3);
             TouristThenSwitch(t, "acc-old");
             EXPECT_EQ(t.login.calls.back(), "ask old");
             t.login.Fire(LoginFSMEvent::LoginBindResult, true);
             t.Settle();
         },
         {0, 2, 3, 6, 8, 3, 6, 8},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk",
          "login_startserver", "login_server", "login_bind", "login_success"}},
        {"no data sync wanted",
         [](LoginScenario& t) {
             // The login still passes through the same progress codes, but no version is
             // requested, the sync report is missing and the account type is OnlyLogin.
             t.login.needSyn = false;
             t.FirstLogin();
         },
         {0, 2, 3, 6, 8},
         "LoginSuccess",
         AT::OnlyLogin,
         {"login_request", "login_startserver", "login_server", "login_register", "login_success"},
         [](LoginScenario& t) {
             EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(t.login.Uid()));
             EXPECT_EQ(t.Requests("/data/private/version"), 0);
         }},
        {"bind time-out: old account back",
         [](LoginScenario& t) {
             // The bind request is held until its 10 s are over; no login_bind is sent then, only
             // login_fail.
             t.server->Script("/data/bind", Fault::NoAnswer);
             TouristThenSwitch(t, "acc-new");
             t.login.Fire(LoginFSMEvent::LoginBindResult, true);
             t.Held("/data/bind");
             t.Advance(10.25);
         },
         {0, 2, 3, 6, 8, 3, 6, 8, 4},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk",
          "login_startserver", "login_server", "login_register", "login_fail"},
         [](LoginScenario& t) {
             EXPECT_EQ(t.login.fails.back(), LoginFailCode::SDKCutoverLogin);
             EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(t.login.LastUid()));
         }},
        {"bind answer without data fails the bind",
         [](LoginScenario& t) {
             // Here an answer does arrive, so login_bind is reported before login_fail, unlike in
             // the time-out above.
             t.server->Script("/data/bind", Fault::NoData);
             TouristThenSwitch(t, "acc-new");
             t.login.Fire(LoginFSMEvent::LoginBindResult, true);
             t.Settle();
         },
         {0, 2, 3, 6, 8, 3, 6, 8, 4},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk",
          "login_startserver", "login_server", "login_register", "login_bind", "login_fail"}},
        {"SDK success without a readable user: tourist",
         [](LoginScenario& t) {
             t.Values({{"showLogin", true}});
             // Code 1 alone is not enough: without user information the first login falls back to
             // a tourist, as it does with code 0.
             t.Account({{"loginCode", "1"}, {"userInfo", ""}});
             t.FirstLogin();
         },
         {0, 2, 3, 6, 8},
         "LoginSuccess",
         AT::Tourist,
         kFirstLogin},
        {"SDK success without a readable user in a switch: old account back",
         [](LoginScenario& t) {
             // The steps are written out because TouristThenSwitch puts a userId into the user
             // information, and this row needs one without it.
             t.Values({{"showLogin", false}});
             ASSERT_TRUE(t.FirstLogin());
             t.Values({{"showLogin", true}});
             t.Account({{"loginCode", "1"}, {"userInfo", "{nickName=x}"}});
             t.login.CutoverLogin();
             t.Settle();
         },
         {0, 2, 3, 6, 8, 3, 4},
         "LoginSuccess",
         AT::Tourist,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_sdk", "login_fail"}},

        {"the saved user keeps no password",
         [](LoginScenario& t) {
             t.Values({{"showLogin", true}});
             // The SDK sends a password along; the login uses the user, but the stored copy must
             // not contain it.
             t.Account({{"loginCode", "1"}, {"userInfo", "{userId=acc-9, type=1, password=pw}"}});
             t.FirstLogin();
         },
         {0, 2, 3, 6, 8},
         "LoginSuccess",
         AT::Account,
         {"login_request", "login_sdk", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success"},
         [](LoginScenario& t) {
             ASSERT_TRUE(t.saved);
             EXPECT_EQ(t.saved->userId, "acc-9");
             EXPECT_FALSE(t.saved->password);
         }},
        {"default tourist login, SDK login offered",
         [](LoginScenario& t) {
             // The SDK login is available but not used: the tourist is chosen without a call to
             // loginComStatic.
             t.login.IsDefaultTouristLogin = true;
             t.Values({{"showLogin", true}});
             t.FirstLogin();
         },
         {0, 2, 3, 6, 8},
         "LoginSuccess",
         AT::Tourist,
         kFirstLogin,
         [](LoginScenario& t) {
             EXPECT_EQ(t.Sent("loginComStatic"), 0);
             ASSERT_TRUE(t.saved);
             EXPECT_EQ(t.saved->type, "0");
         }},
        {"SDK window without an answer in a switch: old account back",
         [](LoginScenario& t) {
             t.Values({{"showLogin", false}});
             ASSERT_TRUE(t.FirstLogin());
             t.Values({{"showLogin", true}});
             t.Account({{"answerLogin", false}});
             t.login.CutoverLogin();
             // The same two spans as in a first login: after 60 s the machine is still in
             // LoginSDK, and 10.25 s later the switch has failed. As no answer came, there is no
             // login_sdk report.
             t.Advance(60);
             EXPECT_EQ(t.login.State(), StateName("LoginSDK"));
             t.Advance(10.25);
         },
         {0, 2, 3, 6, 8, 3, 4},
         "LoginSuccess",
         AT::Tourist,
         {"login_request", "login_startserver", "login_server", "login_register",
          "login_syndata_fsmsuccess", "login_success", "login_request", "login_fail"},
         [](LoginScenario& t) {
             EXPECT_EQ(t.login.fails.back(), LoginFailCode::SDKCutoverLogin);
             // A window left unanswered restores the old account just as a refusal does.
             EXPECT_EQ(t.login.useInfo(), t.login.LastUseInfo());
         }},
    };
}

// Runs one row: drive does the attempt, the common checks compare its traces, and the row's own
// check comes last.
TEST_P(LoginScenario, Runs) {
    const Row& row = GetParam();
    Start();
    row.drive(*this);
    EXPECT_EQ(Progress(), row.progress);
    EXPECT_EQ(login.State(), StateName(row.endState));
    EXPECT_EQ(gf::ILoginProcedure::accountType, row.accountType);
    EXPECT_EQ(Reports(), row.reports);
    EXPECT_FALSE(Paused()) << "no path leaves the game paused";
    EXPECT_FALSE(login.IsLogining());
    EXPECT_FALSE(gf::DataManagerPool::IsSaveDisabled()) << "saving works again";
    // Most rows could do without further checks; calling an empty std::function would throw, so it
    // is tested first.
    if (row.check) row.check(*this);
}

// The names of the tests come from the rows, so two rows may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Rows, LoginScenario, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = info.param.name;
                             // Test names may hold only letters, digits and underscores: "no
                             // network" becomes "no_network". The cast is needed because isalnum
                             // is undefined for negative values, which a plain char can have.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace game::login::test
