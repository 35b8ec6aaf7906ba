// Downloads against a local server: files moved into place whole, failures with their
// messages, partial files kept or deleted, the time-out, the speed counter.
#include <gtest/gtest.h>

#include <unistd.h>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/core.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/scene_utils.h"
#include "framework/kernel/download/download_manager.h"
#include "tests/engine/web/local_server.h"

namespace gf {
namespace {

namespace fs = std::filesystem;

// Reads in binary so no byte is translated. A missing file gives an empty string, which then fails
// the comparison with the expected content.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test a headless player and a local server. The transfers move on only while frames
// run, so tests wait by running frames, not by sleeping.
class Downloads : public ::testing::Test {
protected:
    Downloads() {
        eng::log::setConsole(false);
        fs::remove_all(dir);
        server->Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(big, "application/octet-stream");
        });
        server->Get("/range", [this](const httplib::Request& req, httplib::Response& res) {
            // The header is kept exactly as it arrived, so a test can compare the range the helper
            // asked for.
            rangeSeen = req.get_header_value("Range");
            res.set_content(big, "application/octet-stream");  // the server cuts the range
        });
        // 416 means that the requested range cannot be served.
        server->Get("/gone",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 416; });
        server->Get("/broken",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server->Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            // Holds the answer back until the destructor releases it, or for five real seconds at
            // most. The predicate also covers a release that came before the wait and wake-ups
            // without cause.
            released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            res.set_content("late", "text/plain");
        });
    }
    // The stalled handler is let go first so the server can finish; the manager is shut down next,
    // while the player still exists, and the folder is deleted only after both are done with it.
    ~Downloads() override {
        {
            // The flag changes under the mutex, otherwise a handler between its check and its wait
            // could miss the notification.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        // Instance() would create a manager just to shut it down, so its existence is checked
        // first.
        if (DownloadManager::HasInstance()) DownloadManager::Instance().Shutdown();
        player->runFrames(1);
        player.reset();
        fs::remove_all(dir);
    }
    // Headless frames are virtual and far shorter than the real transfers they wait for, so
    // tests that are not about the time-out lift it.
    DownloadManager& Manager() {
        auto& dm = DownloadManager::Instance();
        dm.Timeout = 1e9f;
        return dm;
    }
    // The limit on frames turns a transfer that never ends into a failed test. The condition is
    // asked once more at the end, so the result tells whether it really came true.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400000 && !done(); ++i) player->runFrames(1);
        return done();
    }

    // The process id and the test's name keep parallel runs and neighbouring tests out of each
    // other's files.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("dl-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Has to stand after dir, which its options use.
    std::unique_ptr<eng::Player> player = std::make_unique<eng::Player>(
        eng::PlayerOptions{.headless = true, .persistentDir = dir / "data", .logToFile = false});
    std::string big = [] {
        // 3145851 bytes: large enough to arrive in many pieces, and not a round size, so the last
        // piece is an odd one.
        std::string s(3 * 1048576 + 123, '\0');
        // The bytes run 0, 131, 11, ... and repeat only after 251 positions, so a block that is
        // lost, doubled or shifted by a usual buffer size changes the content.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 131 % 251);
        return s;
    }();
    std::string rangeSeen;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    // Declared last and therefore destroyed first, while the mutex, the condition and the data its
    // handlers use still exist.
    LocalServer server;
};

