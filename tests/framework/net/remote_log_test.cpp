// The remote log collector against the stand-in's "/api/logs/collect": a batch a second, the
// in-flight cap, stored failures and the self-stop, lines from many threads, the switch.
#include <gtest/gtest.h>

#include <numeric>
#include <regex>
#include <set>
#include <thread>

#include "framework/net/remote_log_manager.h"
#include "net_fixture.h"

namespace gf::test {
namespace {

using testsupport::Fault;

class RemoteLog : public NetTest {
protected:
    // The base constructor has made the server but run no frame yet, so the host is in place
    // before the collector's first one.
    RemoteLog() { RemoteLogManager::Host = server->BaseUrl(); }
    // The host and the log switch are static and would otherwise carry over into the next test of
    // the process.
    ~RemoteLog() override {
        CLog::SetIsShowLog(true);
        RemoteLogManager::Host.clear();
    }
    RemoteLogManager& Collector() {
        // The instance is fetched before the frame, so that the frame finds it. Each call moves
        // the player on by one frame.
        auto& c = RemoteLogManager::Instance();
        player->runFrames(1);  // active once the device id is known
        return c;
    }
    // Lets every upload in flight finish without moving play time on.
    void Drain() {
        // With play time stopped no new batch falls due, while frames still run and deliver
        // answers. EXPECT rather than ASSERT below lets the scale return to 1 even after a
        // failure.
        player->time().timeScale = 0;
        EXPECT_TRUE(RunUntil([&] { return RemoteLogManager::Instance().InFlightCount() == 0; }));
        player->time().timeScale = 1;
    }
    // Play time moves on `seconds`, each upload answered before the next frame.
    void Play(double seconds) {
        const double end = player->time().time + seconds;
        // Needs a time scale above zero, or the loop never ends. It may overshoot by up to one
        // frame.
        while (player->time().time < end) {
            player->runFrames(1);
            // Virtual seconds pass much faster than real round trips. Without this wait, uploads
            // would pile up towards the in-flight cap and the counts would depend on the machine.
            if (RemoteLogManager::Instance().InFlightCount() > 0) Drain();
        }
    }
    std::vector<std::string> Uuids() {
        std::vector<std::string> out;
        for (auto& b : server->LogBatches()) out.push_back(b["uuid"].get<std::string>());
        return out;
    }
};

TEST_F(RemoteLog, AnEmptyBatchGoesOutEverySecondWhileTheLogIsOff) {
    auto& c = Collector();
    EXPECT_TRUE(c.IsActive());
    CLog::SetIsShowLog(false);  // its own line ("关闭日志") is the last one collected
    Play(1.1);
    // Makes t[0] below a post sent while the log is off. The batches are counted from before
    // instead.
    server->ClearTranscript();
    const auto before = server->LogBatches().size();
    Play(3);
    auto batches = server->LogBatches();
    const auto sent = batches.size() - before;
    // At one batch a second, a three-second window holds three or four, depending on where in the
    // second it opens.
    EXPECT_GE(sent, 3u);
    EXPECT_LE(sent, 4u);
    const std::regex uuid("[0-9a-f]{32}[0-9]{13}");
    for (auto i = before; i < batches.size(); ++i) {
        // is_array() is needed as well, because a JSON null also reports empty().
        EXPECT_TRUE(batches[i]["data"].is_array() && batches[i]["data"].empty()) << batches[i];
        EXPECT_TRUE(std::regex_match(batches[i]["uuid"].get<std::string>(), uuid));
    }
    auto t = server->Transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].method, "POST");
    EXPECT_EQ(t[0].contentType, "application/json");
}

