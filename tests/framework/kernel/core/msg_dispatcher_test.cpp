#include <string>
#include <vector>

#include "framework/kernel/core/msg_dispatcher.h"
#include "kernel_fixture.h"

namespace gf::test {

using Handler = MsgDispatcher::EventHandler;

class Listener {
public:
    void OnEvent(const Args& args) {
        ++calls;
        wasNull = args.IsNull();
        last = args;
    }
    int calls = 0;
    bool wasNull = false;
    Args last;
};

class MsgDispatcherTest : public KernelTest {};

TEST_F(MsgDispatcherTest, BusTable) {
    struct Case {
        const char* name;
        std::function<void(Listener& a, Listener& b)> act;
        int callsA, callsB;
        bool listening;
    };
    const std::vector<Case> cases = {
        {"duplicate add runs twice",
         [](Listener& a, Listener&) {
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::SendMessage("E");
         },
         2, 0, true},
        {"remove takes one occurrence",
         [](Listener& a, Listener&) {
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::RemoveEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::SendMessage("E");
         },
         1, 0, true},
        {"last listener removed: name gone",
         [](Listener& a, Listener&) {
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::RemoveEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::SendMessage("E");
         },
         0, 0, false},
        {"same method, other object is another handler",
         [](Listener& a, Listener& b) {
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::RemoveEventListener("E", Handler::Bind(&b, &Listener::OnEvent));
             MsgDispatcher::SendMessage("E");
         },
         1, 0, true},
        {"nobody listens: send and remove do nothing",
         [](Listener& a, Listener&) {
             MsgDispatcher::RemoveEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::SendMessage("E", Args::Of(1));
         },
         0, 0, false},
        {"names are case-sensitive",
         [](Listener& a, Listener&) {
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::SendMessage("e");
         },
         0, 0, true},
        {"clear drops every listener",
         [](Listener& a, Listener& b) {
             MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
             MsgDispatcher::AddEventListener("F", Handler::Bind(&b, &Listener::OnEvent));
             MsgDispatcher::ClearEvent();
             MsgDispatcher::SendMessage("E");
             MsgDispatcher::SendMessage("F");
         },
         0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MsgDispatcher::ClearEvent();
        Listener a, b;
        c.act(a, b);
        EXPECT_EQ(a.calls, c.callsA);
        EXPECT_EQ(b.calls, c.callsB);
        EXPECT_EQ(MsgDispatcher::HasEventListener("E"), c.listening);
    }
}

TEST_F(MsgDispatcherTest, RemovalTakesTheLastOccurrence) {
    std::vector<std::string> order;
    Handler first = [&](const Args&) { order.push_back("first"); };
    Handler other = [&](const Args&) { order.push_back("other"); };
    MsgDispatcher::AddEventListener("E", first);
    MsgDispatcher::AddEventListener("E", other);
    MsgDispatcher::AddEventListener("E", first);
    MsgDispatcher::RemoveEventListener("E", first);
    MsgDispatcher::SendMessage("E");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "other"}));
}

TEST_F(MsgDispatcherTest, ChangesDuringASendCountFromTheNextSend) {
    std::vector<std::string> order;
    Handler late = [&](const Args&) { order.push_back("late"); };
    Handler second = [&](const Args&) { order.push_back("second"); };
    Handler first = [&](const Args&) {
        order.push_back("first");
        MsgDispatcher::RemoveEventListener("E", second);
        MsgDispatcher::AddEventListener("E", late);
    };
    MsgDispatcher::AddEventListener("E", first);
    MsgDispatcher::AddEventListener("E", second);
    MsgDispatcher::SendMessage("E");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    order.clear();
    MsgDispatcher::RemoveEventListener("E", first);
    MsgDispatcher::SendMessage("E");
    EXPECT_EQ(order, (std::vector<std::string>{"late"}));
}

TEST_F(MsgDispatcherTest, ArgumentsReachListenersAsSent) {
    Listener a;
    MsgDispatcher::AddEventListener("E", Handler::Bind(&a, &Listener::OnEvent));
    MsgDispatcher::SendMessage("E");
    EXPECT_TRUE(a.wasNull);
    MsgDispatcher::SendMessage("E", Args::Empty());
    EXPECT_FALSE(a.wasNull);
    EXPECT_EQ(a.last.Size(), 0u);
    MsgDispatcher::SendMessageGetKey("E", Args::Of(1, true));
    ASSERT_EQ(a.last.Size(), 3u);
    EXPECT_EQ(a.last.Get<int>(0), 1);
    EXPECT_EQ(a.last.Get<bool>(1), true);
    EXPECT_EQ(a.last.Get<std::string>(2), "E");
    EXPECT_EQ(a.last.Get<int>(5), std::nullopt);
    EXPECT_THROW(a.last.Get<int>(1), GameFrameException);
}

TEST_F(MsgDispatcherTest, AFailingListenerStopsTheRestAndReachesTheSender) {
    int behind = 0;
    MsgDispatcher::AddEventListener("E", [](const Args&) { throw std::runtime_error("boom"); });
    MsgDispatcher::AddEventListener("E", [&](const Args&) { ++behind; });
    EXPECT_THROW(MsgDispatcher::SendMessage("E"), std::runtime_error);
    EXPECT_EQ(behind, 0);
}

TEST(HandlerIdentity, KeysFollowTargetAndMethod) {
    Listener a, b;
    using H = Handler;
    EXPECT_EQ(H::Bind(&a, &Listener::OnEvent), H::Bind(&a, &Listener::OnEvent));
    EXPECT_FALSE(H::Bind(&a, &Listener::OnEvent) == H::Bind(&b, &Listener::OnEvent));
    H lambda = [](const Args&) {};
    H copy = lambda;
    H twin = [](const Args&) {};
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == twin);
    static void (*fn)(const Args&) = [](const Args&) {};
    EXPECT_EQ(H(fn), H(fn));
    EXPECT_FALSE(static_cast<bool>(H()));
    EXPECT_FALSE(static_cast<bool>(H::Bind(static_cast<Listener*>(nullptr), &Listener::OnEvent)));
}

}  // namespace gf::test
