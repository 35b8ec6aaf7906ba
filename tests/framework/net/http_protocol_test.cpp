// The protocol on the wire: every number's method, path, headers and body members as the
// stand-in saw them, the token after login and bind, and what each kind of answer does.
#include <gtest/gtest.h>

#include "framework/kernel/core/global_event_type.h"
#include "framework/net/http_messages.h"
#include "net_fixture.h"
#include "tests/support/test_ca.h"

namespace gf::test {
namespace {

using nlohmann::json;
using testsupport::Fault;
namespace events = GlobalEventType;

constexpr const char* kContentType = "application/json;charset=UTF-8";

std::string TypeOf(const nlohmann::ordered_json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "bool";
    if (v.is_number_integer()) return "int";
    if (v.is_string()) return "text";
    if (v.is_array()) return "array";
    if (v.is_object()) return "object";
    return "other";
}

// "name:type,name:type" of a body's members, in order; "-" for no body.
std::string Shape(const nlohmann::ordered_json& body) {
    if (body.is_null()) return "-";
    std::string out;
    for (auto& [k, v] : body.items()) out += (out.empty() ? "" : ",") + k + ":" + TypeOf(v);
    return out;
}

class HttpProtocol : public NetTest {};

TEST_F(HttpProtocol, EveryProtocolGoesOutWithItsMethodPathHeadersAndMembers) {
    auto user = Login("alice");
    ASSERT_FALSE(user.token.empty());
    auto& http = HttpManager::Instance();
    auto* login = http.GetLoginTransmitter();
    ASSERT_NE(login, nullptr);
    const int before = int(server->Transcript().size());

    login->RequestServerTime();                                                 // 2
    http.SendGameData({{"LevelData", "{\"lv\":1}"}});                           // 4
    http.Send(5, nullptr);                                                      // 5: none sent
    http.RequestPlayerData({"LevelData"});                                      // 6
    http.Send(7, nullptr);                                                      // 7
    login->GetOtherPlayerData(user.uid, {"LevelData"});                         // 8
    http.Send(9, nullptr);                                                      // 9
    http.Send(10, nullptr);                                                     // 10
    http.Send(11, nullptr);                                                     // 11
    http.RequestDataVersions();                                                 // 12
    http.Send(13, nullptr);                                                     // 13
    login->RequestLoginOut(0, "alice");                                         // 15
    http.UploadUserExtNet("ext");                                               // 16
    login->RequestDataUploaded();                                               // 18
    login->GetUserAttachment();                                                 // 19
    login->RequestCutoverLoginData("alice", "guest-1", user.uid, true, "att");  // 17
    const int sent = 16;
    ASSERT_TRUE(RunUntil([&] { return int(server->Transcript().size()) >= before + sent; }));
    http.RequestCutoverLoginData("bob", "alice", user.uid);  // 14: a new token
    ASSERT_TRUE(RunUntil([&] {
        const auto& h = WebRequestManager::Instance().RequestHeaders();
        return h && h->at("token") != user.token;
    }));
    http.RequestServerTime();  // 2, after the bind
    auto afterBind = [&] {
        auto t = server->Transcript();
        auto bind =
            std::find_if(t.begin(), t.end(), [](auto& e) { return e.path == "/data/bind"; });
        return bind != t.end() &&
               std::any_of(bind, t.end(), [](auto& e) { return e.path == "/sys/nowTime"; });
    };
    ASSERT_TRUE(RunUntil(afterBind));

    struct Row {
        std::string method, path, shape;
    };
    const std::vector<Row> expected = {
        {"GET", "/sys/nowTime", "-"},
        {"POST", "/data/private/update", "Datas:object"},
        {"GET", "/data/private/getall", "-"},
        {"POST", "/data/private/get", "keys:array"},
        {"GET", "/data/private/delete", "-"},
        {"POST", "/data/visit/get", "uid:int,keys:array"},
        {"GET", "/data/public/update", "-"},
        {"GET", "/data/public/get", "-"},
        {"GET", "/data/public/delete", "-"},
        {"POST", "/data/private/version", "keys:array"},
        {"GET", "/data/private/exists", "-"},
        {"POST", "/data/unreg", "mode:int,userId:text"},
        {"POST", "/data/user/ext", "userExt:text"},
        {"GET", "/data/user/uploaded", "-"},
        {"GET", "/data/attachment/get", "-"},
        {"POST", "/auth/unsafe/bind",
         "userId:text,guestUserId:text,guestUid:int,keepGuestUserId:bool,attachment:text"},
    };
    auto t = server->Transcript();
    auto bind = std::find_if(t.begin(), t.end(), [](auto& e) { return e.path == "/data/bind"; });
    // Everything before the bind carries the login token (forced bind left it alone).
    std::vector<testsupport::Exchange> got(t.begin() + before, bind);
    for (const auto& row : expected) {
        auto it = std::find_if(got.begin(), got.end(), [&](const auto& e) {
            return e.path == row.path && e.method == row.method && Shape(e.body) == row.shape;
        });
        ASSERT_NE(it, got.end()) << row.method << " " << row.path << " " << row.shape;
        EXPECT_EQ(it->contentType, kContentType) << row.path;
        EXPECT_EQ(it->token, user.token) << row.path;
        got.erase(it);
    }
    // Left over: only the download the version answer asked for.
    for (const auto& e : got) EXPECT_EQ(e.path, "/data/private/get");
    EXPECT_EQ(Shape(bind->body),
              "userId:text,guestUserId:text,guestUid:int,keepGuestUserId:bool,attachment:null");
    EXPECT_EQ(bind->token, user.token);
    // The bind answer's token rides on the request after it.
    auto last = std::find_if(bind, t.end(), [](auto& e) { return e.path == "/sys/nowTime"; });
    EXPECT_NE(last->token, user.token);
    EXPECT_FALSE(last->token.empty());
    EXPECT_EQ(last->method, "GET");
    EXPECT_TRUE(last->body.is_null());

    // The login record: every member, absent texts as null.
    auto loginEx =
        std::find_if(t.begin(), t.end(), [](auto& e) { return e.path == "/auth/login"; });
    ASSERT_NE(loginEx, t.end());
    EXPECT_EQ(Shape(loginEx->body),
              "userId:text,userCategory:null,userExt:null,phone:null,channel:text,env:null,"
              "packVersion:null,deviceID:null,packId:null,os:null");
    EXPECT_EQ(loginEx->token, "") << "nothing before login";
}

TEST_F(HttpProtocol, TheTokenNeverReachesTheLog) {
    auto user = Login("carol");
    ASSERT_FALSE(user.token.empty());
    EXPECT_TRUE(Logged("设置Header[token]：***"));
    EXPECT_TRUE(Logged("\"token\":\"***\""));
    for (const auto& line : Lines()) EXPECT_EQ(line.find(user.token), std::string::npos) << line;
}

TEST_F(HttpProtocol, ForcedBindWithAnErrorCodeKeepsTheTokenAndStillReportsBindOver) {
    auto user = Login("dave");
    server->Script("/auth/unsafe/bind", Fault::ErrorCode, 1, 1);
    auto& over = Watch(events::ServerBindOver);
    HttpManager::Instance().GetLoginTransmitter()->RequestCutoverLoginData("erin", "dave", user.uid,
                                                                           false, "");
    ASSERT_TRUE(RunUntil([&] { return over.count() == 1; }));
    EXPECT_NE(over.args[0].Get<std::string>(0)->find("\"code\":1"), std::string::npos);
    HttpManager::Instance().RequestServerTime();
    ASSERT_TRUE(RunUntil([&] { return server->Transcript().back().path == "/sys/nowTime"; }));
    EXPECT_EQ(server->Transcript().back().token, user.token);
}

TEST_F(HttpProtocol, ACertificateFromAnotherAuthorityIsRefused) {
    testsupport::TestCa other(dir / "other", "other");
    eng::web::Web::of(*player).setCaFile(other.CaFile());
    auto& failed = Watch(events::HttpWebRequestError);
    auto& logins = Watch(events::ReceiveLogin);
    RequestLogin login;
    login.userId = "mallory";
    Http().Send(3, &login);
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(logins.count(), 0);
    EXPECT_TRUE(server->Transcript().empty()) << "no request got through";
    const std::string why = *failed.args[0].Get<std::string>(0);
    EXPECT_NE(why.find("certificate"), std::string::npos) << why;
}

// One answer of each kind to GetPlayerData: what is announced, logged and run, and that the
// manager's data stays as it was unless the answer is good.
TEST_F(HttpProtocol, AnswerKindsAndWhatTheyDo) {
    auto user = Login("frank");
    server->SetUserData("frank", "LevelData", "{\"lv\":9}", 4);
    struct Row {
        const char* name;
        Fault fault;
        int code;
        bool handlerRuns, webError, serverError, taken;
        const char* logged;
    };
    const Row rows[] = {
        {"code 0", Fault::None, 0, true, false, false, true, "收到服务器响应"},
        {"1006", Fault::ErrorCode, 1006, true, false, true, false, "GetPlayerDataNetAction错误"},
        {"not JSON", Fault::NotJson, 0, false, true, false, false, "响应解析失败"},
        {"code as text", Fault::CodeAsText, 0, false, true, false, false, "响应解析失败"},
        {"wrong type in data", Fault::WrongTypes, 0, true, false, false, false, "类型错误"},
        {"HTTP 500", Fault::Http500, 0, false, true, false, false, "请求错误"},
    };
    int handled = 0;
    HttpNetAcion::SetResponseActcion(6, NetHandler([&](const std::string&) { ++handled; }));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Model<LevelData>().state = "local";
        server->Script("/data/private/get", row.fault, 1, row.code);
        auto& web = Watch(events::HttpWebRequestError);
        auto& code = Watch(events::HttpServerErrorCode);
        ClearLines();
        handled = 0;
        RequestList req;
        req.keys = {"LevelData"};
        HttpManager::Instance().Send(6, &req);
        ASSERT_TRUE(RunUntil([&] { return handled + web.count() > 0; }));
        player->runFrames(2);
        EXPECT_EQ(handled > 0, row.handlerRuns);
        EXPECT_EQ(web.count(), row.webError ? 1 : 0);
        EXPECT_EQ(code.count(), row.serverError ? 1 : 0);
        if (row.serverError) {
            EXPECT_EQ(*code.args[0].Get<int>(0), row.code);
        }
        EXPECT_EQ(Model<LevelData>().state, row.taken ? "{\"lv\":9}" : "local");
        EXPECT_TRUE(Logged(row.logged));
    }
}

TEST_F(HttpProtocol, NoAnswerTimesOutAfterThirtyUnscaledSecondsAtTimeScaleZero) {
    Login("gina");
    auto& web = WebRequestManager::Instance();
    web.Timeout = 30;
    server->Script("/data/private/get", Fault::NoAnswer);
    Model<LevelData>().state = "local";
    auto& failed = Watch(events::HttpWebRequestError);
    player->time().timeScale = 0;
    RequestList req;
    req.keys = {"LevelData"};
    HttpManager::Instance().Send(6, &req);
    player->runFrames(1);  // the task starts
    ASSERT_TRUE(WaitFor([&] { return server->HeldCount() == 1; }));
    const double start = player->time().unscaledTime;
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }, 30));
    const double waited = player->time().unscaledTime - start;
    EXPECT_GE(waited, 29.9);
    EXPECT_LE(waited, 30.2);
    EXPECT_EQ(*failed.args[0].Get<std::string>(0), "Timeout");
    EXPECT_EQ(Model<LevelData>().state, "local");
    player->runFrames(1);
    EXPECT_EQ(web.WorkingAgentCount() + web.WaitingTaskCount(), 0);
}

