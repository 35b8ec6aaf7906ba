// The log lines of a test, for checking warnings by their text.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game::test {

// Turns console logging off and copies each log entry into a list while the object lives, so a
// test can count entries by level and part of their text. The listener captures this, so copying
// is ruled out and the destructor stops listening before the list is destroyed. Entries logged
// before it was built are not in the list.
class LogCapture {
public:
    LogCapture() {
        eng::log::setConsole(false);
        id_ = eng::log::listen([this](const eng::LogEntry& e) { entries.push_back(e); });
    }
    ~LogCapture() { eng::log::unlisten(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& text, eng::LogLevel level) const {
        return int(std::count_if(entries.begin(), entries.end(), [&](const eng::LogEntry& e) {
            return e.level == level && e.message.find(text) != std::string::npos;
        }));
    }
    int Warnings(const std::string& text) const { return Count(text, eng::LogLevel::Warning); }
    int AllWarningsAndErrors() const {
        return int(std::count_if(entries.begin(), entries.end(), [](const eng::LogEntry& e) {
            return e.level != eng::LogLevel::Info;
        }));
    }

    std::vector<eng::LogEntry> entries;

private:
    std::uint64_t id_ = 0;
};

}  // namespace game::test
