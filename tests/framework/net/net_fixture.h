// A headless player talking to the game-server stand-in over verified HTTPS, with the local
// folders, saved-data store and data managers wired as the game wires them. A "restart" makes
// a new player on the same folder; the stand-in lives through it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/core.h"
#include "engine/web/web.h"
#include "framework/data/clog.h"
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
#include "framework/net/http_net_action.h"
#include "framework/net/http_url.h"
#include "framework/net/net_hooks.h"
#include "framework/net/web_request_manager.h"
#include "tests/support/game_server.h"

namespace gf::test {

namespace fs = std::filesystem;

// A manager whose state is one text; the class name is the data key.
class TextModel : public DataManagerBase {
public:
    // Loads through the base class when the pool starts, so after Restart() a model can already
    // hold the text saved in its file, before any login.
    void OnInit() override { UpdataData(false); }
    void OnSave() override { SaveLocalData(state); }
    void OnRelease() override {}
    // The whole text is replaced and nothing is parsed. received counts deliveries, so a delivery
    // of the same text still shows, while a test that assigns state directly leaves the count
    // alone.
    void UpdateDataCallBack(const std::string& json) override {
        state = json;
        ++received;
    }
    std::string state;
    int received = 0;
};
// The subclasses are empty but must stay separate types: each name gives its own key and its own
// file, such as LevelData.txt.
class LevelData : public TextModel {};
class BoxData : public TextModel {};
class GuideData : public TextModel {};

class NetTest : public ::testing::Test {
protected:
    NetTest() {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        // Lines can be logged from other threads, hence the lock. The callback holds this, so the
        // destructor unlistens before the members go.
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            std::lock_guard lock(linesMutex_);
            lines_.push_back(e.message);
        });
        fs::remove_all(dir);
        // The server has to exist before StartPlayer(), which asks it for its CA file.
        // Certificates and player data sit in sibling folders under dir.
        server = std::make_unique<testsupport::GameServer>(dir / "certs");
        StartPlayer();
    }
    ~NetTest() override {
        // The player stops first because StopPlayer() still calls the server to release held
        // requests.
        StopPlayer();
        server.reset();
        eng::log::unlisten(listener_);
        fs::remove_all(dir);
    }

    void StartPlayer() {
        // The data folder is the same at each start; that is what makes a second StartPlayer() act
        // as a restart.
        player = std::make_unique<eng::Player>(eng::PlayerOptions{
            .headless = true, .persistentDir = dir / "data", .logToFile = false});
        eng::web::Web::of(*player).setCaFile(server->CaFile());
        MsgDispatcher::ClearEvent();
        AppSetting::SetMineGameName("milktea");
        GamePath::SetUserIdSource([] { return GlobalData::LoginUserID(); });
        FileCipher::SetLocalData({
            .dataFolder =
                [](bool userData) {
                    GamePath& p = GamePath::Instance();
                    return fs::path(userData ? p.MineGameDataPath : p.MineGameDataBasePath);
                },
            .clearFolders = [] { return std::vector<fs::path>{}; },
            .disableSaving = [] { DataManagerPool::SetSaveDisabled(true); },
        });
        // The prefs folder is given before OnInit(), and StopPlayer() saves before it resets, so
        // prefs written in one run are on disk for the next.
        UserDataPrefs::Configure({.folder = GamePath::Instance().UserDataPath});
        UserDataPrefs::OnInit();
        GamePath::Instance().FindMineGamePath();
        DataSync::SetHooks({.isUseServer = [] { return true; }});
        LinkDataSync();
        NetLinks::SetHooks({.deviceId = [] { return std::string("dev-1"); }});
        DataManagerPool::ClearModelTypes();
        DataManagerPool::RegisterModelType<LevelData>({.GameName = "milktea"});
        DataManagerPool::RegisterModelType<BoxData>({.GameName = "milktea"});
        DataManagerPool::RegisterModelType<GuideData>({.GameName = "milktea"});
        // Comes last: the model types, folders and hooks that the managers use at start are all
        // set above.
        DataManagerPool::Instance().OnInit();
    }
    // Undoes StartPlayer(). The HTTP manager goes first, prefs are saved while their folder is
    // still configured, and the hooks are emptied so that nothing set by one run reaches the next.
    void StopPlayer() {
        if (HttpManager::HasInstance()) HttpManager::Instance().Dispose();
        HttpNetAcion::ClearResponseActions();
        HttpUrl::Reset();
        UserDataPrefs::OnSave();
        GameDataVersionMgr::Instance().Reset();
        DataManagerPool::Instance().Reset();
        DataManagerPool::ClearModelTypes();
        DataSync::SetHooks({});
        NetLinks::SetHooks({});
        MsgDispatcher::ClearEvent();
        // Requests held by a NoAnswer script are let go and one frame runs while the player still
        // exists.
        server->ReleaseHeld();
        player->runFrames(1);
        player.reset();
        UserDataPrefs::Reset();
        FileCipher::SetLocalData({});
        GamePath::SetUserIdSource({});
    }
    // Scripts on the server, captured log lines and Seen objects survive this. Bus listeners do
    // not, since both halves clear the events: a Seen from before stops counting, so call Watch()
    // again.
    void Restart() {
        StopPlayer();
        StartPlayer();
    }

    // Frames until done() holds; a wall-clock guard ends a test whose server never answers.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 20) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(wallSeconds * 1000));
        while (!done() && std::chrono::steady_clock::now() < deadline) player->runFrames(1);
        // Asked once more, so a condition met by the last frame still counts. done() must
        // therefore bear repeated calls.
        return done();
    }
    // Waits on the wall clock without running frames (virtual time stands still meanwhile).
    static bool WaitFor(const std::function<bool()>& done, double wallSeconds = 20) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(int(wallSeconds * 1000));
        // Suits conditions that the server's own thread fulfils, such as HeldCount(). One that
        // needs a frame would only run into the deadline.
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }
    // Headless frames are virtual and far shorter than a real round trip: tests that are not
    // about the time-out lift it.
    WebRequestManager& Web() {
        auto& web = WebRequestManager::Instance();
        // Set on each call, and Http() and Login() come through here, so a test with a time-out of
        // its own must set it after them.
        web.Timeout = 1e6f;
        return web;
    }
    HttpManager& Http() {
        Web();
        auto& http = HttpManager::Instance();
        http.Init(server->BaseUrl(), nullptr);
        return http;
    }

    // Events seen on the bus, by name.
    struct Seen {
        std::vector<Args> args;
        int count() const { return int(args.size()); }
    };
    Seen& Watch(std::string_view name) {
        auto seen = std::make_shared<Seen>();
        // The handler and the fixture share ownership, so the returned reference stays valid until
        // the fixture ends, even after ClearEvent() drops the handler. Each call adds a new
        // listener that counts from zero.
        watched_.push_back(seen);
        MsgDispatcher::AddEventListener(
            name, MsgDispatcher::EventHandler([seen](const Args& a) { seen->args.push_back(a); }));
        return *seen;
    }

    // Logs in through protocol 3; the answer's data.
    ResponseLoginInfo::Data Login(const std::string& userId) {
        auto& seen = Watch(GlobalEventType::ReceiveLogin);
        const int before = seen.count();
        RequestLogin login;
        login.userId = userId;
        login.channel = "test";
        Http().Send(3, &login);
        EXPECT_TRUE(RunUntil([&] { return seen.count() > before; })) << "no login answer";
        // EXPECT_TRUE does not leave the function, so this guards back() on an empty vector; the
        // caller then gets default data.
        if (seen.count() == before) return {};
        return *seen.args.back().Get<ResponseLoginInfo::Data>(0);
    }

    std::vector<std::string> Lines() {
        // Returns a copy made under the lock, so callers can search it while other threads go on
        // logging.
        std::lock_guard lock(linesMutex_);
        return lines_;
    }
    void ClearLines() {
        std::lock_guard lock(linesMutex_);
        lines_.clear();
    }
    // Counts entries that contain the text, not occurrences: a line holding it twice counts once.
    int Count(std::string_view part) {
        auto l = Lines();
        return int(std::count_if(l.begin(), l.end(), [&](const std::string& s) {
            return s.find(part) != std::string::npos;
        }));
    }
    bool Logged(std::string_view part) { return Count(part) > 0; }

    template <class T>
    T& Model() {
        // T must be one of the types registered in StartPlayer().
        return *DataManagerPool::Instance().GetModel<T>();
    }

    // Process id and test name keep parallel runs apart. The initializer runs while gtest has a
    // current test, as the fixture is built per test.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("net-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<testsupport::GameServer> server;
    std::unique_ptr<eng::Player> player;

private:
    std::uint64_t listener_ = 0;
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
    std::vector<std::shared_ptr<Seen>> watched_;
};

}  // namespace gf::test
