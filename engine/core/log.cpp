/*
 * Sends log entries to the console, an optional file and registered callbacks, all kept in one
 * process-wide Sink. write prints and copies the callbacks while holding the Sink's mutex, then
 * calls them after releasing it. Callbacks from listenMainThread run at once for lines of their
 * own thread; lines of other threads wait in a queue until that thread calls deliverMainThread.
 */
#include "engine/core/log.h"

#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::log {
namespace {

struct Sink {
    std::recursive_mutex mutex;
    std::ofstream file;
    bool console = true;
    LogLevel traceLevel = LogLevel::Warning;
    // One counter serves both listener maps, so an id names at most one listener; ids start at 1.
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, LogListener> listeners;
    struct MainListener {
        LogListener listener;
        std::thread::id thread;
        std::deque<LogEntry> waiting;  // lines of other threads
    };
    std::map<std::uint64_t, MainListener> mainListeners;
};

// The log is process-wide by nature: engine threads and libraries write to it.
Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assert:
            return "Assert";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Info";
}

void write(LogLevel level, std::string message) {
    Sink& s = sink();
    LogEntry entry{level, std::move(message), {}};
    if (level >= s.traceLevel) entry.stackTrace = StackTrace::capture(1);
    std::vector<LogListener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.console) {
            auto& out = level == LogLevel::Info ? std::cout : std::cerr;
            out << entry.message << '\n';
        }
        if (s.file.is_open()) {
            s.file << '[' << levelName(level) << "] " << entry.message << '\n';
            // Flushed per line, so lines already written survive a crash of the process.
            s.file.flush();
        }
        // Copies, because a listener may call listen or unlisten and change the maps; one removed
        // by another thread meanwhile can still receive this entry.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
        for (auto& [id, m] : s.mainListeners) {
            if (m.thread == std::this_thread::get_id())
                listeners.push_back(m.listener);
            else
                m.waiting.push_back(entry);
        }
    }
    for (auto& l : listeners) l(entry);
}

std::uint64_t listenMainThread(LogListener listener) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    auto id = s.nextId++;
    s.mainListeners.emplace(
        id, Sink::MainListener{std::move(listener), std::this_thread::get_id(), {}});
    return id;
}

void deliverMainThread() {
    Sink& s = sink();
    std::vector<std::pair<LogListener, std::deque<LogEntry>>> due;
    {
        std::lock_guard lock(s.mutex);
        // The queues are moved out under the lock and the listeners run without it; lines that
        // other threads write meanwhile wait for the next call.
        for (auto& [id, m] : s.mainListeners)
            if (m.thread == std::this_thread::get_id() && !m.waiting.empty())
                due.emplace_back(m.listener, std::move(m.waiting));
        // A moved-from deque has unspecified contents, so it is emptied before the lock goes and
        // new lines arrive.
        for (auto& [id, m] : s.mainListeners)
            if (m.thread == std::this_thread::get_id()) m.waiting.clear();
    }
    for (auto& [listener, entries] : due)
        for (auto& e : entries) listener(e);
}

std::uint64_t listen(LogListener listener) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    auto id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void unlisten(std::uint64_t id) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
    // Lines still waiting for this listener are dropped with it.
    s.mainListeners.erase(id);
}

void setFile(const std::filesystem::path& path) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    // A failure here goes to ec instead of an exception; if the file then does not open, write
    // skips it.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void setConsole(bool on) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

void setTraceLevel(LogLevel minimum) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.traceLevel = minimum;
}

}  // namespace eng::log
