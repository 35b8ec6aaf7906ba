// The remote log collector's cost per line (four threads, after warm-up), and a login with a
// six-key sync against the game-server stand-in (frames and wall time).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "bench/support/counting_new.h"
#include "engine/core/core.h"
#include "engine/web/web.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/datamgr/data_sync.h"
#include "framework/kernel/global/global_data.h"
#include "framework/net/game_data_version_mgr.h"
#include "framework/net/http_manager.h"
#include "framework/net/net_hooks.h"
#include "framework/net/remote_log_manager.h"
#include "framework/net/web_request_manager.h"
#include "tests/support/game_server.h"

namespace {

namespace fs = std::filesystem;

// Times the remote log collector under four threads, and a login followed by a data sync against a
// local game server. The collector benchmark shares one CollectorRig through a global pointer that
// thread 0 alone sets and clears. The login benchmark wires paths, hooks, models and HTTP
// together, then runs player frames until message listeners report that the login answer and the
// sync have arrived. Both work in a temp folder named after the process and a label, emptied
// before use, and both put the static hooks back when done.
fs::path TempDir(const char* what) {
    auto d = fs::temp_directory_path() / ("net-bench-" + std::to_string(::getpid()) + "-" + what);
    fs::remove_all(d);
    return d;
}

// Holds what the collector needs to run. The player sits behind a pointer so that the constructor
// can set up logging first and the destructor can end the player before the folder is deleted.
struct CollectorRig {
    fs::path dir = TempDir("log");
    std::unique_ptr<eng::Player> player;
    gf::RemoteLogManager* collector = nullptr;
    CollectorRig() {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        player = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir, .logToFile = false});
        gf::NetLinks::SetHooks({.deviceId = [] { return std::string("bench-device"); }});
        // A host that is never reached: the lines stay pending, capped, records reused.
        gf::RemoteLogManager::Host = "https://127.0.0.1:9";
        collector = &gf::RemoteLogManager::Instance();
        player->runFrames(1);
        player->time().timeScale = 0;  // no more sends while measuring
    }
    ~CollectorRig() {
        player.reset();
        // Host and the hooks are static and outlive the rig, so they are put back for whatever
        // runs next in this process.
        gf::RemoteLogManager::Host.clear();
        gf::NetLinks::SetHooks({});
        fs::remove_all(dir);
    }
};

// Needs no lock: the library holds all threads at the start and at the end of the timed loop, so
// the others read the pointer only after thread 0 has set it and before it deletes the rig.
CollectorRig* rig = nullptr;

// 100,000 lines from four threads: 25,000 each.
void BM_CollectorLine(benchmark::State& state) {
    if (state.thread_index() == 0) {
        rig = new CollectorRig;
        const eng::LogEntry warm{eng::LogLevel::Info, "warm-up line of the usual length 000", {}};
        // Runs 100 lines past the pending limit, so the collector is already full and reusing
        // records when timing starts.
        for (std::size_t i = 0; i < gf::RemoteLogManager::MaxPendingRecords + 100; ++i)
            rig->collector->OnEngineLog(warm);
        // Zeroed after the warm-up, whose allocations are not part of the figure.
        benchsupport::allocations = 0;
        benchsupport::counting = true;  // every thread's heap calls from here on
    }
    const eng::LogEntry entry{eng::LogLevel::Info, "a line from a worker of the usual len", {}};
    for (auto _ : state) rig->collector->OnEngineLog(entry);
    // Each thread reports its own 25,000 and the library adds them up, giving 100,000 lines.
    state.SetItemsProcessed(state.iterations());
    // Counting stops before the counters are filled in, since adding entries to that map allocates
    // as well.
    if (state.thread_index() == 0) {
        benchsupport::counting = false;
        state.counters["allocs_after_warmup"] = double(benchsupport::allocations.load());
        state.counters["records_made"] = double(rig->collector->RecordsMade());
        delete rig;
        rig = nullptr;
    }
}
// The iteration count is per thread. Wall time is used because the threads run side by side.
BENCHMARK(BM_CollectorLine)->Threads(4)->Iterations(25000)->UseRealTime();

// The smallest model that can take part in a sync: it keeps the JSON it is handed as plain text
// and saves that same text, so parsing adds nothing to the time.
class TextModel : public gf::DataManagerBase {
public:
    void OnInit() override { UpdataData(false); }
    void OnSave() override { SaveLocalData(state); }
    void OnRelease() override {}
    void UpdateDataCallBack(const std::string& json) override { state = json; }
    std::string state;
};
// Registration passes the type and the game name but no key, while the server is filled under
// "KeyA" to "KeyF", so the class names and those strings have to stay the same.
class KeyA : public TextModel {};
class KeyB : public TextModel {};
class KeyC : public TextModel {};
class KeyD : public TextModel {};
class KeyE : public TextModel {};
class KeyF : public TextModel {};

