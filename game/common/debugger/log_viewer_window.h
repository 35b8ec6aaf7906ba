// The debugger's log console: captures every engine log line from any thread, keeps each with a
// snapshot (time, scene, heap, frame rate), collapses repeats, filters by type and text, caps
// its own memory, copies a line or saves them all. Drawing is in log_viewer_draw.cpp.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/gui/gui.h"
#include "game/common/debugger/debugger_window.h"
#include "game/common/debugger/log_stack.h"

namespace eng {
class Texture;
}

namespace game {

// The values equal the engine's log types; member names are what the saved file writes.
enum class LogViewerType : std::int32_t {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4
};
std::string_view LogViewerTypeName(LogViewerType type);
// The captured form of an engine log line's type.
LogViewerType LogViewerTypeOf(eng::LogLevel level);

enum class LogViewerViewKind : std::int32_t {
    None = 0,
    Logs = 1,
    Info = 2,
    Snapshot = 3,
    GameCustom = 4
};

struct Log {
    int count = 1;
    LogViewerType logType = LogViewerType::Log;
    std::string condition;
    LogStack stacktrace;
    int sampleId = 0;
    float GetMemoryUsage() const;
    Log CreateCopy() const { return *this; }
};

struct Sample {
    float time = 0;
    std::uint8_t loadedScene = 0;
    float memory = 0;
    float fps = 0;
    std::string fpsText;
    std::string GetSceneName() const;
    static constexpr int MemSize() { return 13; }
};

// Outer key, then inner key; reading by the outer key inserts an empty inner map.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    bool ContainsKey(const T1& k1, const T2& k2) const {
        auto it = this->find(k1);
        return it != this->end() && it->second.count(k2) > 0;
    }
};

// The console's icons and scroller skin, given by the host's scene data.
struct LogViewerImages {
    std::shared_ptr<eng::Texture> clearImage, collapseImage, clearOnNewSceneImage, showTimeImage,
        showSceneImage, showMemoryImage, showFpsImage, saveLogsImage, copyImage, logImage,
        warningImage, errorImage, barImage, button_activeImage, even_logImage, odd_logImage,
        selectedImage;
    eng::gui::Skin logViewerScrollerSkin;
};

class LogViewerWindow : public ScrollableDebuggerWindowBase {
public:
    // Records waiting in the capture queue at most; older ones are dropped first.
    static constexpr std::size_t MaxQueuedLogs = 100000;
    static constexpr int requiredFrames = 10;
    static constexpr float updateInterval = 0.25f;

    LogViewerWindow();
    ~LogViewerWindow() override;

    void Initialize(const gf::Args& args) override;
    void Shutdown() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Capture, from any thread.
    void OnLogReceivedThreaded(std::string condition, LogStack stacktrace, LogViewerType type);
    // Main thread: one record into the model.
    void AddLog(const std::string& condition, const LogStack& stacktrace, LogViewerType type);
    void ClearLogs();
    void RebuildCurrentLog();
    void ComputeStartIndex();
    void CopySelectedLog();
    void SaveLogsToFile();

    float TotalMemUsage() const { return logsMemUsage + graphMemUsage; }
    std::size_t QueuedCount();
    std::size_t DroppedQueuedCount() const { return droppedQueued_; }
    float ScreenWidth() const;
    float ScreenHeight() const;

    // The build list's scene names; other scenes are named "AssetBundleScene".
    static std::vector<std::string>& scenes();
    static int BuildIndexOf(const std::string& sceneName);
    // Unhooks the process's capture (tests start over with a fresh console).
    static void ResetCapture();

    // Model.
    std::vector<Sample> samples;
    std::vector<std::shared_ptr<Log>> logs;
    std::vector<std::shared_ptr<Log>> collapsedLogs;
    std::vector<std::shared_ptr<Log>> currentLog;
    MultiKeyDictionary<std::string, std::string, std::shared_ptr<Log>> logsDic;
    std::unordered_set<std::string> cachedString;