TEST_F(RemoteLog, RecordsCarryTheAppFactsAndTheLine) {
    // Set before Collector() runs the first frame, because the collector becomes active on a known
    // device id. The value dev-9 differs from the fixture's dev-1, which shows that this hook is
    // the one read.
    NetLinks::SetHooks({.versionName = [] { return std::string("1.2.3"); },
                        .packageName = [] { return std::string("com.example.tea"); },
                        .deviceId = [] { return std::string("dev-9"); }});
    auto& c = Collector();
    Drain();
    eng::log::warning("a \"quoted\" line");
    Play(1.1);
    bool found = false;
    for (auto& b : server->LogBatches())
        for (auto& r : b["data"]) {
            // The level prefix is joined to the text without a space and a newline is added. The
            // quotes must come back unchanged after JSON escaping.
            if (r["message"] != "eng:Warninga \"quoted\" line\n") continue;
            found = true;
            EXPECT_EQ(r["appver"], "1.2.3");
            EXPECT_EQ(r["pkg"], "com.example.tea");
            EXPECT_EQ(r["dev_id"], "dev-9");
            EXPECT_TRUE(std::regex_match(r["time"].get<std::string>(),
                                         std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
        }
    EXPECT_TRUE(found);
    // Members in the wire order.
    auto t = server->Transcript();
    // Searches for the bare word, since the quotes around it are escaped in a dump.
    auto it = std::find_if(t.begin(), t.end(), [](auto& e) {
        return e.body.dump().find("quoted") != std::string::npos;
    });
    ASSERT_NE(it, t.end());
    const std::string body = it->body.dump();
    // Sorted keys would put data before uuid and appver before time, so this check and the next
    // fail if the order is lost on the way.
    EXPECT_LT(body.find("\"uuid\""), body.find("\"data\""));
    EXPECT_NE(body.find(R"({"time":)"), std::string::npos);
    EXPECT_LT(body.find("\"appver\""), body.find("\"pkg\""));
    EXPECT_LT(body.find("\"dev_id\""), body.find("\"message\""));
    EXPECT_EQ(c.DroppedRecords(), 0u);
}

TEST_F(RemoteLog, TwentyOneInFlightStopSending) {
    server->Script(RemoteLogManager::Path, Fault::NoAnswer);
    auto& c = Collector();
    // Held uploads stay in flight, so at one a second the count climbs to 21 in about 21 seconds
    // of play time.
    ASSERT_TRUE(RunUntil([&] { return c.InFlightCount() == 21; }));
    ClearLines();
    player->runFrames(120);
    EXPECT_EQ(c.InFlightCount(), 21);
    // The refusal is logged on each frame, not once a second; one frame of the 120 is allowed to
    // miss it.
    EXPECT_GE(Count("远程日志：发送数据过多"), 119);
    server->ReleaseHeld();
    Drain();
    // The held uploads are answered normally once released, so none of them is stored as failed.
    EXPECT_EQ(c.FailedBatchCount(), 0u);
}

TEST_F(RemoteLog, TooManyFailuresStopTheCollectorUnlessOneSucceeds) {
    for (bool recovers : {false, true}) {
        SCOPED_TRACE(recovers ? "a success in time" : "no success");
        if (recovers) Restart();
        RemoteLogManager::Host = server->BaseUrl();
        // Scripts live on the server and outlast Restart(), so the second round has to replace the
        // refusals left by the first.
        server->Script(RemoteLogManager::Path, Fault::NoAnswer);
        auto& c = Collector();
        ASSERT_TRUE(RunUntil([&] { return c.InFlightCount() == 21; }));
        // Replaces the hold before the release, so the 21 held uploads are refused. Only 20 can be
        // stored; the one left over causes the capacity message.
        server->Script(RemoteLogManager::Path, Fault::ErrorCode, -1, 1);
        // Captured lines survive Restart(). Without this, the first round's stop message would
        // still be found in the second, where it must be absent.
        ClearLines();
        server->ReleaseHeld();
        Drain();
        EXPECT_EQ(c.FailedBatchCount(), 20u);
        EXPECT_TRUE(c.FailureCapReached());
        EXPECT_TRUE(Logged("远程日志：已经超过最大失败存储容量"));
        if (recovers) server->ClearScripts();
        // Long enough for either end: the collector gives up without a success, or 20 stored
        // batches go out at one a second.
        Play(31);
        EXPECT_EQ(c.IsActive(), recovers);
        EXPECT_EQ(Logged("远程日志:发送消息失败次数过多，停止远程日志模块"), !recovers);
        if (recovers) {
            EXPECT_FALSE(c.FailureCapReached());
            EXPECT_EQ(c.FailedBatchCount(), 0u) << "stored batches went out one a second";
        }
    }
}

// Offline: every upload is refused, one at a time. The one stored batch cycles, each refusal
// counting, so the stored failures reach the limit, the stop starts and the posting ends.
TEST_F(RemoteLog, RefusedOneAtATimeTheCollectorStops) {
    server->Script(RemoteLogManager::Path, Fault::ErrorCode, -1, 1);
    auto& c = Collector();
    auto posts = [&] { return server->LogBatches().size(); };
    std::size_t mostBatches = 0;
    // Bounded by play time: 20 refusals at one a second need about 20 of the 40 seconds.
    while (!c.FailureCapReached() && player->time().time < 40) {
        Play(0.5);
        mostBatches = std::max(mostBatches, c.FailedBatchCount());
    }
    ASSERT_TRUE(c.FailureCapReached()) << "stored failures: " << c.StoredFailures();
    // Counts refusals, not batches: here one batch is refused 20 times, whereas the cap test above
    // stores 20 different batches.
    EXPECT_EQ(c.StoredFailures(), 20u);
    EXPECT_EQ(mostBatches, 1u) << "one batch, sent again and again, none lost";
    EXPECT_LE(posts(), 22u);
    Play(31);
    EXPECT_FALSE(c.IsActive());
    EXPECT_TRUE(Logged("远程日志:发送消息失败次数过多，停止远程日志模块"));
    const auto atStop = posts();
    // The 22 posts allowed so far, 31 more for the seconds just played and one to spare make 54.
    EXPECT_LE(atStop, 54u);
    // A collector still running would add about 20 posts in this time.
    Play(20);
    EXPECT_EQ(posts(), atStop) << "no posting once stopped";
}

TEST_F(RemoteLog, AFailedBatchGoesFirstAndNoBatchIsSentAgainAfterSuccess) {
    // Refuses a single upload, and is set before Collector() because the first batch may leave on
    // its first frame.
    server->Script(RemoteLogManager::Path, Fault::ErrorCode, 1, 5);
    Collector();
    Drain();
    Play(5);
    auto ids = Uuids();
    ASSERT_GE(ids.size(), 5u);
    // The stand-in files only readable batches; the failed one was filed with its error.
    EXPECT_EQ(ids[0], ids[1]) << "the failed batch is sent again before a new one";
    // Starts at the second id because the first is the same batch. For A A B C D the range is A B
    // C D: four unique ids out of five.
    std::set<std::string> unique(ids.begin() + 1, ids.end());
    EXPECT_EQ(unique.size(), ids.size() - 1) << "no batch goes out twice after its success";
}

TEST_F(RemoteLog, LinesFromFourThreadsArriveOnceInOrder) {
    auto& c = Collector();
    Drain();
    constexpr int kLines = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Four threads of 250 make 1000 lines, far below the pending cap, so a missing line
            // cannot be put down to dropping.
            for (int i = 0; i < kLines; ++i) eng::log::info("line ", t, "-", i);
        });
    for (auto& th : threads) th.join();
    Play(2);
    std::vector<std::vector<int>> seen(4);
    for (auto& b : server->LogBatches())
        for (auto& r : b["data"]) {
            int t = 0, i = 0;
            // "eng:Logline 2-17" gives thread 2, index 17. Other log lines do not yield two
            // numbers and are skipped.
            if (std::sscanf(r["message"].get<std::string>().c_str(), "eng:Logline %d-%d", &t, &i) ==
                2)
                seen[t].push_back(i);
        }
    for (int t = 0; t < 4; ++t) {
        std::vector<int> want(kLines);
        std::iota(want.begin(), want.end(), 0);
        // Comparing with 0 to 249 catches loss, duplicates and disorder at once. The order between
        // threads is left open.
        EXPECT_EQ(seen[t], want) << "thread " << t;
    }
    // Warm: another round reuses the records.
    const auto made = c.RecordsMade();
    // 500 lines need no more records than the 1000 already sent, so none should be made.
    for (int i = 0; i < 500; ++i) eng::log::info("again ", i);
    EXPECT_EQ(c.RecordsMade(), made);
}

