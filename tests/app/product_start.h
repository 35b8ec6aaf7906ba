// The shipped game's own start, in-process: the product registry, the device profile the
// player's command line gives (the default one unless a test lays a file over it), a fresh data
// folder. Whatever the start-up logs as a warning or an error is collected.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "app/game_run.h"
#include "engine/core/core.h"
#include "platform/device/device.h"

namespace app::test {

namespace fs = std::filesystem;

class ProductStart : public ::testing::Test {
protected:
    ProductStart() {
        eng::log::setConsole(false);
        listener_ = eng::log::listen([this](const eng::LogEntry& e) {
            std::lock_guard lock(mutex_);
            lines_.push_back(e.message);
            if (e.level == eng::LogLevel::Info) return;
            problems_.push_back(std::string(eng::log::levelName(e.level)) + ": " + e.message);
        });
    }
    ~ProductStart() override {
        eng::log::unlisten(listener_);
        player_.reset();
        fs::remove_all(dir_);
    }
    // profilePatch: what a --device-profile file lays over the default profile (none: empty).
    // inWindow: drawn in a window of the default size, as the executable's window mode does
    // (the clock stays the headless one, so frames repeat), by the renderer given.
    eng::Player& Start(const nlohmann::json& profilePatch = {}, bool inWindow = false,
                       eng::WindowRenderer renderer = eng::WindowRenderer::Auto) {
        player_.reset();  // one player at a time
        player_ = std::make_unique<eng::Player>(
            eng::PlayerOptions{.headless = true, .persistentDir = dir_, .logToFile = false});
        app::Options o;
        o.headless = !inWindow;
        o.renderer = renderer;
        if (!profilePatch.is_null()) {
            fs::create_directories(dir_);
            o.deviceProfile = (dir_ / "profile.json").string();
            std::ofstream(o.deviceProfile) << profilePatch.dump();
        }
        EXPECT_EQ(app::startGame(*player_, o), 0);
        return *player_;
    }
    std::vector<std::string> Problems() {
        std::lock_guard lock(mutex_);
        return problems_;
    }
    // How many logged lines contain the text.
    int Logged(const std::string& text) {
        std::lock_guard lock(mutex_);
        return int(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    plat::Device& Device() { return *plat::Device::of(*player_); }
    bool Reported(const std::string& method, const std::string& firstArg) {
        return ReportCount(method, firstArg) > 0;
    }
    int ReportCount(const std::string& method, const std::string& firstArg) {
        int n = 0;
        for (const auto& r : Device().reports())
            if (r.method == method && !r.args.empty() && r.args[0] == firstArg) ++n;
        return n;
    }
    // The native calls of that method, in order.
    std::vector<plat::NativeCall> Calls(const std::string& method) {
        std::vector<plat::NativeCall> out;
        for (const auto& c : Device().journal())
            if (c.method == method) out.push_back(c);
        return out;
    }

    fs::path dir_ =
        fs::path(::testing::TempDir()) / ("product-start-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Player> player_;
    std::uint64_t listener_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> problems_;
};

}  // namespace app::test
