#include "game/common/debugger/log_viewer_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/core/files/atomic_write.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/prefs.h"
#include "engine/system/system.h"
#include "game/common/debugger/debugger_screen.h"

namespace game {

namespace {

// Length in UTF-16 units, the unit the memory estimate counts in.
std::size_t Utf16Length(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 1;
        n += len == 4 ? 2 : 1;
        i += static_cast<std::size_t>(len);
    }
    return n;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

float RealTime() {
    return eng::Player::hasCurrent() ? static_cast<float>(eng::Player::current().realtime()) : 0.f;
}

std::string ActiveSceneName() {
    return eng::Player::hasCurrent() ? eng::world().activeScene().name() : std::string();
}

// The capture is hooked once per process: the first console initialised owns it.
struct Capture {
    std::atomic<LogViewerWindow*> owner{nullptr};
    std::uint64_t listener = 0;
    bool created = false;
};
Capture& TheCapture() {
    static Capture c;
    return c;
}

// One record's bytes while it waits in the queue.
float QueuedBytes(const Log& l) {
    return l.GetMemoryUsage() / 1024.f / 1024.f;
}

// The switches saved at shutdown and read back at the next start, with their first-run values.
struct SavedFlag {
    const char* key;
    bool LogViewerWindow::*member;
    int fallback;
};
constexpr SavedFlag kSavedFlags[] = {
    {"LogViewer_clearOnNewSceneLoaded", &LogViewerWindow::clearOnNewSceneLoaded, 0},
    {"LogViewer_showTime", &LogViewerWindow::showTime, 0},
    {"LogViewer_showScene", &LogViewerWindow::showScene, 0},
    {"LogViewer_showMemory", &LogViewerWindow::showMemory, 0},
    {"LogViewer_showFps", &LogViewerWindow::showFps, 0},
    {"LogViewer_showGraph", &LogViewerWindow::showGraph, 0},
    {"LogViewer_showLog", &LogViewerWindow::showLog, 1},
    {"LogViewer_showWarning", &LogViewerWindow::showWarning, 1},
    {"LogViewer_showError", &LogViewerWindow::showError, 1},
    {"LogViewer_showClearOnNewSceneLoadedButton", &LogViewerWindow::showClearOnNewSceneLoadedButton,
     1},
    {"LogViewer_showTimeButton", &LogViewerWindow::showTimeButton, 1},
    {"LogViewer_showSceneButton", &LogViewerWindow::showSceneButton, 1},
    {"LogViewer_showMemButton", &LogViewerWindow::showMemButton, 1},
    {"LogViewer_showFpsButton", &LogViewerWindow::showFpsButton, 1},
    {"LogViewer_showSearchText", &LogViewerWindow::showSearchText, 1},
};

}  // namespace

std::string_view LogViewerTypeName(LogViewerType type) {
    switch (type) {
        case LogViewerType::Error:
            return "Error";
        case LogViewerType::Assert:
            return "Assert";
        case LogViewerType::Warning:
            return "Warning";
        case LogViewerType::Log:
            return "Log";
        case LogViewerType::Exception:
            return "Exception";
    }
    return "Log";
}

LogViewerType LogViewerTypeOf(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info:
            return LogViewerType::Log;
        case eng::LogLevel::Warning:
            return LogViewerType::Warning;
        case eng::LogLevel::Error:
            return LogViewerType::Error;
        case eng::LogLevel::Assert:
            return LogViewerType::Assert;
        case eng::LogLevel::Exception:
            return LogViewerType::Exception;
    }
    return LogViewerType::Log;
}

float Log::GetMemoryUsage() const {
    return static_cast<float>(12 + 2 * (Utf16Length(condition) + Utf16Length(stacktrace.Key())));
}

std::vector<std::string>& LogViewerWindow::scenes() {
    static std::vector<std::string> s;
    return s;
}

int LogViewerWindow::BuildIndexOf(const std::string& sceneName) {
    // The scenes the package carries outside bundles, in build order.
    static const std::vector<std::string> build{"GameFrameLoad"};
    auto it = std::find(build.begin(), build.end(), sceneName);
    return it == build.end() ? -1 : static_cast<int>(it - build.begin());
}

