// Server answers at the size limit and far past it:
//   BM_MaskAndLogAnswer4MB  - a 4 MB answer full of secrets taken as the HTTP layer takes it:
//                             size check, masked, logged (the network tag on), envelope read.
//   BM_RefuseAnswer40MB     - a 40 MB answer streamed by the TLS game-server stand-in: the
//                             time is the main thread's CPU time in the frame that delivers the
//                             refusal; counters give the peak resident memory over the start
//                             (this process holds the stand-in too, which compresses the
//                             answer on the way) after the first request, and of the first.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/core.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/net/http_answer.h"
#include "framework/net/http_manager.h"
#include "framework/net/http_messages.h"
#include "framework/net/web_request_events.h"
#include "framework/net/web_request_manager.h"
#include "tests/support/game_server.h"

namespace {

namespace fs = std::filesystem;

// A 4 MB envelope whose records each carry a token and a signature.
std::string Answer4MB() {
    std::string text = R"({"code":0,"msg":"","data":{"token":"t-secret","list":[)";
    const std::string record = R"({"id":12345,"sign":"s-secret","note":"a plain value here"},)";
    while (text.size() + record.size() + 8 < gf::MaxAnswerBytes) text += record;
    text.pop_back();
    text += "]}}";
    return text;
}

void BM_MaskAndLogAnswer4MB(benchmark::State& state) {
    eng::log::setConsole(false);
    gf::CLog::SetIsShowLog(true);
    gf::CLog::ActiveLogTag(gf::kDefaultLogTags | gf::LogTAG::NetWork);
    std::size_t logged = 0;
    const auto listener =
        eng::log::listen([&](const eng::LogEntry& e) { logged += e.message.size(); });
    gf::WebRequestSuccessEventArgs args;
    args.WebRequestUri = "https://127.0.0.1/data/private/get";
    args.UserData = 6;
    args.bytes = Answer4MB();
    const std::any wrapped(args);
    for (auto _ : state) {
        auto text = gf::TakeAnswer(1, wrapped, "");
        if (!text) state.SkipWithError("the answer was refused");
        benchmark::DoNotOptimize(text);
    }
    eng::log::unlisten(listener);
    state.SetBytesProcessed(state.iterations() * std::int64_t(args.bytes.size()));
    state.counters["logged_MB_per_answer"] = double(logged) / state.iterations() / (1 << 20);
}
BENCHMARK(BM_MaskAndLogAnswer4MB)->Unit(benchmark::kMillisecond);

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// "VmRSS" or "VmHWM" of this process, in KB.
long StatusKB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return 0;
}

// Lets the peak figure restart from the present size.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_RefuseAnswer40MB(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Exception);
    gf::CLog::SetIsShowLog(true);
    gf::CLog::ActiveLogTag(gf::kDefaultLogTags | gf::LogTAG::NetWork);
    const fs::path dir = fs::temp_directory_path() / ("answer-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        testsupport::GameServer server(dir / "certs");
        server.Script("/sys/nowTime", testsupport::Fault::Oversized);
        eng::Player player({.headless = true, .persistentDir = dir / "data", .logToFile = false});
        eng::web::Web::of(player).setCaFile(server.CaFile());
        gf::WebRequestManager::Instance().Timeout = 1e6f;
        auto& http = gf::HttpManager::Instance();
        http.Init(server.BaseUrl(), nullptr);
        int failures = 0;
        std::string error;
        gf::MsgDispatcher::AddEventListener(gf::GlobalEventType::HttpWebRequestError,
                                            gf::MsgDispatcher::EventHandler([&](const gf::Args& a) {
                                                ++failures;
                                                error = *a.Get<std::string>(0);
                                            }));
        long peakOverStartKB = 0, firstPeakKB = 0;  // the first request also sets up TLS
        int iteration = 0;
        double slowestOtherFrame = 0;
        for (auto _ : state) {
            const int before = failures;
            const long startKB = StatusKB("VmRSS:");
            ResetPeak();
            http.RequestServerTime();
            double refusal = -1;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (failures == before && std::chrono::steady_clock::now() < deadline) {
                const double t0 = ThreadSeconds();
                player.frame();
                const double spent = ThreadSeconds() - t0;
                if (failures != before)
                    refusal = spent;
                else
                    slowestOtherFrame = std::max(slowestOtherFrame, spent);
            }
            if (refusal < 0) {
                state.SkipWithError("no refusal");
                break;
            }
            state.SetIterationTime(refusal);
            const long peak = StatusKB("VmHWM:") - startKB;
            if (iteration++ == 0)
                firstPeakKB = peak;
            else
                peakOverStartKB = std::max(peakOverStartKB, peak);
        }
        if (error != "answer larger than 4194304 bytes") state.SkipWithError(error.c_str());
        state.counters["peak_over_start_MB"] = double(peakOverStartKB) / 1024;
        state.counters["first_peak_over_start_MB"] = double(firstPeakKB) / 1024;
        state.counters["limit_MB"] = double(gf::MaxAnswerBytes) / (1 << 20);
        state.counters["slowest_other_frame_ms"] = slowestOtherFrame * 1000;
        http.Dispose();
        gf::MsgDispatcher::ClearEvent();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RefuseAnswer40MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
