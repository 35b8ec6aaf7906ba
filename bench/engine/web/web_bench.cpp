// 100 small requests in flight at once against a local server, finished through the frame loop.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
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