TEST_F(Downloads, AFileArrivesWholeAndTheUriCanBeFetchedAgain) {
    auto& dm = Manager();
    std::vector<std::string> events;
    dm.DownloadStart = [&](const DownloadStartEventArgs&) { events.push_back("start"); };
    dm.DownloadUpdate = [&](const DownloadUpdateEventArgs&) {
        // Repeated updates are folded into one entry. back() needs a non-empty list, so this
        // relies on a start event coming before any update.
        if (events.back() != "update") events.push_back("update");
    };
    dm.DownloadSuccess = [&](const DownloadSuccessEventArgs& e) {
        events.push_back("success " + std::to_string(e.CurrentLength));
    };
    auto target = dir / "files" / "big.bin";
    int first = dm.AddDownload(target.string(), server.url("/big"), std::string("mine"));
    // Same address but another target: a task is told apart by its id, and the address alone does
    // not merge two downloads.
    int second = dm.AddDownload((dir / "files" / "copy.bin").string(), server.url("/big"));
    EXPECT_NE(first, second);
    EXPECT_EQ(dm.HaveDownTask(server.url("/big")), first);  // the first task recorded for it
    EXPECT_TRUE(dm.HaveDownTask(first));
    // The final names appear only when a download is complete, as the data gathers in a
    // ".download" file until then.
    ASSERT_TRUE(
        RunUntil([&] { return fs::exists(target) && fs::exists(dir / "files" / "copy.bin"); }));
    // Compared inside EXPECT_TRUE so that a mismatch does not print three megabytes.
    EXPECT_TRUE(Slurp(target) == big);
    EXPECT_FALSE(fs::exists(target.string() + ".download"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 2);
    EXPECT_NE(std::find(events.begin(), events.end(), "update"), events.end());
    EXPECT_EQ(std::count(events.begin(), events.end(), "success " + std::to_string(big.size())), 2);
    // Finished tasks need a few more frames to leave the manager; after that the address is
    // unknown again and gives -1.
    player->runFrames(2);
    EXPECT_EQ(dm.HaveDownTask(server.url("/big")), -1);
    EXPECT_GT(dm.CurrentSpeed(), 0.f);
}

TEST_F(Downloads, FailuresKeepThePartialFileExceptAfter416) {
    auto& dm = Manager();
    std::map<std::string, std::string> failures;
    // Keyed by address, since the two failures may come in either order.
    dm.DownloadFailure = [&](const DownloadFailureEventArgs& e) {
        failures[e.DownloadUri] = e.ErrorMessage;
    };
    auto gone = dir / "gone.bin", broken = dir / "broken.bin";
    dm.AddDownload(gone.string(), server.url("/gone"));
    dm.AddDownload(broken.string(), server.url("/broken"));
    ASSERT_TRUE(RunUntil([&] { return failures.size() == 2; }));
    // A partial file that led to a 416 would ask for the same impossible range next time, so it
    // has to go. After a 500 it stays, because a later attempt can go on from it.
    EXPECT_FALSE(fs::exists(gone.string() + ".download")) << failures[server.url("/gone")];
    EXPECT_TRUE(fs::exists(broken.string() + ".download"));
    EXPECT_FALSE(fs::exists(broken));
    EXPECT_FALSE(failures[server.url("/broken")].empty());
    EXPECT_EQ(dm.HaveDownTask(server.url("/broken")), -1);
}

TEST_F(Downloads, ADownloadLongerThanTheTimeOutFails) {
    // Manager() is avoided here because it would lift the time-out under test.
    auto& dm = DownloadManager::Instance();
    dm.Timeout = 1;
    std::string message;
    dm.DownloadFailure = [&](const DownloadFailureEventArgs& e) { message = e.ErrorMessage; };
    auto target = dir / "stall.bin";
    dm.AddDownload(target.string(), server.url("/stall"));
    // Thirty frames amount to less than the time-out, so no failure may have been reported yet.
    player->runFrames(30);
    EXPECT_TRUE(message.empty());
    // Virtual time passes much faster than real time, so the limit is reached while the server
    // still holds its answer back.
    ASSERT_TRUE(RunUntil([&] { return !message.empty(); }));
    EXPECT_EQ(message, "Timeout");
    EXPECT_TRUE(fs::exists(target.string() + ".download"));
}

TEST_F(Downloads, TheHelperAsksForARangeToResume) {
    auto& helper = Helper::CreateHelper<WebDownloadAgentHelper>();
    std::string got;
    bool done = false;
    // The event carries a buffer and the part of it that is new, so Offset and Length must both be
    // respected when collecting.
    helper.DownloadAgentHelperUpdateBytes = [&](const DownloadAgentHelperUpdateBytesEventArgs& e) {
        got.append(reinterpret_cast<const char*>(e.Bytes.data()) + e.Offset,
                   static_cast<std::size_t>(e.Length));
    };
    helper.DownloadAgentHelperUpdateLength = [](const auto&) {};
    helper.DownloadAgentHelperComplete = [&](const DownloadAgentHelperCompleteEventArgs& e) {
        // The length counts what this request delivered, not the whole file: 3145851 - 1000 =
        // 3144851 bytes.
        done = e.Length == static_cast<std::int64_t>(big.size() - 1000);
    };
    std::string error;
    helper.DownloadAgentHelperError = [&](const DownloadAgentHelperErrorEventArgs& e) {
        error = e.ErrorMessage;
    };
    helper.Download(server.url("/range"), 1000, {});
    // An error ends the wait too, so a failed transfer shows its message instead of using up all
    // the frames.
    ASSERT_TRUE(RunUntil([&] { return done || !error.empty(); }));
    EXPECT_TRUE(done) << error << " " << got.size();
    EXPECT_EQ(rangeSeen, "bytes=1000-");
    EXPECT_TRUE(got == big.substr(1000));
    // This form names both ends, and both are included: 5 to 9 asks for five bytes. Only the
    // header matters here, so the test does not wait for the body.
    helper.Download(server.url("/range"), 5, 9, {});
    ASSERT_TRUE(RunUntil([&] { return rangeSeen == "bytes=5-9"; }));
    helper.Shutdown();  // its handlers hold this test's locals
}

TEST(DownloadChecks, ArgumentsAndRecordsAreRefusedWithTheirMessages) {
    eng::Player player({.headless = true,
                        .persistentDir = fs::path(::testing::TempDir()) / "dl-checks",
                        .logToFile = false});
    auto& dm = DownloadManager::Instance();
    // Returns the message of the exception, or an empty string if nothing was thrown, so a missing
    // refusal shows up as a plain mismatch.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const GameFrameException& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message([&] { dm.AddDownload("", "http://127.0.0.1/x"); }),
              "Download path is invalid.");
    EXPECT_EQ(message([&] { dm.AddDownload("a", ""); }), "Download uri is invalid.");
    // Refused calls must stop before any agent is made.
    EXPECT_EQ(dm.TotalAgentCount(), 0);
    std::vector<std::uint8_t> bytes(4);
    // With four bytes the last valid offset is 3, so 4 is refused before the length is looked at.
    EXPECT_EQ(message([&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 4, 1); }),
              "Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid.");
    // Offset 1 and length 4 would end at 5, one past the buffer, although each number fits on its
    // own.
    EXPECT_EQ(message([&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 1, 4); }),
              "Create DownloadAgentHelperUpdateBytesEventArgs: Length is invalid.");
    // An update that brings nothing is refused as well, so zero is already invalid here.
    EXPECT_EQ(message([&] { DownloadAgentHelperUpdateLengthEventArgs::Create(0); }),
              "Create DownloadAgentHelperUpdateLengthEventArgs: Delta length is invalid.");
    EXPECT_EQ(message([&] { DownloadAgentHelperCompleteEventArgs::Create(-1); }),
              "DownloadAgentHelperCompleteEventArgs下载的长度是无效的");
    EXPECT_EQ(message([&] { DownloadCounter(0, 1); }), "Update interval is invalid.");
    EXPECT_EQ(message([&] { DownloadCounter(1, 0); }), "Record interval is invalid.");
    dm.Shutdown();
}