std::string Sample::GetSceneName() const {
    if (loadedScene == 255) return "AssetBundleScene";
    const auto& s = LogViewerWindow::scenes();
    return loadedScene < s.size() ? s[loadedScene] : std::string();
}

LogViewerWindow::LogViewerWindow() = default;

LogViewerWindow::~LogViewerWindow() {
    auto& c = TheCapture();
    if (c.owner.load() == this) {
        eng::log::unlisten(c.listener);
        c.owner = nullptr;
        c.created = false;
    }
}

void LogViewerWindow::ResetCapture() {
    auto& c = TheCapture();
    if (c.listener) eng::log::unlisten(c.listener);
    c.listener = 0;
    c.owner = nullptr;
    c.created = false;
}

void LogViewerWindow::Initialize(const gf::Args&) {
    if (Initialized) return;
    auto& c = TheCapture();
    if (!c.created) {
        scenes().assign(1, std::string());
        currentScene = ActiveSceneName();
        c.owner = this;
        c.listener = eng::log::listen([](const eng::LogEntry& e) {
            LogViewerWindow* w = TheCapture().owner.load();
            if (!w) return;
            w->OnLogReceivedThreaded(e.message, e.stackTrace, LogViewerTypeOf(e.level));
        });
        c.created = true;
    }
    clearContent = {"", images.clearImage, "Clear logs"};
    collapseContent = {"", images.collapseImage, "Collapse logs"};
    clearOnNewSceneContent = {"", images.clearOnNewSceneImage, "Clear logs on new scene loaded"};
    showTimeContent = {"", images.showTimeImage, "Show Hide Time"};
    showSceneContent = {"", images.showSceneImage, "Show Hide Scene"};
    showMemoryContent = {"", images.showMemoryImage, "Show Hide Memory"};
    showFpsContent = {"", images.showFpsImage, "Show Hide fps"};
    saveLogsContent = {"", images.saveLogsImage, "Save logs to device"};
    copyContent = {"", images.copyImage, "Copy log to clipboard"};
    logContent = logBtnContent = {"", images.logImage, "show or hide logs"};
    warningContent = warningBtnContent = {"", images.warningImage, "show or hide warnings"};
    errorContent = errorBtnContent = {"", images.errorImage, "show or hide errors"};
    ReadPreferences();
    InitStyles();
    Initialized = true;
}

void LogViewerWindow::ReadPreferences() {
    if (!eng::Player::hasCurrent()) return;
    eng::Prefs& p = eng::Player::current().prefs();
    auto flag = [&](const char* key, int fallback) { return p.getInt(key, fallback) == 1; };
    currentView = static_cast<LogViewerViewKind>(p.getInt("LogViewer_currentView", 1));
    collapse = flag("LogViewer_collapse", 0);
    for (const auto& f : kSavedFlags) this->*f.member = flag(f.key, f.fallback);
    filterText = p.getString("LogViewer_filterText", "");
    showCopyButton = flag("LogViewer_showCopyButton", 1);
    showSaveButton = flag("LogViewer_showSaveButton", 1);
}

void LogViewerWindow::Shutdown() {
    if (!eng::Player::hasCurrent()) return;
    eng::Prefs& p = eng::Player::current().prefs();
    auto put = [&](const char* key, bool v) { p.setInt(key, v ? 1 : 0); };
    p.setInt("LogViewer_currentView", static_cast<int>(currentView));
    put("LogViewer_show", show);
    for (const auto& f : kSavedFlags) put(f.key, this->*f.member);
    p.setString("LogViewer_filterText", filterText);
    p.setFloat("LogViewer_size", size.x);
    p.save();
}

void LogViewerWindow::OnEnter() {
    eng::log::info("EnterLogViewer");
    show = true;
    scale = std::min(1.f, DeviceScreenWidth() / 1080.f);
}

void LogViewerWindow::OnLeave() {
    show = false;
}

