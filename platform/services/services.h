// Desktop stand-ins for the phone's other services.
//
//   plat::CrashAgent::start();                          // at the SDK's first start
//   plat::startAutomationServer(player, testMode);      // only in SDK test mode; does nothing else
//   plat::RuntimeInfo info = plat::runtimeInfo(player); // for the debugger's information windows
//   plat::MiniGameStore store(dir / "minigame.json");   // the mini-game SDK's key-value store
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/system/system.h"

namespace eng {
class Player;
}

namespace plat {

// The crash-report agent: once started, a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGBUS,
// SIGILL) or an uncaught exception writes a crash note (time, reason, the stack as raw addresses
// and the names the C library gives) into the data folder before the process ends. The next
// start logs a warning naming the note and keeps it as "crash-<seconds>.txt". Reports go nowhere.
class CrashAgent {
public:
    // The player's data folder; once per process.
    static void start();
    static void start(const std::filesystem::path& dataDir);
    static bool started();
    static std::filesystem::path notePath(const std::filesystem::path& dataDir);
};

// The UI-automation server: a scene object "AutomationServer" that only says in the log that it
// does nothing (our automation is the headless player with scripted input). Made only when
// testMode is true and none exists yet; returns whether one exists afterwards.
class AutomationServer : public eng::Component {
    ENG_COMPONENT(AutomationServer)
protected:
    void awake() override;
};
bool startAutomationServer(eng::Player& player, bool testMode);

// What the debugger shows of the machine and the engine.
struct RuntimeInfo {
    eng::system::Facts machine;
    std::int64_t frameCount = 0;
    double realtime = 0;  // seconds since start (virtual when headless)
    double unscaledTime = 0;
    float timeScale = 1;
    std::size_t pendingMessages = 0;
    int screenWidth = 0, screenHeight = 0;
    float dpi = 0;
};
RuntimeInfo runtimeInfo(eng::Player& player);

// The mini-game platform's synchronous key-value store, kept in one JSON file. The desktop
// mini-game SDK answers everything else with its defaults: false, 0, null.
class MiniGameStore {
public:
    explicit MiniGameStore(std::filesystem::path file);
    std::optional<std::string> get(const std::string& key) const;
    void set(const std::string& key, std::string value);
    void remove(const std::string& key);
    void clear();
    // Written at once on every change; false (and logged with the path) when it cannot be.
    bool save() const;

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace plat
