#include "framework/data/clog.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/player.h"

namespace gf {
namespace {

// Plain settings set from the main thread and read by any thread that logs.
std::atomic<bool> showLog{true};
std::atomic<std::uint32_t> activeTags{std::uint32_t(kDefaultLogTags)};

std::mutex clockMutex;
std::function<std::chrono::system_clock::time_point()>& clockSource() {
    static std::function<std::chrono::system_clock::time_point()> source;
    return source;
}

std::chrono::system_clock::time_point now() {
    std::lock_guard lock(clockMutex);
    auto& source = clockSource();
    return source ? source() : std::chrono::system_clock::now();
}

void appendHead(std::string& out) {
    auto stamp = now();
    auto seconds = std::chrono::system_clock::to_time_t(stamp);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                      stamp.time_since_epoch() - std::chrono::seconds(seconds))
                      .count();
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm local{};
    localtime_r(&seconds, &local);
    fmt::format_to(std::back_inserter(out), "[{:02}:{:02}:{:02}:{:03}-", local.tm_hour,
                   local.tm_min, local.tm_sec, millis);
    if (eng::Player::hasCurrent() && eng::Player::current().isMainThread())
        fmt::format_to(std::back_inserter(out), "{}", eng::Player::current().time().frameCount);
    out += ']';
}

}  // namespace

void CLog::SetIsShowLog(bool on) {
    eng::log::info(on ? "开启日志" : "关闭日志");
    showLog = on;
}

bool CLog::IsShowLog() {
    return showLog;
}

void CLog::ActiveLogTag(LogTAG mask) {
    activeTags = std::uint32_t(mask);
}

LogTAG CLog::ActiveTags() {
    return LogTAG(activeTags.load());
}

bool CLog::Shows(LogTAG tag) {
    return showLog && (std::uint32_t(tag) & ~activeTags.load()) == 0;
}

std::string CLog::Head() {
    std::string out;
    appendHead(out);
    return out;
}

std::string CLog::ColorHex(eng::Color c) {
    auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(c.r), channel(c.g), channel(c.b));
}

void CLog::SetClock(std::function<std::chrono::system_clock::time_point()> source) {
    std::lock_guard lock(clockMutex);
    clockSource() = std::move(source);
}

std::string CLog::taggedStart(LogTAG tag, std::string_view colour) {
    std::string line;
    line.reserve(96);
    appendHead(line);
    if (colour.empty()) {
        line += "<color=#F1EB0C>[";
        line += logTagName(tag);
        line += ":] </color>";
    } else {
        line += "<color=#";
        line += colour;
        line += ">[";
        line += logTagName(tag);
        line += ":]";
    }
    return line;
}

void CLog::writeTagged(std::string line, bool coloured) {
    if (coloured) line += "</color>";
    eng::log::write(eng::LogLevel::Info, std::move(line));
}

void CLog::writeMarked(std::string_view mark, const std::string& text) {
    eng::log::write(eng::LogLevel::Info, fmt::format("{}{}</color>", mark, text));
}

void CLog::writeWarning(const std::string& text) {
    eng::log::write(eng::LogLevel::Warning, Head() + text);
}

void CLog::writeError(const std::string& text) {
    eng::log::write(eng::LogLevel::Error, Head() + text);
}

}  // namespace gf