void LogViewerWindow::OnLogReceivedThreaded(std::string condition, LogStack stacktrace,
                                            LogViewerType type) {
    Log l;
    l.condition = std::move(condition);
    l.stacktrace = std::move(stacktrace);
    l.logType = type;
    std::lock_guard lock(queueLock_);
    queuedMemUsage_ += QueuedBytes(l);
    threadedLogs.push_back(std::move(l));
    // Nothing drains while the console is not selected: keep the newest, within the count and
    // within the memory the console may use at all.
    while (threadedLogs.size() > MaxQueuedLogs ||
           (threadedLogs.size() > 1 && queuedMemUsage_ > maxSize)) {
        if (draining_ && drainIndex_ == 0) break;  // the record being added right now stays
        queuedMemUsage_ -= QueuedBytes(threadedLogs.front());
        threadedLogs.pop_front();
        ++droppedQueued_;
        if (draining_) --drainIndex_;
    }
}

std::size_t LogViewerWindow::QueuedCount() {
    std::lock_guard lock(queueLock_);
    return threadedLogs.size();
}

void LogViewerWindow::OnUpdate(float, float) {
    fpsText = fmt::format("{:.3f}", fps);
    gcTotalMemory = static_cast<float>(eng::system::heap().usedBytes) / 1024.f / 1024.f;
    const std::string sceneName = ActiveSceneName();
    const int index = BuildIndexOf(sceneName);
    if (index != -1) {
        auto& s = scenes();
        if (static_cast<std::size_t>(index) >= s.size())
            s.resize(static_cast<std::size_t>(index) + 1);
        if (s[static_cast<std::size_t>(index)].empty())
            s[static_cast<std::size_t>(index)] = sceneName;
    }
    currentScene = sceneName;
    ComputeStartIndex();
    {
        std::unique_lock lock(queueLock_);
        if (!threadedLogs.empty()) {
            draining_ = true;
            try {
                // Lines logged by AddLog itself land in this same queue and are taken in this pass.
                for (drainIndex_ = 0; drainIndex_ < threadedLogs.size(); ++drainIndex_) {
                    const Log l = threadedLogs[drainIndex_];
                    AddLog(l.condition, l.stacktrace, l.logType);
                }
            } catch (...) {
                draining_ = false;
                threadedLogs.clear();
                queuedMemUsage_ = 0;
                throw;
            }
            draining_ = false;
            threadedLogs.clear();
            queuedMemUsage_ = 0;
        }
    }
    const float now = RealTime();
    if (firstTime) {
        firstTime = false;
    } else {
        ++frames;
        const float elapsed = now - lastUpdate;
        if (!(elapsed > updateInterval && frames > requiredFrames)) return;
        fps = static_cast<float>(frames) / elapsed;
    }
    lastUpdate = now;
    frames = 0;
}

float LogViewerWindow::Intern(const std::string& text) {
    if (cachedString.count(text)) return 0;
    cachedString.insert(text);
    return text.empty() ? 0.f : static_cast<float>(2 * Utf16Length(text) + sizeof(void*));
}

void LogViewerWindow::AddSample() {
    Sample s;
    s.fps = fps;
    s.fpsText = fpsText;
    const int index = BuildIndexOf(ActiveSceneName());
    s.loadedScene = static_cast<std::uint8_t>(index & 0xFF);
    s.time = RealTime();
    s.memory = gcTotalMemory;
    samples.push_back(std::move(s));
    graphMemUsage = static_cast<float>(Sample::MemSize() * samples.size()) / 1024.f / 1024.f;
}

bool LogViewerWindow::PassesFilters(const Log& l) const {
    switch (l.logType) {
        case LogViewerType::Warning:
            if (!showWarning) return false;
            break;
        case LogViewerType::Log:
            if (!showLog) return false;
            break;
        case LogViewerType::Error:
        case LogViewerType::Assert:
        case LogViewerType::Exception:
            if (!showError) return false;
            break;
    }
    if (!filterText.empty() && Lower(l.condition).find(Lower(filterText)) == std::string::npos)
        return false;
    return true;
}