// The stand-in's token checks reach listeners as "GF_HttpServerErrorCode".
TEST_F(HttpProtocol, TokenCodesOfTheDataPaths) {
    auto first = Login("kim");
    auto& codes = Watch(events::HttpServerErrorCode);
    auto& web = Web();
    auto ask = [&](const std::string& token) {
        const int before = codes.count();
        web.SetRequestHeader("token", token);
        HttpManager::Instance().RequestDataVersions();
        EXPECT_TRUE(RunUntil([&] { return codes.count() > before; }));
        return codes.count() > before ? *codes.args.back().Get<int>(0) : 0;
    };
    EXPECT_EQ(ask("no-such-token"), HttpErrorCode::TOKEN_INVALID);
    EXPECT_EQ(ask(""), HttpErrorCode::TOKEN_NO);
    Login("kim");  // a later login replaces the first token
    EXPECT_EQ(ask(first.token), HttpErrorCode::TOKEN_Replaced);
}

TEST_F(HttpProtocol, AnswersReadWithTheirTypes) {
    // Wrongly typed members read as missing; the rest of the record is kept.
    ClearLines();
    auto a = ReadAnswer<ResponseLoginInfo>(
        3,
        R"({"code":0,"msg":"","data":{"uid":"12","token":"t","isNewPlayer":1,"haroute":[1,2]}})");
    ASSERT_TRUE(a && a->data);
    EXPECT_EQ(a->data->uid, 0);
    EXPECT_EQ(a->data->token, "t");
    EXPECT_FALSE(a->data->isNewPlayer);
    EXPECT_EQ(a->data->haroute, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Logged("协议[Login]的字段[uid]类型错误"));
    EXPECT_TRUE(Logged("协议[Login]的字段[isNewPlayer]类型错误"));
    // Envelopes that are not the protocol's.
    for (const char* bad : {"", "[]", "{\"msg\":\"x\"}", "{\"code\":1.5}", "{\"code\":\"0\"}",
                            "{\"code\":0,\"msg\":3}", "<html/>"})
        EXPECT_FALSE(ReadEnvelope(bad).has_value()) << bad;
    std::string deep(200, '[');
    EXPECT_FALSE(ParseAnswer(deep + "0" + std::string(200, ']')).has_value());
    EXPECT_TRUE(ReadEnvelope("{\"code\":0}").has_value());
}

