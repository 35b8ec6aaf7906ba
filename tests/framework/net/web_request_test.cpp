// The request queue: serial numbers, header snapshots, agents up to the capacity, the 10 KB
// line, the batched upload and the forwarders before Init.
#include <gtest/gtest.h>

#include "framework/kernel/core/global_event_type.h"
#include "framework/net/http_messages.h"
#include "net_fixture.h"

namespace gf::test {
namespace {

using testsupport::Fault;

class WebRequests : public NetTest {
protected:
    // Counts the helper components in the world itself, so a helper created without being entered
    // in the pool's own figures would still show up.
    int Agents() { return int(eng::world().findComponents<EngineWebRequestAgentHelper>().size()); }
};

TEST_F(WebRequests, SerialsCountFromOneAndHeadersAreCopiedWhenAdded) {
    auto& web = Web();
    // The serial outlives a single test, so 1 is asserted only when no request has been made yet
    // in this process. The step from a to b has to hold either way.
    const bool firstOfRun = WebRequestTask::LastSerial() == 0;
    int done = 0;
    // A call with kind 0 does not add to done, so it cannot end the wait early.
    auto count = [&](int kind, const std::any&) { done += kind != 0; };
    web.SetRequestHeader("token", "first-secret");
    const std::string url = server->BaseUrl() + "/data/user/uploaded";
    int a = web.AddWebRequest(url, count);
    // No frame has run since the first add. If headers were read at sending time instead of at
    // adding, both requests would carry the second value.
    web.SetRequestHeader("token", "second-secret");
    int b = web.AddWebRequest(url, count);
    if (firstOfRun) {
        EXPECT_EQ(a, 1) << "the first request of the run";
    }
    EXPECT_EQ(b, a + 1);
    ASSERT_TRUE(RunUntil([&] { return done == 2; }));
    auto t = server->Transcript();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].token, "first-secret");
    EXPECT_EQ(t[1].token, "second-secret");
    EXPECT_EQ(t[0].method, "GET");
    EXPECT_TRUE(Logged("设置Header[token]：***"));
    EXPECT_FALSE(Logged("first-secret"));
}

TEST_F(WebRequests, AnEmptyUriIsALoggedFailureThatRegistersNothing) {
    auto& web = Web();
    bool called = false;
    EXPECT_EQ(web.AddWebRequest("", [&](int, const std::any&) { called = true; }), -1);
    EXPECT_TRUE(Logged("无效的web地址"));
    EXPECT_EQ(web.WaitingTaskCount(), 0);
    EXPECT_EQ(web.TotalAgentCount(), 0);
    // Gives a callback that was wrongly queued two frames in which to show itself.
    player->runFrames(2);
    EXPECT_FALSE(called);
}

TEST_F(WebRequests, TwentyBusyAgentsMakeTheNextRequestWaitWithoutANewHelper) {
    auto& web = Web();
    // The server holds its answers back until ReleaseHeld, which keeps the agents busy for as long
    // as the test needs.
    server->Script("/data/user/uploaded", Fault::NoAnswer);
    const std::string url = server->BaseUrl() + "/data/user/uploaded";
    int done = 0;
    auto count = [&](int kind, const std::any&) { done += kind != 0; };
    // One a frame, so each finds every agent busy and brings its own.
    for (int i = 0; i < 20; ++i) {
        web.AddWebRequest(url, count);
        player->runFrames(1);
    }
    // The engine runs a few transfers at a time; the rest wait in its queue, still in flight.
    ASSERT_TRUE(WaitFor([&] { return server->HeldCount() > 0; }));
    EXPECT_EQ(web.WorkingAgentCount(), 20);
    EXPECT_EQ(Agents(), 20);
    ClearLines();
    web.AddWebRequest(url, count);
    player->runFrames(3);
    EXPECT_TRUE(Logged("当前任务池最大任务代理数量为[20],已达到最大上线"));
    EXPECT_EQ(Agents(), 20);
    EXPECT_EQ(web.WaitingTaskCount(), 1);
    server->ReleaseHeld();
    // 21 is the twenty held requests plus the waiting one, which can start once an agent has
    // become free.
    ASSERT_TRUE(RunUntil([&] { return done == 21; }));
    EXPECT_EQ(int(server->Transcript().size()), 21);
}

TEST_F(WebRequests, BodiesOverTenKilobytesAreLoggedAndStillSent) {
    auto& web = Web();
    // {"Datas":{"k":"…"}} is 18 characters around the text.
    for (std::size_t size : {std::size_t(10240), std::size_t(10241)}) {
        SCOPED_TRACE(size);
        ClearLines();
        RequestSendGameData record;
        // For 10240 this makes 10222 letters, and the 18 characters of JSON around them bring the
        // text back to 10240.
        record.Datas["k"] = std::string(size - 18, 'x');
        ASSERT_EQ(record.ToJson().size(), size);
        int done = 0;
        web.AddWebRequest(
            server->BaseUrl() + "/data/private/update", &record,
            [&](int kind, const std::any&) { done += kind != 0; }, std::any(4));
        EXPECT_EQ(Logged("传输的数据大于10KB，请优化数据存储:"), size > 10240);
        ASSERT_TRUE(RunUntil([&] { return done == 1; }));
    }
    EXPECT_EQ(server->Transcript().size(), 2u);
}