void LogViewerWindow::AddLog(const std::string& condition, const LogStack& stacktrace,
                             LogViewerType type) {
    const float internCost = Intern(condition) + Intern(stacktrace.Key());
    AddSample();
    auto record = std::make_shared<Log>();
    record->condition = condition;
    record->stacktrace = stacktrace;
    record->logType = type;
    record->sampleId = static_cast<int>(samples.size()) - 1;
    logsMemUsage += (internCost + record->GetMemoryUsage()) / 1024.f / 1024.f;
    if (maxSize < graphMemUsage + logsMemUsage) {
        ClearLogs();
        const std::string notice =
            "Memory Usage Reach" + FloatText(maxSize) + " mb So It is Cleared";
        // A cap below the notice's own size would clear and log again for ever: the notice
        // that crossed the cap is dropped without another.
        if (condition != notice) eng::log::info(notice);
        return;
    }
    const bool isNew = !logsDic.ContainsKey(condition, stacktrace.Key());
    if (!isNew) {
        ++logsDic[condition][stacktrace.Key()]->count;
    } else {
        collapsedLogs.push_back(record);
        logsDic[condition][stacktrace.Key()] = record;
        if (type == LogViewerType::Warning)
            ++numOfCollapsedLogsWarning;
        else if (type == LogViewerType::Log)
            ++numOfCollapsedLogs;
        else
            ++numOfCollapsedLogsError;
    }
    if (type == LogViewerType::Warning)
        ++numOfLogsWarning;
    else if (type == LogViewerType::Log)
        ++numOfLogs;
    else
        ++numOfLogsError;
    logs.push_back(record);
    if (collapse && !isNew) return;
    if (!PassesFilters(*record)) return;
    currentLog.push_back(record);
    ComputeStartIndex();
    const int rows = static_cast<int>(DeviceScreenHeight() * 0.75f / size.y);
    if (startIndex >= static_cast<int>(currentLog.size()) - rows) scrollPosition.y += size.y;
}

void LogViewerWindow::ComputeStartIndex() {
    startIndex = static_cast<int>(scrollPosition.y / size.y);
    startIndex = std::clamp(startIndex, 0, static_cast<int>(currentLog.size()));
}

void LogViewerWindow::RebuildCurrentLog() {
    currentLog.clear();
    for (auto& l : collapse ? collapsedLogs : logs)
        if (PassesFilters(*l)) currentLog.push_back(l);
    if (!selectedLog) return;
    auto it = std::find(currentLog.begin(), currentLog.end(), selectedLog);
    if (it == currentLog.end() &&
        logsDic.ContainsKey(selectedLog->condition, selectedLog->stacktrace.Key()))
        it = std::find(currentLog.begin(), currentLog.end(),
                       logsDic[selectedLog->condition][selectedLog->stacktrace.Key()]);
    if (it == currentLog.end()) return;
    scrollPosition.y = size.y * static_cast<float>(it - currentLog.begin());
}

void LogViewerWindow::ClearLogs() {
    logs.clear();
    collapsedLogs.clear();
    currentLog.clear();
    logsDic.clear();
    samples.clear();
    selectedLog = nullptr;
    logsMemUsage = graphMemUsage = 0;
    numOfLogs = numOfLogsWarning = numOfLogsError = 0;
    numOfCollapsedLogs = numOfCollapsedLogsWarning = numOfCollapsedLogsError = 0;
    logs.shrink_to_fit();
    samples.shrink_to_fit();
}

void LogViewerWindow::CopySelectedLog() {
    if (!selectedLog) {
        eng::system::setClipboard("No log selected");
        return;
    }
    eng::system::setClipboard(selectedLog->condition + "\n\n" + selectedLog->stacktrace.Text());
}

void LogViewerWindow::SaveLogsToFile() {
    const std::filesystem::path path = eng::app().persistentDataPath().string() + "/logs.txt";
    eng::log::info("Saving logs to ", path.string());
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::string text;
    for (auto& l : logs) {
        text += LogViewerTypeName(l->logType);
        text += "\n";
        text += l->condition;
        text += "\n";
        text += l->stacktrace.Text();
        text += "\n";
    }
    std::string error;
    if (!eng::writeFileAtomic(path, text, &error))
        eng::log::error("Could not save the logs to ", path.string(), ": ", error);
}

}  // namespace game
