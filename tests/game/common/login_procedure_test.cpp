// The procedure's own operations around the attempts: refusals, the logout answers, the
// bus answers it listens to, the upload of the user extension, and the faults it mends.
#include "framework/kernel/core/global_event_type.h"
#include "game/common/login/login_test_component.h"
#include "tests/game/common/login_fixture.h"

namespace game::login::test {
namespace {

using Fault = testsupport::Fault;

// Counts the reports of entering a state whose payload contains the given text. Callers include
// the closing quote, as in ".IdelState\"", so that a longer name with the same beginning is not
// counted. The size test comes first because a report may have fewer than two arguments.
int EnterCount(LoginTest& t, const plat::Device& device, const std::string& state) {
    (void)t;
    int n = 0;
    for (const auto& r : device.reports())
        n += r.args.size() > 1 && r.args[0] == "login_enterfsm" &&
             r.args[1].find(state) != std::string::npos;
    return n;
}

// Two refusals are told apart by their code: CheckConnectionOften soon after a failed check,
// FSMStateError while an attempt is running.
TEST_F(LoginTest, ServerCheckRefusals) {
    Start();
    Values({{"getNetworkingStateStatic", 0}});
    // True means that the check was accepted, not that it succeeded: without a network the failure
    // is already recorded when the call returns.
    EXPECT_TRUE(login.CheckServerConnection());
    EXPECT_EQ(login.connectionFails, (std::vector{LoginFailCode::ServerConnection}));
    const auto progressBefore = Progress();

    // Within 10 s of a failed check: refused, nothing fired.
    Advance(9.5);
    // 9.5 s lie inside the 10 s; the 0.75 s added below make 10.25 s, just past them.
    EXPECT_FALSE(login.CheckServerConnection());
    EXPECT_EQ(login.connectionFails.back(), LoginFailCode::CheckConnectionOften);
    EXPECT_EQ(Progress(), progressBefore);
    EXPECT_EQ(login.State(), StateName("IdelState"));

    // After it: accepted again; while an attempt runs: a state error.
    Advance(0.75);
    Values({{"getNetworkingStateStatic", 1}});
    // The unanswered request keeps the attempt in its first state, so the second call meets a
    // running one.
    server->Script("/sys/nowTime", Fault::NoAnswer);
    EXPECT_TRUE(login.CheckServerConnection());
    EXPECT_FALSE(login.CheckServerConnection());
    EXPECT_EQ(login.connectionFails.back(), LoginFailCode::FSMStateError);
    EXPECT_EQ(login.State(), StateName("CheckServerConnection"));
}

// Each row breaks one condition of a switch and keeps the others. A refused switch logs its
// reason, sends no login_request and leaves the machine waiting. A user id that is not a number is
// treated like a missing one, so the last two rows share their message.
TEST_F(LoginTest, SwitchRefusals) {
    Start();
    struct Case {
        const char* name;
        bool channelLogin;
        bool savedUser;
        const char* userId;
        const char* logged;
    };
    const Case cases[] = {
        {"no SDK login", false, true, "10001", "Login:当前渠道不支持登陆"},
        {"no saved user", true, false, "10001", "上一个用户未登录到SDK，不能进行切换登陆"},
        {"no user id", true, true, "", "上一个用户UID为空，不能进行切换登陆"},
        {"user id not a number", true, true, "abc", "上一个用户UID为空，不能进行切换登陆"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Values({{"showLogin", c.channelLogin}});
        // The stored user is replaced for each row; nullptr stands for nobody having logged in
        // before.
        saved = c.savedUser ? User("u-1", "0") : nullptr;
        gf::GlobalData::SetLoginUserID(c.userId);
        ClearLines();
        // Reports pile up over the rows, so the count is compared with the one before the call.
        const int requests = int(ReportJson("login_request").size());
        login.CutoverLogin();
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(login.IsLogining());
        EXPECT_EQ(int(ReportJson("login_request").size()), requests);
        EXPECT_EQ(login.State(), StateName("IdelState"));
    }
}

// Only the integer 2 removes the account. 0, 1 and -1 change nothing, while a missing argument or
// the string "2" is logged as a parameter error. The removing row has to stay last, because the
// rows before it expect the account to be there still.
TEST_F(LoginTest, LogoutAnswers) {
    Start();
    saved = User("saved-1", "1");
    ASSERT_TRUE(FirstLogin());
    const std::string uid = gf::GlobalData::LoginUserID();
    struct Case {
        gf::Args args;
        bool removed;
        // Null where the row makes no check of the log.
        const char* error;
    };
    const Case cases[] = {
        {gf::Args::Of(0), false, nullptr},
        {gf::Args::Of(1), false, nullptr},
        {gf::Args::Of(-1), false, nullptr},  // the window's failure page; never opened here
        {gf::Args(), false, "Login:ReceiveLoginOut参数错误"},
        {gf::Args::Of("2"), false, "Login:ReceiveLoginOut参数错误"},
        {gf::Args::Of(2), true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.Size() ? "with an argument" : "without");
        ClearLines();
        gf::MsgDispatcher::SendMessage(gf::GlobalEventType::ReceiveLoginOut, c.args);
        if (c.error) {
            EXPECT_TRUE(Logged(c.error));
        }
        // A removal shows in four places at once: the global user id is emptied, the saved user is
        // gone, LastUid goes from 0 to -1 and Uid falls to 0.
        EXPECT_EQ(gf::GlobalData::LoginUserID(), c.removed ? "" : uid);
        EXPECT_EQ(saved != nullptr, !c.removed);
        EXPECT_EQ(login.LastUid(), c.removed ? -1 : 0);
        EXPECT_EQ(login.Uid(), c.removed ? 0 : std::stoll(uid));
    }
}

TEST_F(LoginTest, OtherBusAnswers) {
    Start();
    using M = std::map<std::string, std::string>;
    struct Case {
        const char* event;
        gf::Args args;
        const char* logged;
        // The entry that the procedure's handler must leave in login.calls; null means that the
        // message must not get that far.
        const char* call;
    };
    // The id has to come as a 64-bit integer together with the data. An int64 7 with a map arrives
    // as "other 7 data"; an int 7 with an empty map is logged and arrives as "other -1 null"; an
    // id alone is a parameter error and reaches no handler.
    const Case cases[] = {
        {"GF_ReceiveGetOtherGameData", gf::Args::Of(std::int64_t(7)),
         "Login:ReceiveGetOtherGameData参数错误", nullptr},
        {"GF_ReceiveGetOtherGameData", gf::Args::Of(7, M{}),
         "ReceiveGetOtherGameData:", "other -1 null"},
        {"GF_ReceiveGetOtherGameData", gf::Args::Of(std::int64_t(7), M{{"k", "v"}}), nullptr,
         "other 7 data"},
        {"GF_ReceiveUserAttachment", gf::Args(), "Login:ReceiveUserAttachment参数错误", nullptr},
        {"GF_ReceiveUserAttachment", gf::Args::Of(3), "Login:ReceiveUserAttachment参数错误",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        ClearLines();
        login.calls.clear();
        gf::MsgDispatcher::SendMessage(c.event, c.args);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
        // The whole list is compared, so a call that the row does not expect fails it too.
        EXPECT_EQ(login.calls,
                  c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    // The real answer of the server reaches the procedure.
    saved = User("saved-1", "1");
    ASSERT_TRUE(FirstLogin());
    // Emptied so that the wait below ends on the new answer and not on an entry left by the login.
    login.calls.clear();
    // The answer comes back over the server, unlike the messages sent by hand above, and so has to
    // be awaited.
    login.GetOtherPlayerData(10001, {"LevelData"});
    EXPECT_TRUE(Await([&] { return !login.calls.empty(); }));
    EXPECT_EQ(login.calls, (std::vector<std::string>{"other 10001 data"}));
}

TEST_F(LoginTest, UploadUserExtOnlyAfterALogin) {
    Start();
    ClearLines();
    // Before a login the extension is dropped with a log line; the checks at the end show that it
    // is not sent later either.
    login.UploadUserExt("ext-1");
    EXPECT_TRUE(Logged("请先登录完"));

    saved = User("saved-1", "1");
    // Holding the game-server login keeps the attempt open long enough to look at the flags that
    // are set only while it runs.
    server->Script("/auth/login", Fault::NoAnswer);
    login.CheckServerConnection();
    ASSERT_TRUE(Held("/auth/login"));
    EXPECT_TRUE(login.IsLogining());
    EXPECT_TRUE(gf::DataManagerPool::IsSaveDisabled()) << "nothing is saved during a login";
    // The script is lifted and the held request let go, so that the same attempt can finish and
    // give saving back.
    server->ClearScripts();
    server->ReleaseHeld();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(gf::DataManagerPool::IsSaveDisabled());

    login.UploadUserExt("ext-2");
    // The wait ends at the first upload; the checks below then make sure that it carries ext-2 and
    // that there is no other.
    ASSERT_TRUE(Await([&] { return Requests("/data/user/ext") > 0; }));
    for (const auto& e : server->Transcript())
        if (e.path == "/data/user/ext") {
            // A body without the field reads as an empty string and fails the comparison.
            EXPECT_EQ(e.body.value("userExt", ""), "ext-2");
        }
    EXPECT_EQ(Requests("/data/user/ext"), 1);
}

// The machine passes through its states twice, and then one LoginInvalid is fired. If the first
// stay had left its handler behind, the event would be handled twice and the waiting state entered
// more than once.
TEST_F(LoginTest, SecondLoginHoldsOneHandlerPerEvent) {
    Start();
    saved = User("saved-1", "1");
    ASSERT_TRUE(FirstLogin());
    login.Fire(LoginFSMEvent::LoginOut);
    EXPECT_EQ(login.State(), StateName("IdelState"));
    Advance(0.25);
    ASSERT_TRUE(FirstLogin());
    // Both logins have entered the waiting state before, so only the difference tells something.
    const int idle = EnterCount(*this, *device, ".IdelState\"");
    login.Fire(LoginFSMEvent::LoginInvalid);
    EXPECT_EQ(login.State(), StateName("IdelState"));
    EXPECT_EQ(EnterCount(*this, *device, ".IdelState\""), idle + 1);
}

// A first login's answer lifts the game-server limit; the next stay has its 10 s again.
TEST_F(LoginTest, GameServerLimitBackOnEveryEntry) {
    Start();
    saved = User("saved-1", "1");
    ASSERT_TRUE(FirstLogin());
    login.Fire(LoginFSMEvent::LoginOut);
    server->Script("/auth/login", Fault::NoAnswer);
    login.CheckServerConnection();
    // Time is moved on only when the request has reached the server, so that the machine is in the
    // game-server state when its limit begins to count.
    ASSERT_TRUE(Held("/auth/login"));
    // A quarter second over the 10 s. Had the limit stayed lifted since the first login, the
    // machine would still be waiting for the answer.
    Advance(10.25);
    EXPECT_EQ(login.State(), StateName("IdelState"));
    EXPECT_EQ(login.fails.back(), LoginFailCode::LoginServer);
}

// After a switch fails, a later failure is a first login's: nothing stale is restored.
TEST_F(LoginTest, FailedSwitchLeavesFirstLoginKind) {
    Start();
    // Without an SDK login the first login is a tourist's; it is offered again below, because a
    // switch is refused without it.
    Values({{"showLogin", false}});
    ASSERT_TRUE(FirstLogin());
    Values({{"showLogin", true}});
    // Code 0 from the SDK makes the switch fail, and the tourist stays in use.
    Account({{"loginCode", "0"}});
    login.CutoverLogin();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(login.fails.back(), LoginFailCode::SDKCutoverLogin);
    EXPECT_EQ(login.GetSdkLoginType(), SdkLoginType::Login);
    login.Fire(LoginFSMEvent::LoginOut);
    // The next attempt fails at the network check. If it still counted as a switch, it would end
    // as SDKCutoverLogin with the old account restored, not as ServerConnection in the waiting
    // state with no account type.
    Values({{"getNetworkingStateStatic", 0}});
    Advance(0.25);
    login.CheckServerConnection();
    EXPECT_EQ(login.State(), StateName("IdelState"));
    EXPECT_EQ(login.fails.back(), LoginFailCode::ServerConnection);
    EXPECT_EQ(gf::ILoginProcedure::accountType, gf::AccountType::None);
}

// A sync that times out after loading the new account's data reads the old account's back.
TEST_F(LoginTest, SyncTimeOutReadsTheRestoredUsersData) {
    Start();
    saved = User("user-a", "1");
    ASSERT_TRUE(FirstLogin());
    // A recognisable value is saved under the first user, to be looked for after the time-out.
    Model<gf::test::LevelData>().state = "\"a-progress\"";
    Model<gf::test::LevelData>().OnSave();
    const std::string a = gf::GlobalData::LoginUserID();
    login.Fire(LoginFSMEvent::LoginOut);

    saved = User("user-b", "1");
    // The second user's sync is held at its version request, after the user id has changed but
    // before the sync can complete.
    server->Script("/data/private/version", Fault::NoAnswer);
    Advance(0.25);
    login.CheckServerConnection();
    ASSERT_TRUE(Held("/data/private/version"));
    EXPECT_NE(gf::GlobalData::LoginUserID(), a) << "the sync switched to the new account";
    // Just past the 30 s that the sync is given.
    Advance(30.25);
    EXPECT_EQ(login.fails.back(), LoginFailCode::SynData);
    EXPECT_EQ(gf::GlobalData::LoginUserID(), a);
    // The value saved under user-a is in the model again, so the restored id and the data in
    // memory belong together.
    EXPECT_EQ(Model<gf::test::LevelData>().state, "\"a-progress\"");
}

// The bind answer is checked: a failure code or no data fails the bind (the old account comes
// back); without an argument the wait goes on.
TEST_F(LoginTest, BindAnswerIsChecked) {
    Start();
    // The server holds its own bind answers back, so that the test can put the failing ones on the
    // bus itself.
    server->Script("/data/bind", Fault::NoAnswer);
    Values({{"showLogin", false}});
    ASSERT_TRUE(FirstLogin());
    // One answer for each way to fail: a code other than 0, code 0 without data, and text that
    // cannot be parsed.
    const std::string failing[] = {R"({"code":5,"msg":"refused"})", R"({"code":0,"msg":""})",
                                   "not json"};
    // Numbers the accounts acc-new-0 to acc-new-2. Each round needs one the server has not seen,
    // or the question for a new account would not come up.
    int n = 0;
    for (const auto& answer : failing) {
        SCOPED_TRACE(answer);
        Values({{"showLogin", true}});
        Account({{"loginCode", "1"},
                 {"userInfo", "{userId=acc-new-" + std::to_string(n++) + ", type=1}"}});
        login.CutoverLogin();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(login.calls.back(), "ask new");
        // The requests of earlier rounds are still held, so this round's bind has arrived when the
        // count grows.
        const int held = server->HeldCount();
        login.Fire(LoginFSMEvent::LoginBindResult, true);
        ASSERT_TRUE(Await([&] { return server->HeldCount() > held; }));
        // n has been raised already, so 1 is the first round. A message without an argument is
        // only logged and the machine stays in the sync state, where the real answer then ends the
        // wait.
        if (n == 1) {
            ClearLines();
            gf::MsgDispatcher::SendMessage(gf::GlobalEventType::ServerBindOver, gf::Args());
            EXPECT_TRUE(Logged("Login:ReceiveLogin参数错误"));
            EXPECT_EQ(login.State(), StateName("CutoverLoginSynData"));
        }
        gf::MsgDispatcher::SendMessage(gf::GlobalEventType::ServerBindOver, gf::Args::Of(answer));
        // A failed switch ends in LoginSuccess and not in the waiting state, because the old
        // account is still logged in.
        EXPECT_EQ(login.State(), StateName("LoginSuccess"));
        EXPECT_EQ(login.fails.back(), LoginFailCode::SDKCutoverLogin);
        EXPECT_EQ(login.useInfo(), login.LastUseInfo()) << "the old account is back";
        EXPECT_EQ(gf::GlobalData::LoginUserID(), std::to_string(login.LastUid()));
    }
}

// After Dispose the procedure hears nothing: the machine is gone and so are its listeners.
TEST_F(LoginTest, DisposeStopsEverything) {
    Start();
    saved = User("saved-1", "1");
    ASSERT_TRUE(FirstLogin());
    const std::string uid = gf::GlobalData::LoginUserID();
    login.Dispose();
    EXPECT_EQ(login.Machine(), nullptr);
    // The machine is registered under the address of its procedure, written as a decimal number.
    EXPECT_FALSE(
        fsms->HasFsm<LoginProcedureBase>(std::to_string(reinterpret_cast<std::uintptr_t>(&login))));
    // The same message with 2 removes the account in LogoutAnswers; here the id and the saved user
    // must outlive it.
    gf::MsgDispatcher::SendMessage(gf::GlobalEventType::ReceiveLoginOut, gf::Args::Of(2));
    EXPECT_EQ(gf::GlobalData::LoginUserID(), uid);
    EXPECT_TRUE(saved);
    EXPECT_EQ(sdk::AppUserManager::Instance()->LoginProcedure, &login) << "kept as it was";
}

// The server rejects the token: the account manager marks the login invalid and the machine
// goes back to waiting; the next completed login makes it valid again.
TEST_F(LoginTest, TokenRejectionEndsTheLogin) {
    Start();
    saved = User("saved-1", "1");
    ASSERT_TRUE(FirstLogin());
    EXPECT_EQ(sdk::AppUserManager::Instance()->LoginProcedure, &login) << "Init registered it";
    // The code and its message are handed straight to the account manager, in place of a server
    // answer.
    sdk::AppUserManager::Instance()->HttpServerErrorCode(gf::Args::Of(1019, std::string("x")));
    EXPECT_TRUE(gf::ILoginProcedure::IsLoginInvalid);
    EXPECT_EQ(login.State(), StateName("IdelState"));
    // IsUseServer follows the invalid mark: false as long as it is set, true again after the next
    // login.
    EXPECT_FALSE(sdk::AppUserManager::Instance()->IsUseServer());
    Advance(0.25);
    ASSERT_TRUE(FirstLogin());
    EXPECT_FALSE(gf::ILoginProcedure::IsLoginInvalid);
    EXPECT_TRUE(sdk::AppUserManager::Instance()->IsUseServer());
}

// The scene component keeps the latest instance.
TEST_F(LoginTest, LoginTestComponentKeepsTheLatest) {
    // The full name picks the scene component; plain LoginTest means the fixture in this
    // namespace.
    player->components().add<game::login::LoginTest>();
    auto a = eng::Object::create("A");
    auto* first = &a->add<game::login::LoginTest>();
    EXPECT_EQ(game::login::LoginTest::Ins(), first);
    auto b = eng::Object::create("B");
    auto* second = &b->add<game::login::LoginTest>();
    EXPECT_EQ(game::login::LoginTest::Ins(), second);
    // Destroying the latest instance leaves none: Ins() does not go back to the first one,
    // although that one still exists.
    eng::destroy(b.get());
    EXPECT_EQ(game::login::LoginTest::Ins(), nullptr);
}

}  // namespace
}  // namespace game::login::test
