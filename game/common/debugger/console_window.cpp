/*
 * Collects engine log entries in a bounded queue of pooled LogNode objects and draws them as a
 * filtered list with a detail pane for the selected entry. Initialize subscribes to the log and
 * loads the toggles, OnUpdate stores changed toggles, and Shutdown unsubscribes and empties the
 * queue. m_SelectedNode points into the queue without owning, so code that removes a node must
 * also drop a selection pointing at it. The log listener captures this, so the subscription must
 * end before the window does.
 */
#include "game/common/debugger/console_window.h"

#include <fmt/format.h>

#include <cmath>
#include <ctime>

#include "engine/core/player.h"
#include "engine/core/prefs.h"
#include "engine/system/system.h"
#include "framework/data/clog.h"
#include "game/common/debugger/debugger_screen.h"
#include "game/common/debugger/debugger_system.h"
#include "game/common/debugger/press_drag.h"

namespace game {

namespace gui = eng::gui;

namespace {

int Byte(float v) {
    // Clamped first, so a channel outside 0 to 1 still fits two hex digits. 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

std::string ColorTag(eng::Color c) {
    // Red, green, blue, alpha: (1, 0.5, 0, 1) becomes "ff8000ff".
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
}

constexpr const char* kLockScroll = "Debugger.Console.LockScroll";
constexpr const char* kInfo = "Debugger.Console.InfoFilter";
constexpr const char* kWarning = "Debugger.Console.WarningFilter";
constexpr const char* kError = "Debugger.Console.ErrorFilter";
constexpr const char* kFatal = "Debugger.Console.FatalFilter";

}  // namespace

std::unique_ptr<LogNode> LogNode::Create(LogViewerType type, std::string message, LogStack stack) {
    // The five fields that Clear resets are all assigned below, so nothing from an earlier use of
    // a pooled node shows through.
    auto node = gf::ReferencePool::Acquire<LogNode>();
    node->time_ = std::chrono::system_clock::now();
    // Entries logged while no player exists get frame 0.
    node->frame_ = eng::Player::hasCurrent() ? eng::time().frameCount : 0;
    node->type_ = type;
    node->message_ = std::move(message);
    node->stack_ = std::move(stack);
    return node;
}

void LogNode::Clear() {
    time_ = {};
    frame_ = 0;
    type_ = LogViewerType::Error;
    message_.clear();
    stack_ = {};
}

ConsoleWindow::~ConsoleWindow() {
    // Covers a window destroyed without Shutdown. After Shutdown listener_ is 0, so the
    // subscription is not removed twice.
    if (listener_) eng::log::unlisten(listener_);
}

void ConsoleWindow::Initialize(const gf::Args&) {
    // Keeps a second Initialize from subscribing again, which would list each entry twice.
    if (!listener_)
        listener_ = eng::log::listenMainThread([this](const eng::LogEntry& e) {
            OnLogMessage(e.message, e.stackTrace, LogViewerTypeOf(e.level));
        });
    if (!eng::Player::hasCurrent()) return;
    eng::Prefs& p = eng::Player::current().prefs();
    // The current and the last value are set together, so the first OnUpdate sees no difference
    // and writes nothing. A missing key reads as 1, which means on.
    m_LastLockScroll = m_LockScroll = p.getInt(kLockScroll, 1) == 1;
    m_LastInfoFilter = m_InfoFilter = p.getInt(kInfo, 1) == 1;
    m_LastWarningFilter = m_WarningFilter = p.getInt(kWarning, 1) == 1;
    m_LastErrorFilter = m_ErrorFilter = p.getInt(kError, 1) == 1;
    m_LastFatalFilter = m_FatalFilter = p.getInt(kFatal, 1) == 1;
}

void ConsoleWindow::Shutdown() {
    // Unsubscribing comes first, so no new entry lands in the queue after it is emptied.
    if (listener_) eng::log::unlisten(listener_);
    listener_ = 0;
    ClearLogs();
}

void ConsoleWindow::OnEnter() {
    eng::log::info("OnEnter");
    logRect = {};
    logStackSRect = {};
}

eng::Rect ConsoleWindow::HostWindowRect() {
    if (DebuggerSystem* host = DebuggerSystem::I()) return host->WindowRect();
    // Without a host the whole device screen stands in for the window.
    return {0, 0, DeviceScreenWidth(), DeviceScreenHeight()};
}

void ConsoleWindow::OnUpdate(float, float) {
    if (!eng::Player::hasCurrent()) return;
    eng::Prefs& p = eng::Player::current().prefs();
    bool changed = false;
    // Writes a toggle only when it differs from its last stored value. The changed flag collects
    // all five, so the host is told once however many were switched.
    auto store = [&](bool now, bool& last, const char* key) {
        if (now == last) return;
        last = now;
        p.setInt(key, now ? 1 : 0);
        changed = true;
    };
    store(m_LockScroll, m_LastLockScroll, kLockScroll);
    store(m_InfoFilter, m_LastInfoFilter, kInfo);
    store(m_WarningFilter, m_LastWarningFilter, kWarning);
    store(m_ErrorFilter, m_LastErrorFilter, kError);
    store(m_FatalFilter, m_LastFatalFilter, kFatal);
    if (DebuggerSystem* host = DebuggerSystem::I(); host && changed) host->PrefsChanged();
}

void ConsoleWindow::OnLogMessage(const std::string& message, const LogStack& stack,
                                 LogViewerType type) {
    // Folded into Error so that asserts are counted, coloured and filtered as errors; as their own
    // type they would fall to the default cases.
    if (type == LogViewerType::Assert) type = LogViewerType::Error;
    m_LogNodes.push_back(LogNode::Create(type, message, stack));
    // A loop, not a single removal, so the queue also shrinks to a lowered m_MaxLine at the next
    // message.
    while (static_cast<int>(m_LogNodes.size()) > m_MaxLine) {
        // Compared before the release, while the front node is still in the queue.
        if (m_SelectedNode == m_LogNodes.front().get()) m_SelectedNode = nullptr;
        gf::ReferencePool::Release(std::move(m_LogNodes.front()));
        m_LogNodes.pop_front();
    }
}

void ConsoleWindow::ClearLogs() {
    // Dropped before the nodes are released, so the selection does not dangle.
    m_SelectedNode = nullptr;
    while (!m_LogNodes.empty()) {
        gf::ReferencePool::Release(std::move(m_LogNodes.front()));
        m_LogNodes.pop_front();
    }
}

void ConsoleWindow::GetRecentLogs(std::vector<const LogNode*>* results) const {
    if (!results) {
        gf::CLog::Error("Results is invalid.");
        return;
    }
    results->clear();
    // The pointers are borrowed: each holds only until its node is trimmed by a later message or
    // cleared.
    for (auto& n : m_LogNodes) results->push_back(n.get());
}

void ConsoleWindow::GetRecentLogs(std::vector<const LogNode*>* results, int count) const {
    if (!results) {
        gf::CLog::Error("Results is invalid.");
        return;
    }
    if (count <= 0) {
        gf::CLog::Error("Count is invalid.");
        return;
    }
    results->clear();
    const int size = static_cast<int>(m_LogNodes.size());
    // Starts at the oldest entry wanted and keeps the order oldest to newest. With 5 entries, a
    // count of 3 gives indexes 2, 3 and 4; a count of 10 would start at -5 and is raised to 0.
    for (int i = std::max(0, size - count); i < size; ++i)
        results->push_back(m_LogNodes[static_cast<std::size_t>(i)].get());
}

eng::Color ConsoleWindow::GetLogColor(LogViewerType type) const {
    switch (type) {
        case LogViewerType::Error:
            return m_ErrorColor;
        case LogViewerType::Warning:
            return m_WarningColor;
        case LogViewerType::Log:
            return m_InfoColor;
        case LogViewerType::Exception:
            return m_FatalColor;
        default:
            return eng::Color::white();
    }
}

std::string ConsoleWindow::GetLogString(const LogNode& node) const {
    const auto t = node.LogTime();
    const std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    // The caller supplies the buffer, so no static one is shared as with localtime.
    localtime_r(&c, &local);
    // The remainder below one second, which the tm struct cannot hold. A line then begins like
    // [09:05:07.042][120].
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    const std::string time =
        fmt::format("{:02}:{:02}:{:02}.{:03}", local.tm_hour, local.tm_min, local.tm_sec, ms);
    // Plain entries go without a colour tag, so m_InfoColor does not affect their list rows, only
    // the detail pane.
    if (node.LogType() == LogViewerType::Log)
        return fmt::format("[{}][{}] {}", time, node.LogFrameCount(), node.LogMessage());
    return fmt::format("<color=#{}>[{}][{}] {}</color>", ColorTag(GetLogColor(node.LogType())),
                       time, node.LogFrameCount(), node.LogMessage());
}

std::string ConsoleWindow::CopyText(const LogNode& node) {
    // Built from the raw message, so the clipboard gets none of the colour tags used for drawing.
    return node.LogMessage() + "\n\n" + node.StackTrack();
}

bool ConsoleWindow::Passes(LogViewerType type) const {
    switch (type) {
        case LogViewerType::Error:
            return m_ErrorFilter;
        case LogViewerType::Warning:
            return m_WarningFilter;
        case LogViewerType::Log:
            return m_InfoFilter;
        case LogViewerType::Exception:
            return m_FatalFilter;
        default:
            // Types without a toggle are always shown, since the user would have no way to bring
            // them back.
            return true;
    }
}

void ConsoleWindow::RefreshCount() {
    // Counted afresh on each draw, so trimming and clearing need no bookkeeping. Entries hidden by
    // a filter are counted too.
    m_InfoCount = m_WarningCount = m_ErrorCount = m_FatalCount = 0;
    for (auto& n : m_LogNodes) {
        switch (n->LogType()) {
            case LogViewerType::Log:
                ++m_InfoCount;
                break;
            case LogViewerType::Warning:
                ++m_WarningCount;
                break;
            case LogViewerType::Error:
                ++m_ErrorCount;
                break;
            case LogViewerType::Exception:
                ++m_FatalCount;
                break;
            default:
                break;
        }
    }
}

void ConsoleWindow::OnDraw() {
    RefreshCount();
    // Must run before the drag code below, which uses downPos. Its y is flipped for the area
    // tests: on a screen 1000 high, a y of 900 becomes 100 from the top.
    CapturePress(downPos);
    const eng::Rect W = HostWindowRect();
    // The press point in the areas' terms: from the top-left of the screen.
    const eng::Vec2 press{downPos.x, DeviceScreenHeight() - downPos.y};
    gui::beginHorizontal();
    // The counts were taken before this button, so after a click the toggles show the old numbers
    // until the next draw.
    if (gui::button("Clear All", nullptr, {.width = 100, .height = ElementHeight})) ClearLogs();
    gui::flexibleSpace();
    m_LockScroll =
        gui::toggle(m_LockScroll, "Lock Scroll", nullptr, {.width = 120, .height = ElementHeight});
    m_InfoFilter = gui::toggle(m_InfoFilter, fmt::format("Info ({})", m_InfoCount), nullptr,
                               {.width = 90, .height = ElementHeight});
    m_WarningFilter = gui::toggle(m_WarningFilter, fmt::format("Warning ({})", m_WarningCount),
                                  nullptr, {.width = 120, .height = ElementHeight});
    m_ErrorFilter = gui::toggle(m_ErrorFilter, fmt::format("Error ({})", m_ErrorCount), nullptr,
                                {.width = 120, .height = ElementHeight});
    gui::endHorizontal();

    gui::Gui* g = gui::current();
    const gui::Style* box = g ? &g->skin().box : nullptr;
    gui::beginVertical(box);
    if (m_LockScroll) {
        // Close to the largest float, so it lies past the end of any list and asks for the newest
        // entries, which are at the back.
        m_LogScrollPosition.y = 3.4e38f;
    } else {
        // A drag that began outside the list's area leaves it where it is.
        const float d = DragDelta(downPos).y;
        logRect = {W.x, W.y + 300, W.width, W.height - 100};
        // d is the whole drag so far, so only its growth since the last draw is added: totals of
        // 10 and then 25 scroll by 10 and then 15.
        if (d != 0 && logRect.contains(press)) m_LogScrollPosition.y += d - oldDrag;
        oldDrag = d;
    }
    m_LogScrollPosition = gui::beginScrollView(m_LogScrollPosition);
    bool selected = false;
    for (auto& n : m_LogNodes) {
        // A filtered-out row never sets selected, so hiding the type of the selected entry also
        // deselects it below.
        if (!Passes(n->LogType())) continue;
        // Returns true for the row that stays selected and for one just clicked. The comparison
        // reads m_SelectedNode afresh for each row, so the clicked row wins whether it is above or
        // below the old one.
        if (gui::toggle(m_SelectedNode == n.get(), GetLogString(*n))) {
            selected = true;
            if (m_SelectedNode != n.get()) {
                m_SelectedNode = n.get();
                // Another entry's stack starts from the top, not at the previous one's offset.
                m_StackScrollPosition = {};
            }
        }
    }
    // Clicking the selected row switches its toggle off, which leaves no row selected and closes
    // the detail pane's content.
    if (!selected) m_SelectedNode = nullptr;
    gui::endScrollView();
    gui::endVertical();

    gui::beginVertical(box);
    const float d = DragDelta(downPos).y;
    logStackSRect = {W.x, W.height + 200, W.width, 200};
    if (d != 0 && logStackSRect.contains(press)) m_StackScrollPosition.y += d - oldDragStack;
    // Kept apart from oldDrag, because the list does not update that one while Lock Scroll is on.
    oldDragStack = d;
    m_StackScrollPosition = gui::beginScrollView(m_StackScrollPosition, {.height = 100});
    if (m_SelectedNode) {
        gui::beginHorizontal();
        gui::label(fmt::format("<color=#{}><b>{}</b></color>",
                               ColorTag(GetLogColor(m_SelectedNode->LogType())),
                               m_SelectedNode->LogMessage()));
        if (gui::button("COPY", nullptr, {.width = 60, .height = 30}))
            eng::system::setClipboard(CopyText(*m_SelectedNode));
        gui::endHorizontal();
        gui::label(m_SelectedNode->StackTrack());
    }
    gui::endScrollView();
    gui::endVertical();
}

}  // namespace game