TEST_F(WebRequests, SavesWithinThreeFramesGoOutAsOneUploadWithTheLaterText) {
    Login("henry");
    ClearLines();
    // The login may have left requests in the transcript, so uploads are counted from this index
    // on.
    const auto before = server->Transcript().size();
    auto& level = Model<LevelData>();
    level.state = "{\"lv\":1}";
    level.OnSave();
    // Two frames keep the second save inside the three-frame window, so its LevelData text
    // replaces the one still waiting instead of starting another upload.
    player->runFrames(2);
    level.state = "{\"lv\":2}";
    level.OnSave();
    Model<BoxData>().state = "{\"box\":1}";
    Model<BoxData>().OnSave();
    ASSERT_TRUE(RunUntil([&] {
        auto t = server->Transcript();
        return t.size() > before && t.back().path == "/data/private/update";
    }));
    // Goes on well past the window, so that a second upload would be in the transcript before the
    // count is taken.
    player->runFrames(10);
    auto t = server->Transcript();
    int uploads = 0;
    for (auto i = before; i < t.size(); ++i)
        if (t[i].path == "/data/private/update") {
            ++uploads;
            EXPECT_EQ(t[i].body["Datas"]["LevelData"], "{\"lv\":2}");
            EXPECT_EQ(t[i].body["Datas"]["BoxData"], "{\"box\":1}");
        }
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(server->UserData("henry")["LevelData"], "{\"lv\":2}");
}

TEST_F(WebRequests, ForwardersBeforeInitWarnAndSendNothing) {
    // Takes the instance directly and calls no Init, which is the state the forwarders have to
    // cope with.
    auto& http = HttpManager::Instance();
    http.QueueGameData("LevelData", "{}");
    http.RequestPlayerData({"LevelData"});
    http.RequestDataVersions();
    http.RequestServerTime();
    http.Send(2, nullptr);
    player->runFrames(10);
    // Five calls but four warnings: the queueing call and the three requests give one each, while
    // Send reports the missing URL of its protocol number.
    EXPECT_EQ(Count("请先初始化HttpManager"), 4);
    EXPECT_TRUE(Logged("NetHtpp:协议号[2]对应的URL为空"));
    EXPECT_TRUE(server->Transcript().empty());
}

// Accepts any record for any protocol number, so a record of the wrong type gets past the check in
// Send.
struct AcceptAll : IProtocolVerify {
    bool VerifyProtocolByRequestData(int, const IRequesData*) override { return true; }
};

TEST_F(WebRequests, RequestRecordsAreCheckedUnlessAVerifierAccepts) {
    auto& http = Http();
    // A login record does not belong to protocol 12. With no verifier given, Send refuses it and
    // names both the type and the number in the log.
    RequestLogin wrong;
    http.Send(12, &wrong);
    EXPECT_TRUE(Logged("NetHtpp:[RequestLogin]请求数据不合法协议号[12]的规则"));
    http.Dispose();
    AcceptAll accept;
    http.Init(server->BaseUrl(), &accept);
    ClearLines();
    http.Send(12, &wrong);
    EXPECT_FALSE(Logged("请求数据不合法"));
    ASSERT_TRUE(RunUntil([&] { return !server->Transcript().empty(); }));
    // The version path being entry 0 also shows that the refused Send before it reached the server
    // with nothing.
    EXPECT_EQ(server->Transcript()[0].path, "/data/private/version");
}

TEST_F(WebRequests, ATransmitterKeepsItsFirstProtocolAndGoesQuietWhenDisposed) {
    auto& http = Http();
    auto t = http.CreateTransmotter<BaseHttpNetTransmitter>(server->BaseUrl());
    int first = 0, second = 0;
    t->AddHttpProtocol(40, server->BaseUrl() + "/sys/nowTime",
                       NetHandler([&](const std::string&) { ++first; }));
    // Same id with another URL and handler. The registration is refused, so the later Send must
    // use the first URL and raise first, leaving second at 0.
    t->AddHttpProtocol(40, server->BaseUrl() + "/data/public/get",
                       NetHandler([&](const std::string&) { ++second; }));
    EXPECT_TRUE(Logged("添加协议失败，重复的协议ID[40]"));
    t->Send(40, nullptr);
    ASSERT_TRUE(RunUntil([&] { return first == 1; }));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(server->Transcript().back().path, "/sys/nowTime");
    EXPECT_NE(http.GetTransmotter(t->Id()), nullptr);
    EXPECT_NE(t->Id(), http.GetLoginTransmitter()->Id());
    t->Send(40, nullptr);
    // Disposed with the second request still under way and no frame run since Send. Its answer
    // must not reach the handler, so first stays at 1 from the earlier request.
    t->Dispose();
    player->runFrames(1);
    ASSERT_TRUE(RunUntil([&] { return Logged("已经摧毁"); }));
    EXPECT_EQ(first, 1);
}

TEST_F(WebRequests, AFailedLoginRequestRunsNoHandler) {
    auto& http = Http();
    server->Script("/auth/login", Fault::Http500);
    auto& failed = Watch(GlobalEventType::HttpWebRequestError);
    auto& logins = Watch(GlobalEventType::ReceiveLogin);
    RequestLogin login;
    login.userId = "ivy";
    http.Send(3, &login);
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }));
    // The error event has already come; two more frames would let a login event that wrongly
    // followed it arrive.
    player->runFrames(2);
    EXPECT_EQ(logins.count(), 0);
    // Argument 1 of the error event is the full URL of the request that failed.
    EXPECT_EQ(*failed.args[0].Get<std::string>(1), server->BaseUrl() + "/auth/login");
    EXPECT_TRUE(Logged("NetHtpp:协议号Login 请求错误:"));
}

}  // namespace
}  // namespace gf::test
