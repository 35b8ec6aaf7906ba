// The crash agent in children crashed on purpose: each leaves a note the parent reads, and the
// next start reports the note once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "platform/services/services.h"

namespace fs = std::filesystem;

namespace {

class CrashAgentTest : public ::testing::Test {
protected:
    CrashAgentTest() { fs::create_directories(dir_); }
    ~CrashAgentTest() override { fs::remove_all(dir_); }
    std::string Note() const {
        std::ifstream in(plat::CrashAgent::notePath(dir_));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_ = fs::temp_directory_path() / ("crash_agent_test_" + std::to_string(::getpid()));
};

// The signals are raised rather than provoked: a store through a null pointer is stopped by
// the undefined-behaviour checker before any signal, so only a raised one reaches the agent in
// every build.
TEST_F(CrashAgentTest, FatalSignalsLeaveANoteWithTheRawStack) {
    struct Case {
        int sig;
        const char* name;
        void (*crash)();
    } cases[] = {{SIGSEGV, "SIGSEGV", [] { std::raise(SIGSEGV); }},
                 {SIGABRT, "SIGABRT", [] { std::abort(); }},
                 {SIGFPE, "SIGFPE", [] { std::raise(SIGFPE); }},
                 {SIGBUS, "SIGBUS", [] { std::raise(SIGBUS); }},
                 {SIGILL, "SIGILL", [] { std::raise(SIGILL); }}};
    for (const auto& c : cases) {
        fs::remove(plat::CrashAgent::notePath(dir_));
        EXPECT_EXIT(
            {
                eng::log::setConsole(false);
                plat::CrashAgent::start(dir_);
                c.crash();
            },
            ::testing::KilledBySignal(c.sig), "")
            << c.name;
        const std::string note = Note();
        EXPECT_NE(note.find("reason: fatal signal"), std::string::npos) << note;
        EXPECT_NE(note.find("signal: " + std::to_string(c.sig) + " " + c.name), std::string::npos)
            << note;
        EXPECT_NE(note.find("frames:\n0x"), std::string::npos) << note;
        EXPECT_NE(note.find("symbols:\n"), std::string::npos) << note;
    }
}

TEST_F(CrashAgentTest, AnUncaughtExceptionLeavesItsTextAndTheNextStartReportsTheNoteOnce) {
    EXPECT_EXIT(
        {
            eng::log::setConsole(false);
            plat::CrashAgent::start(dir_);
            // Off the test framework's guard: nothing catches it.
            std::thread([] { throw std::runtime_error("the tea spilled"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const std::string note = Note();
    EXPECT_NE(note.find("reason: uncaught exception\ndetail: the tea spilled"), std::string::npos)
        << note;

    eng::log::setConsole(false);
    std::vector<std::string> warnings;
    auto id = eng::log::listen([&](const eng::LogEntry& e) {
        if (e.level == eng::LogLevel::Warning) warnings.push_back(e.message);
    });
    plat::CrashAgent::start(dir_);
    eng::log::unlisten(id);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("crash note"), std::string::npos) << warnings[0];
    EXPECT_FALSE(fs::exists(plat::CrashAgent::notePath(dir_))) << "reported once";
    int kept = 0;
    for (auto& e : fs::directory_iterator(dir_))
        kept += e.path().filename().string().starts_with("crash-");
    EXPECT_EQ(kept, 1);
}

}  // namespace
