// A headless player and the log lines written while a test runs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"

namespace gf::test {

// Base for tests that need the engine and the framework. The module registry and the message
// handlers are process-wide, so both ends of a test clear them. The log is collected in lines,
// where messages can be searched by a part of their text.
class KernelTest : public ::testing::Test {
protected:
    KernelTest() {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);  // stack traces are slow to collect
        listener_ =
            eng::log::listen([this](const eng::LogEntry& e) { lines.push_back(e.message); });
        GameFrameEntry::Shutdown();
        MsgDispatcher::ClearEvent();
        // Shutting down what an earlier test left behind can write to the log, and those lines
        // don't belong to this test.
        lines.clear();
    }
    ~KernelTest() override {
        // The members still exist here, so modules shut down while the player is alive. The
        // listener holds this object and must go before it does.
        GameFrameEntry::Shutdown();
        MsgDispatcher::ClearEvent();
        eng::log::unlisten(listener_);
    }
    bool Logged(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    int CountLogged(const std::string& text) const {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::vector<std::string> lines;
    // Named after the test without its suite, and emptied first, so files from an earlier run
    // don't matter.
    static std::string FreshDir() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string d = (std::filesystem::path(::testing::TempDir()) / ("kernel-" + name))
                            .lexically_normal()
                            .string();
        std::filesystem::remove_all(d);
        return d;
    }
    // Must stay above player, which takes its folder from it.
    std::string dir = FreshDir();
    std::unique_ptr<eng::Player> player = std::make_unique<eng::Player>(
        eng::PlayerOptions{.headless = true, .persistentDir = dir, .logToFile = false});

private:
    std::uint64_t listener_ = 0;
};

}  // namespace gf::test