// A login (protocol 3), then a sync of six keys: three newer on the server, three newer here.
void BM_LoginWithSixKeySync(benchmark::State& state) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Exception);
    fs::path dir = TempDir("login");
    testsupport::GameServer server(dir / "certs");
    auto player = std::make_unique<eng::Player>(
        eng::PlayerOptions{.headless = true, .persistentDir = dir / "data", .logToFile = false});
    // The server brings its own certificate authority, which the web layer must know before the
    // first HTTPS request.
    eng::web::Web::of(*player).setCaFile(server.CaFile());
    gf::AppSetting::SetMineGameName("milktea");
    // Given as a function because the user changes with every login, so the id has to be looked up
    // when a path is needed.
    gf::GamePath::SetUserIdSource([] { return gf::GlobalData::LoginUserID(); });
    gf::FileCipher::SetLocalData({.dataFolder = [](bool user) {
        auto& p = gf::GamePath::Instance();
        return fs::path(user ? p.MineGameDataPath : p.MineGameDataBasePath);
    }});
    gf::UserDataPrefs::Configure({.folder = gf::GamePath::Instance().UserDataPath});
    gf::UserDataPrefs::OnInit();
    gf::GamePath::Instance().FindMineGamePath();
    gf::DataSync::SetHooks({.isUseServer = [] { return true; }});
    gf::LinkDataSync();
    // The registry is static; it is emptied here and again at the end, so that the six types below
    // are the only ones in the sync.
    gf::DataManagerPool::ClearModelTypes();
    gf::DataManagerPool::RegisterModelType<KeyA>({.GameName = "milktea"});
    gf::DataManagerPool::RegisterModelType<KeyB>({.GameName = "milktea"});
    gf::DataManagerPool::RegisterModelType<KeyC>({.GameName = "milktea"});
    gf::DataManagerPool::RegisterModelType<KeyD>({.GameName = "milktea"});
    gf::DataManagerPool::RegisterModelType<KeyE>({.GameName = "milktea"});
    gf::DataManagerPool::RegisterModelType<KeyF>({.GameName = "milktea"});
    gf::DataManagerPool::Instance().OnInit();
    // Set very high so that the deadline in runUntil, not the request timeout, ends a wait that
    // gets no answer.
    gf::WebRequestManager::Instance().Timeout = 1e6f;
    auto& http = gf::HttpManager::Instance();
    http.Init(server.BaseUrl(), nullptr);
    bool over = false;
    std::int64_t uid = 0;
    gf::MsgDispatcher::AddEventListener(
        gf::GlobalEventType::LoginSynDataOver,
        gf::MsgDispatcher::EventHandler([&](const gf::Args&) { over = true; }));
    gf::MsgDispatcher::AddEventListener(gf::GlobalEventType::ReceiveLogin,
                                        gf::MsgDispatcher::EventHandler([&](const gf::Args& a) {
                                            uid = a.Get<gf::ResponseLoginInfo::Data>(0)->uid;
                                        }));
    // Runs frames until the condition holds or 20 seconds have passed. The condition is tested
    // before the first frame, so one that already holds costs none; frames adds up over both waits
    // and all iterations.
    auto runUntil = [&](const std::function<bool()>& done, std::int64_t& frames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            player->runFrames(1);
            ++frames;
        }
        // Asked again instead of reporting the deadline, so an answer that came in the very last
        // frame still counts.
        return done();
    };
    int n = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new user each time (bench-1, bench-2 and so on), because a user already synced would
        // no longer have three keys newer on each side.
        const std::string userId = "bench-" + std::to_string(++n);
        // The last argument decides the direction: 5 puts the server ahead for these three keys,
        // and -1 puts it behind for the next three, so one sync covers both downloads and uploads.
        for (const char* k : {"KeyA", "KeyB", "KeyC"})
            server.SetUserData(userId, k, "{\"s\":1}", 5);
        for (const char* k : {"KeyD", "KeyE", "KeyF"})
            server.SetUserData(userId, k, "{\"s\":0}", -1);
        // Cleared before the request goes out; values left from the previous iteration would end
        // both waits at once.
        over = false;
        uid = 0;
        state.ResumeTiming();
        gf::RequestLogin login;
        login.userId = userId;
        http.Send(3, &login);
        if (!runUntil([&] { return uid != 0; }, frames)) state.SkipWithError("no login answer");
        // Needs the uid from the login answer, which is why the first wait comes before it.
        gf::GameDataVersionMgr::Instance().UserLogin(uid, false, false);
        if (!runUntil([&] { return over; }, frames)) state.SkipWithError("the sync did not finish");
    }
    // Divides the total by the iterations: 400 frames over 20 logins would show as 20.
    state.counters["frames"] =
        benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    http.Dispose();
    gf::GameDataVersionMgr::Instance().Reset();
    gf::DataManagerPool::Instance().Reset();
    gf::DataManagerPool::ClearModelTypes();
    gf::DataSync::SetHooks({});
    // The listeners hold references to over and uid, so they must be gone before this function
    // returns.
    gf::MsgDispatcher::ClearEvent();
    // Ended by hand, ahead of the settings reset and the removal of the folder it was given.
    player.reset();
    gf::UserDataPrefs::Reset();
    gf::FileCipher::SetLocalData({});
    fs::remove_all(dir);
}
BENCHMARK(BM_LoginWithSixKeySync)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