TEST_F(HttpProtocol, PlayerDataWithoutAVersionStillReachesItsManager) {
    ClearLines();
    NetActions::GetPlayerData(
        R"({"code":0,"msg":"","data":{"data":{"LevelData":"{\"lv\":2}","BoxData":5},"version":{}}})");
    EXPECT_EQ(Model<LevelData>().state, "{\"lv\":2}");
    EXPECT_EQ(Model<BoxData>().received, 1) << "only its local read at start";
    EXPECT_TRUE(Logged("GameData:[LevelData]数据的服务器版本未找到"));
}

TEST_F(HttpProtocol, HandlersOfTheMessages) {
    auto& out = Watch(events::ReceiveLoginOut);
    NetActions::LoginOut(R"({"code":7,"msg":"no"})");
    NetActions::LoginOut(R"({"code":0,"msg":"","data":{"state":3}})");
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(*out.args[0].Get<int>(0), -1);
    EXPECT_EQ(*out.args[1].Get<int>(0), 3);

    auto& time = Watch(events::ReceiveServerTime);
    NetActions::ServerTime(R"({"code":0,"msg":"","data":{"nowTime":1700000000123}})");
    ASSERT_EQ(time.count(), 1);
    EXPECT_EQ(*time.args[0].Get<std::int64_t>(0), 1700000000123LL);

    auto& other = Watch(events::ReceiveGetOtherGameData);
    NetActions::GetOtherPlayerData(R"({"code":0,"msg":"","data":{"uid":5,"data":{"k":"v"}}})");
    ASSERT_EQ(other.count(), 1);
    EXPECT_EQ(*other.args[0].Get<std::int64_t>(0), 5);

    auto& uploaded = Watch(events::ReceiveDataUploaded);
    NetActions::DataUploaded(R"({"code":0,"msg":""})");
    NetActions::DataUploaded(R"({"code":2,"msg":""})");
    EXPECT_EQ(uploaded.count(), 1);
    EXPECT_TRUE(Logged("DataUploadedNetAction错误"));

    auto& attach = Watch(events::ReceiveUserAttachment);
    NetActions::GetUserAttachment(
        R"({"code":0,"msg":"","data":{"list":[{"attachment":"a","userId":"u"},3]}})");
    ASSERT_EQ(attach.count(), 1);
    auto list = *attach.args[0].Get<std::vector<UserAttachmentInfo>>(0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].userId, "u");

    // A failed login sets no token.
    Web();
    NetActions::Login(R"({"code":1006,"msg":"bad","data":{"token":"zzz"}})");
    EXPECT_FALSE(WebRequestManager::Instance().RequestHeaders().has_value());
    NetActions::CutoverLogin(R"({"code":3,"msg":"","data":{"token":"zzz"}})");
    EXPECT_FALSE(WebRequestManager::Instance().RequestHeaders().has_value());
}

}  // namespace
}  // namespace gf::test
