// ConsoleWindow: a compact log console, the last 100 lines of the engine's log with a type
// filter, coloured rows and the selected line's stack trace. The host does not register it;
// it is a complete debugger window for whoever does.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "framework/kernel/core/reference_pool.h"
#include "game/common/debugger/debugger_window.h"
#include "game/common/debugger/log_viewer_window.h"

namespace game {

class LogNode : public gf::IReference {
public:
    static std::unique_ptr<LogNode> Create(LogViewerType type, std::string message, LogStack stack);
    void Clear() override;
    std::chrono::system_clock::time_point LogTime() const { return time_; }
    std::int64_t LogFrameCount() const { return frame_; }
    LogViewerType LogType() const { return type_; }
    const std::string& LogMessage() const { return message_; }
    const std::string& StackTrack() const { return stack_.Text(); }

private:
    std::chrono::system_clock::time_point time_{};
    std::int64_t frame_ = 0;
    LogViewerType type_ = LogViewerType::Error;
    std::string message_;
    LogStack stack_;
};

class ConsoleWindow : public IDebuggerWindow {
public:
    ConsoleWindow() = default;
    ~ConsoleWindow() override;

    void Initialize(const gf::Args& args) override;
    void Shutdown() override;
    void OnEnter() override;
    void OnLeave() override {}
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDraw() override;

    // Oldest first; none: an error line and nothing changes.
    void GetRecentLogs(std::vector<const LogNode*>* results) const;
    void GetRecentLogs(std::vector<const LogNode*>* results, int count) const;
    void ClearLogs();
    std::string GetLogString(const LogNode& node) const;
    eng::Color GetLogColor(LogViewerType type) const;
    // The clipboard text of the "COPY" button for a node.
    static std::string CopyText(const LogNode& node);

    bool LockScroll() const { return m_LockScroll; }
    void SetLockScroll(bool v) { m_LockScroll = v; }
    int MaxLine() const { return m_MaxLine; }
    void SetMaxLine(int v) { m_MaxLine = v; }
    bool InfoFilter() const { return m_InfoFilter; }
    void SetInfoFilter(bool v) { m_InfoFilter = v; }
    bool WarningFilter() const { return m_WarningFilter; }
    void SetWarningFilter(bool v) { m_WarningFilter = v; }
    bool ErrorFilter() const { return m_ErrorFilter; }
    void SetErrorFilter(bool v) { m_ErrorFilter = v; }
    bool FatalFilter() const { return m_FatalFilter; }
    void SetFatalFilter(bool v) { m_FatalFilter = v; }
    int InfoCount() const { return m_InfoCount; }
    int WarningCount() const { return m_WarningCount; }
    int ErrorCount() const { return m_ErrorCount; }
    int FatalCount() const { return m_FatalCount; }
    std::size_t Count() const { return m_LogNodes.size(); }
    const LogNode* SelectedNode() const { return m_SelectedNode; }

    void OnLogMessage(const std::string& message, const LogStack& stack, LogViewerType type);

private:
    bool Passes(LogViewerType type) const;
    void RefreshCount();

    std::deque<std::unique_ptr<LogNode>> m_LogNodes;
    eng::Vec2 m_LogScrollPosition{}, m_StackScrollPosition{};
    int m_InfoCount = 0, m_WarningCount = 0, m_ErrorCount = 0, m_FatalCount = 0;
    const LogNode* m_SelectedNode = nullptr;
    bool m_LastLockScroll = true, m_LastInfoFilter = true, m_LastWarningFilter = true,
         m_LastErrorFilter = true, m_LastFatalFilter = true;
    float ElementHeight = 50;
    bool m_LockScroll = true;
    int m_MaxLine = 100;
    bool m_InfoFilter = true, m_WarningFilter = true, m_ErrorFilter = true, m_FatalFilter = true;
    eng::Color m_InfoColor{1, 1, 1, 1};
    eng::Color m_WarningColor{1, 235 / 255.f, 4 / 255.f, 1};
    eng::Color m_ErrorColor{1, 0, 0, 1};
    eng::Color m_FatalColor{178 / 255.f, 51 / 255.f, 51 / 255.f, 1};
    std::uint64_t listener_ = 0;

public:
    // The touch areas of the list and of the detail pane, from the host's window rect, and
    // the drag as last seen in each; where the current press began (screen pixels, from the
    // bottom-left).
    eng::Rect logRect{}, logStackSRect{};
    float oldDrag = 0, oldDragStack = 0;
    eng::Vec2 downPos{};
    eng::Vec2 LogScrollPosition() const { return m_LogScrollPosition; }

private:
    static eng::Rect HostWindowRect();
};

}  // namespace game
