#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace {

// Not inlined, so its name stands in the trace.
[[gnu::noinline]] void WarnFromANamedFunction() {
    eng::log::warning("named warning");
}

TEST(LogTrace, WarningsCarryFramesNamedOnlyWhenRead) {
    eng::log::setConsole(false);
    eng::log::setTraceLevel(eng::LogLevel::Warning);
    std::vector<eng::LogEntry> seen;
    auto id = eng::log::listen([&](const eng::LogEntry& e) { seen.push_back(e); });
    eng::log::info("plain line");
    WarnFromANamedFunction();
    eng::log::unlisten(id);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].stackTrace.empty()) << "information lines capture nothing";
    ASSERT_FALSE(seen[1].stackTrace.empty());
    EXPECT_NE(seen[1].stackTrace.text().find("WarnFromANamedFunction"), std::string::npos)
        << seen[1].stackTrace.text();
    EXPECT_EQ(seen[1].stackTrace.text().find("eng::log::write"), std::string::npos)
        << "the log's own frames are skipped";
}

TEST(LogTrace, CopiesShareOneTextAcrossThreads) {
    eng::log::setConsole(false);
    eng::LogEntry kept;
    auto id = eng::log::listen([&](const eng::LogEntry& e) { kept = e; });
    WarnFromANamedFunction();
    eng::log::unlisten(id);
    std::vector<std::thread> readers;
    std::vector<const std::string*> texts(4);
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&, i] { texts[i] = &kept.stackTrace.text(); });
    for (auto& t : readers) t.join();
    for (auto* t : texts) EXPECT_EQ(t, texts[0]);
}

}  // namespace