// The counter refreshes its speed once a second and looks back ten seconds. The speed is the bytes
// in that window divided by the time passed, so the first refresh gives 1000 / 0.5 = 2000.
TEST(DownloadCounterTest, SpeedOverTheWindowAndNothingAfterTenQuietSeconds) {
    DownloadCounter c(1, 10);
    c.RecordDownloadedLength(1000);
    c.Update(0.5f, 0.5f);  // the first update refreshes at once
    EXPECT_FLOAT_EQ(c.CurrentSpeed(), 2000);
    c.RecordDownloadedLength(1000);  // same node: under one second old
    c.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.CurrentSpeed(), 2000);
    c.Update(0.5f, 0.5f);  // between refreshes
    // 1.5 seconds have passed, and a refresh now would give about 1333; the old value shows that
    // it waits for its interval.
    EXPECT_FLOAT_EQ(c.CurrentSpeed(), 2000);
    c.Update(0.5f, 0.5f);  // 2000 bytes over two seconds
    EXPECT_FLOAT_EQ(c.CurrentSpeed(), 1000);
    // Twenty half-second steps make ten seconds without data, after which the records are too old
    // to count.
    for (int i = 0; i < 20; ++i) c.Update(0.5f, 0.5f);
    EXPECT_EQ(c.CurrentSpeed(), 0);
}

}  // namespace
}  // namespace gf
