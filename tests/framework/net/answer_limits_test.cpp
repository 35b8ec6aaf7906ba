// Answers bounded before anything reads them: a 40 MB answer of the game server fails as one
// short line with no handler run, a host name the certificate was not made for is refused,
// and the log collector's over-long answer is never written into a line.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/kernel/core/global_event_type.h"
#include "framework/net/http_messages.h"
#include "framework/net/remote_log_manager.h"
#include "net_fixture.h"

namespace gf::test {
namespace {

using testsupport::Fault;
namespace events = GlobalEventType;

class AnswerLimits : public NetTest {
protected:
    std::size_t LoggedBytes() {
        std::size_t n = 0;
        for (const auto& l : Lines()) n += l.size();
        return n;
    }
};

TEST_F(AnswerLimits, AnAnswerOverTheLimitIsOneShortErrorLineAndRunsNoHandler) {
    auto user = Login("olga");  // the token header is set; the oversized answer is a login one
    server->Script("/auth/login", Fault::Oversized);
    auto& failed = Watch(events::HttpWebRequestError);
    auto& logins = Watch(events::ReceiveLogin);
    ClearLines();
    RequestLogin login;
    login.userId = "olga";
    const auto start = std::chrono::steady_clock::now();
    Http().Send(3, &login);
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(logins.count(), 0);
    EXPECT_EQ(*failed.args[0].Get<std::string>(0), "answer larger than 4194304 bytes");
    EXPECT_EQ(Count("请求错误:answer larger than 4194304 bytes"), 1);
    EXPECT_FALSE(Logged("收到服务器响应"));
    EXPECT_FALSE(Logged("oversized-secret"));
    EXPECT_LT(LoggedBytes(), 4096u) << "nothing of the body reaches the log";
}

TEST_F(AnswerLimits, ACertificateForAnotherHostNameIsRefused) {
    auto& failed = Watch(events::HttpWebRequestError);
    // The stand-in's certificate is for 127.0.0.1; "localhost" is the same loopback server.
    std::string base = server->BaseUrl();
    base.replace(base.find("127.0.0.1"), 9, "localhost");
    auto& http = HttpManager::Instance();
    Web();
    http.Init(base, nullptr);
    RequestLogin login;
    login.userId = "mallory";
    http.Send(3, &login);
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }));
    EXPECT_TRUE(server->Transcript().empty()) << "no request got through";
    const std::string why = *failed.args[0].Get<std::string>(0);
    EXPECT_NE(why.find("localhost"), std::string::npos) << why;
}

TEST_F(AnswerLimits, TheCollectorsOverLongAnswerIsNeverLogged) {
    RemoteLogManager::Host = server->BaseUrl();
    server->Script(RemoteLogManager::Path, Fault::Oversized, 1);
    auto& c = RemoteLogManager::Instance();
    player->runFrames(1);
    // Play time stands still while the first upload is answered (headless frames are short).
    player->time().timeScale = 0;
    ASSERT_TRUE(RunUntil([&] { return c.InFlightCount() == 0; }));
    EXPECT_EQ(c.StoredFailures(), 1u);
    EXPECT_EQ(c.FailedBatchCount(), 1u) << "the batch is kept for the next send";
    EXPECT_EQ(Count("远程日志：发送失败Error:answer larger than 65536 bytes"), 1);
    EXPECT_FALSE(Logged("收到后台返回的结果"));
    EXPECT_LT(LoggedBytes(), 64u * 1024) << "the answer never became a line (nor a record)";
    RemoteLogManager::Host.clear();
}

}  // namespace
}  // namespace gf::test
