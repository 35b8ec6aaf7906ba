// Engine log: levels, console and file output, listeners callable from any thread.
//
//   eng::log::info("loaded ", name);
//   auto id = eng::log::listen([](const eng::LogEntry& e) { ... });   // may run on any thread
//   eng::log::unlisten(id);
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/stack_trace.h"

namespace eng {

enum class LogLevel { Info, Warning, Error, Assert, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    StackTrace stackTrace;  // raw frames; .text() names them on demand
};

using LogListener = std::function<void(const LogEntry&)>;

namespace log {

// Writes one entry: console, log file, then every listener, on the calling thread.
// A listener that logs again is served too (re-entrant).
void write(LogLevel level, std::string message);

template <class... A>
std::string join(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}
template <class... A>
void info(const A&... parts) {
    write(LogLevel::Info, join(parts...));
}
template <class... A>
void warning(const A&... parts) {
    write(LogLevel::Warning, join(parts...));
}
template <class... A>
void error(const A&... parts) {
    write(LogLevel::Error, join(parts...));
}
template <class... A>
void exception(const A&... parts) {
    write(LogLevel::Exception, join(parts...));
}

std::uint64_t listen(LogListener listener);
void unlisten(std::uint64_t id);

// The main-thread event: the listener runs on the thread that registered it (the player's),
// at once for lines written there and at the next deliverMainThread() (the start of the next
// frame) for lines of other threads, in the order they were written.
std::uint64_t listenMainThread(LogListener listener);
void deliverMainThread();

// The log file; empty path closes it. Console output can be silenced (tests).
void setFile(const std::filesystem::path& path);
void setConsole(bool on);

// Capture stack traces for entries of this level and above (warnings by default). Capturing
// is cheap; symbols are looked up only when a listener reads the text.
void setTraceLevel(LogLevel minimum);

std::string_view levelName(LogLevel level);

}  // namespace log
}  // namespace eng
