// Collects the engine log lines written while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

// Registers a listener with the engine log on construction and removes it on destruction, storing
// level and message of what arrives in between. The listener holds this, so the object has to stay
// at one address while it is registered. entries() hands out a copy made under the mutex; lines(),
// has() and hasError() work on such copies and hold no lock while they search, so logging can go
// on meanwhile.
class LogCapture {
public:
    LogCapture() {
        eng::log::setConsole(false);
        id_ = eng::log::listen([this](const eng::LogEntry& e) {
            std::lock_guard lock(mutex_);
            entries_.push_back({e.level, e.message});
        });
    }
    ~LogCapture() { eng::log::unlisten(id_); }
    struct Entry {
        eng::LogLevel level;
        std::string message;
    };
    std::vector<Entry> entries() {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (auto& e : entries()) out.push_back(e.message);
        return out;
    }
    bool has(std::string_view part) {
        for (auto& l : lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // A line of level Error (or worse) holding the part.
    bool hasError(std::string_view part) {
        for (auto& e : entries())
            if (e.level >= eng::LogLevel::Error && e.message.find(part) != std::string::npos)
                return true;
        return false;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    std::uint64_t id_ = 0;
    std::mutex mutex_;
    std::vector<Entry> entries_;
};