TEST_F(RemoteLog, PendingRecordsAreCappedOldestFirst) {
    auto& c = Collector();
    Drain();
    player->time().timeScale = 0;  // no sends meanwhile
    const auto already = c.PendingCount();
    for (std::size_t i = 0; i < RemoteLogManager::MaxPendingRecords + 5; ++i)
        eng::log::info("pending ", i);
    EXPECT_EQ(c.PendingCount(), RemoteLogManager::MaxPendingRecords);
    // The records already pending are the oldest and go first. With 2 of them, 10007 records meet
    // a cap of 10000 and 7 are dropped.
    EXPECT_EQ(c.DroppedRecords(), already + 5);
    player->time().timeScale = 1;
    Play(1.1);
    bool oldestKept = false, newestKept = false;
    for (auto& b : server->LogBatches())
        for (auto& r : b["data"]) {
            const auto m = r["message"].get<std::string>();
            // Indexes 0 to 4 are the five dropped lines, and 10004 is the last one logged. Both
            // literals follow from a cap of 10000 and must change with it. The newline keeps 4
            // from matching 40.
            oldestKept |= m == "eng:Logpending 4\n";
            newestKept |= m == "eng:Logpending 10004\n";
        }
    EXPECT_FALSE(oldestKept);
    EXPECT_TRUE(newestKept);
}

TEST_F(RemoteLog, OnlyAnHttpsHostIsUsed) {
    // Replaces the constructor's host before the first frame. The device id is known, so the
    // scheme alone keeps the collector inactive.
    RemoteLogManager::Host = "http://127.0.0.1:1";
    auto& c = Collector();
    player->runFrames(120);
    EXPECT_FALSE(c.IsActive());
    EXPECT_TRUE(Logged("远程日志：日志地址必须是https地址"));
    EXPECT_TRUE(server->LogBatches().empty());
}

}  // namespace
}  // namespace gf::test
