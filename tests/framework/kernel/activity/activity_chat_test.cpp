// The activity record, and the chat client shell against a local server: requests made by the
// test (the build's Ask makes none), their answers, errors and unreadable replies.
#include "framework/kernel/activity/activity_manager.h"
#include "framework/kernel/activity/ai_chat.h"

#include <chrono>

#include "tests/engine/web/local_server.h"
#include "tests/framework/kernel/core/kernel_fixture.h"

namespace gf::test {
namespace {

// KernelTest supplies the player and the log checks used below. The server is a member of this
// derived class, so it is built after the kernel and gone before the kernel is torn down.
class ChatTest : public KernelTest {
protected:
    // The routes are in place before a test body sends anything. /answer carries two choices with
    // different content, so a client that took the last one, or joined them, would not yield the
    // single string the first test expects.
    ChatTest() {
        (*server).Get("/answer", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                R"({"id":"c1","object":"chat.completion","created":1767000000,"model":"m",)"
                R"("choices":[{"index":0,"finish_reason":"stop","message":{"role":"assistant",)"
                R"("content":"你好"}},{"index":1,"finish_reason":"stop","message":{"role":"assistant","content":"second"}}],)"
                R"("usage":{"completion_tokens":1,"prompt_tokens":2,"total_tokens":3}})",
                "application/json");
        });
        (*server).Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        (*server).Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not json", "text/html");
        });
    }
    // A request as an ask operation would make it, polled every frame until it is gone.
    std::vector<std::string> RunRequest(const std::string& path) {
        // Declared before the chat, because the callback holds it by reference: a request still
        // pending at the deadline is destroyed with the chat while this vector is still alive.
        std::vector<std::string> answers;
        AIChat chat;
        chat.AddRequest(
            std::make_unique<AIChatRequest>(1, eng::web::send({.url = server.url(path)}),
                                            [&](const std::string& a) { answers.push_back(a); }));
        // The ten seconds bound the loop, so a request that never finishes shows up as a failed
        // PendingCount check and not as a hung run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (chat.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            chat.Poll();
            player->runFrames(1);
        }
        EXPECT_EQ(chat.PendingCount(), 0u) << "finished requests leave the chat";
        return answers;
    }
    LocalServer server;
};

TEST_F(ChatTest, AnAnswerGivesTheFirstChoicesContent) {
    EXPECT_EQ(RunRequest("/answer"), (std::vector<std::string>{"你好"}));
}

TEST_F(ChatTest, AServerErrorGivesTheColouredErrorAndAWarning) {
    // The error reaches the same callback as an ordinary answer, and exactly once. Only the
    // opening and closing markup are compared, which leaves the text between the brackets free.
    auto answers = RunRequest("/fail");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].starts_with("<color=#FF0500>[AI:]错误[")) << answers[0];
    EXPECT_TRUE(answers[0].ends_with("]</color>"));
    EXPECT_TRUE(Logged("解析服务器数据错误："));
}

TEST_F(ChatTest, AnUnreadableAnswerOnlyWarns) {
    // The callback must not run at all here. RunRequest still checks that the request left the
    // chat, and the count of one shows that the warning is not repeated on each poll.
    EXPECT_TRUE(RunRequest("/garbage").empty());
    EXPECT_EQ(CountLogged("解析服务器数据错误："), 1);
}

TEST_F(ChatTest, CheckTellsPendingDoneAndFailed) {
    // No AIChat owns this request, so nothing polls it except the test, and a null callback is
    // enough.
    AIChatRequest pending(1, eng::web::send({.url = server.url("/answer")}), nullptr);
    EXPECT_EQ(pending.Check(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The loop waits on the web request itself, so the Check after it is the first one to see the
    // finished reply; that call gives 1, and ResponseText is then filled.
    while (!pending.m_webRequest->isDone() && std::chrono::steady_clock::now() < deadline)
        player->runFrames(1);
    EXPECT_EQ(pending.Check(), 1);
    EXPECT_FALSE(pending.ResponseText.empty());
}

TEST_F(ChatTest, TheManagerIsOneAndAskMakesNoRequest) {
    AIMgr* mgr = AIMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(AIMgr::Instance(), mgr);
    EXPECT_TRUE(AIMgr::HasInstance());
    AIChat& chat = mgr->CreateAIChat();
    // FAIL inside the callback catches a late call as well as an immediate one, which is why Poll
    // runs once more after the count is found to be zero.
    chat.Ask("你好", [](const std::string&) { FAIL() << "no answer in this build"; });
    EXPECT_EQ(chat.PendingCount(), 0u);
    chat.Poll();
    auto second = eng::Object::create("Other");
    second->add<AIMgr>();
    EXPECT_TRUE(Logged("场景里面有多个AIMgr，删除后创建的一个"));
    // The handle already tests false straight after add, with no frame run in between.
    EXPECT_FALSE(second) << "the later manager removes its object";
    chat.Dispose();
    EXPECT_TRUE(chat.IsDisposed());
}

// Runs on the plain KernelTest fixture, as activities need no server. Progress changed before
// entering is only reported; after entering, the first argument becomes Progress, so (3, 10) gives
// 3.
TEST_F(KernelTest, ActivityProgressNeedsAnEnteredActivity) {
    ActivityManager activities;
    activities.ChangeProgress(1, 2);
    EXPECT_TRUE(Logged("Activity:请先进入某个活动"));
    activities.EnterActivity("spring", "春季活动", "", 0, 10);
    activities.ChangeProgress(3, 10);
    ASSERT_TRUE(activities.CurrentActivity());
    EXPECT_EQ(activities.CurrentActivity()->Progress, 3);
    // Entering by pointer keeps that very object as the current activity, and it replaces "spring"
    // without a separate leave step.
    auto other = std::make_shared<Activity>("a", "b", "c", 1, 1);
    activities.EnterActivity(other);
    EXPECT_EQ(activities.CurrentActivity(), other);
}

}  // namespace
}  // namespace gf::test