    bool show = false;
    bool collapse = false, clearOnNewSceneLoaded = false, showTime = false, showScene = false,
         showMemory = false, showFps = false, showGraph = false;
    bool showLog = true, showWarning = true, showError = true;
    int numOfLogs = 0, numOfLogsWarning = 0, numOfLogsError = 0;
    int numOfCollapsedLogs = 0, numOfCollapsedLogsWarning = 0, numOfCollapsedLogsError = 0;
    bool showClearOnNewSceneLoadedButton = true, showTimeButton = true, showSceneButton = true,
         showMemButton = true, showFpsButton = true, showSearchText = true, showCopyButton = true,
         showSaveButton = true;
    float logsMemUsage = 0, graphMemUsage = 0;
    float gcTotalMemory = 0;
    float fps = 0;
    std::string fpsText;
    LogViewerViewKind currentView = LogViewerViewKind::Logs;
    eng::Vec2 size{21.5f, 21.5f};
    float maxSize = 20;
    std::string currentScene;
    std::string filterText;
    eng::Vec2 scrollPosition{};
    std::shared_ptr<Log> selectedLog;
    int startIndex = 0;
    bool Initialized = false;
    LogViewerImages images;

    // Drawing (log_viewer_draw.cpp).
    void OnGUIDraw();
    // The rows laid out by the last list pass (the two spacers not counted).
    int RowsLaidOut() const { return rowsLaidOut_; }
    // The list's area in the host window, as the last drawing laid it out.
    const eng::Rect& LogsRect() const { return logsRect; }
    // The drag reading the list last used; tests and the host's touch layer feed presses here.
    eng::Vec2 downPos{};
    float scale = 1;

protected:
    void DrawWindowContent() override { OnGUIDraw(); }

private:
    bool PassesFilters(const Log& log) const;
    void AddSample();
    float Intern(const std::string& text);
    void ReadPreferences();
    void InitStyles();
    void DrawToolbar();
    void DrawLogList();
    void DrawStackPane();
    void DrawGraphPane();
    // The time, scene, memory and frame-rate cells of one sample, on the current row.
    void DrawSampleCells(const Sample& s, int timeDigits);
    void CapturePressPosition();
    eng::Vec2 GetDragDelta();
    bool ToggleButton(bool on, const eng::gui::Content& content, float bw, float bh);

    int frames = 0;
    bool firstTime = true;
    float lastUpdate = 0;

    std::recursive_mutex queueLock_;
    std::deque<Log> threadedLogs;
    std::size_t drainIndex_ = 0;
    bool draining_ = false;
    std::size_t droppedQueued_ = 0;
    float queuedMemUsage_ = 0;

    // Contents and styles, built once at initialisation.
    eng::gui::Content clearContent, collapseContent, clearOnNewSceneContent, showTimeContent,
        showSceneContent, showMemoryContent, showFpsContent, saveLogsContent, copyContent,
        logContent, warningContent, errorContent, logBtnContent, warningBtnContent, errorBtnContent,
        tempContent;
    eng::gui::Style nonStyle, lowerLeftFontStyle, barStyle, buttonActiveStyle, backStyle,
        evenLogStyle, oddLogStyle, logButtonStyle, selectedLogStyle, selectedLogFontStyle,
        stackLabelStyle, scrollerStyle, searchStyle, sliderBackStyle, sliderThumbStyle;
    eng::gui::Skin toolbarScrollerSkin, logScrollerSkin, graphScrollerSkin;
    eng::Rect logsRect, stackRect, graphRect, buttomRect, detailRect, countRect, TempDragRect;
    eng::Vec2 scrollPosition2{}, toolbarScrollPosition{}, graphScrollerPos{}, mousePosition{};
    float oldDrag = 0, oldDrag2 = 0, oldDrag3 = 0;
    float graphSize = 4;
    float maxFpsValue = 0, minFpsValue = 100000, maxMemoryValue = 0, minMemoryValue = 100000;
    int startFrame = 0, currentFrame = -1;
    int rowsLaidOut_ = 0;
    std::string countText_, cellText_;  // reused per row
};

}  // namespace game
