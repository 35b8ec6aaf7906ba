// 100 small requests in flight at once against a local server, finished through the frame loop.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/core.h"
#include "engine/web/web.h"

namespace {

void ConcurrentSmallRequests(benchmark::State& state) {
    httplib::Server server;
    server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    // Otherwise the test server, not the client, sets the pace: Nagle against delayed ACKs, and
    // a listen backlog of 5 that drops some of 8 simultaneous connects (a 1 s SYN retry). So the
    // server answers at once and keeps connections, and one batch warms them up untimed.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000000);
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    auto dir = std::filesystem::temp_directory_path() / "engine_web_bench";
    {
        eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/ping";
        const int n = static_cast<int>(state.range(0));
        std::int64_t frames = 0;
        auto batch = [&] {
            std::vector<std::shared_ptr<eng::web::Operation>> ops;
            for (int i = 0; i < n; ++i) ops.push_back(eng::web::send({.url = url}));
            auto& web = eng::web::Web::of(player);
            while (web.inFlight() > 0) {
                player.frame();
                ++frames;
            }
            for (auto& op : ops)
                if (!op->response().ok()) state.SkipWithError(op->response().error.c_str());
        };
        batch();
        frames = 0;
        for (auto _ : state) batch();
        state.counters["requests/s"] = benchmark::Counter(
            static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate);
        state.counters["frames/batch"] = static_cast<double>(frames) / state.iterations();
    }
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);
}
BENCHMARK(ConcurrentSmallRequests)
    ->Arg(1)
    ->Arg(8)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

long statusKB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

// One answer with a 4 MB limit, streamed without a length by a local server: 0 a short one
// (the baseline), 1 a 40 MB one, refused once 4 MB have come, 2 the same 40 MB compressed by
// the server on the way. The counter is the process's peak resident memory (client and the
// in-process server) over its size before the request.
void AnswerOverTheLimit(benchmark::State& state) {
    const std::size_t size = state.range(0) > 0 ? std::size_t(40) << 20 : 16;
    httplib::Server server;
    server.Get("/answer", [size](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "application/json", [size](std::size_t offset, httplib::DataSink& sink) {
                // Incompressible, so the server cannot shrink it on the wire.
                static const std::string piece = [] {
                    std::string p(64 * 1024, '\0');
                    std::uint32_t x = 2463534242u;
                    for (char& c : p) {
                        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                        c = char('a' + x % 26);
                    }
                    return p;
                }();
                if (offset >= size) {
                    sink.done();
                    return true;
                }
                return sink.write(piece.data(), std::min(piece.size(), size - offset));
            });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    auto dir = std::filesystem::temp_directory_path() / "engine_web_bench_limit";
    long peakKB = 0;
    std::int64_t frames = 0;
    {
        eng::Player player({.headless = true, .persistentDir = dir, .logToFile = false});
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/answer";
        for (auto _ : state) {
            const long startKB = statusKB("VmRSS:");
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak restarts from here
            eng::web::Request request{.url = url, .maxBody = 4 << 20};
            // 2: the server may compress (it then works through all 40 MB, in this process).
            if (state.range(0) != 2) request.headers = {{"Accept-Encoding", "identity"}};
            auto op = eng::web::send(std::move(request));
            while (!op->isDone()) {
                player.frame();
                ++frames;
                // Frames at a device's pace: a busy loop would measure the frame loop instead.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (state.range(0) && !op->response().tooLarge) state.SkipWithError("not refused");
            peakKB = std::max(peakKB, statusKB("VmHWM:") - startKB);
        }
    }
    state.counters["peak_over_start_MB"] = double(peakKB) / 1024;
    state.counters["frames"] =
        benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);
}
BENCHMARK(AnswerOverTheLimit)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
