// The log console's drawing: toolbar, the list (only the rows in view are laid out, two
// spacers stand for the rest), the detail pane or the sample extremes, drag-to-scroll.
#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/core/player.h"
#include "engine/input/input.h"
#include "game/common/debugger/debugger_screen.h"
#include "game/common/debugger/debugger_system.h"
#include "game/common/debugger/log_viewer_window.h"
#include "game/common/debugger/press_drag.h"

namespace game {

namespace gui = eng::gui;

namespace {

bool IsErrorClass(LogViewerType t) {
    return t != LogViewerType::Warning && t != LogViewerType::Log;
}

float HostScale() {
    DebuggerSystem* host = DebuggerSystem::I();
    return host ? host->WindowScale() : 1.f;
}

// The list's column: rows and the two spacers laid exactly one under the other, so a row
// lies size.y below the one before it as every scroll computation assumes.
const gui::Style& RowColumn() {
    static const gui::Style column = [] {
        gui::Style s;
        s.name = "logRows";
        s.spacing = 0;
        return s;
    }();
    return column;
}

gui::Style Base(const char* name, int font) {
    gui::Style s;
    s.name = name;
    s.fontSize = font;
    return s;
}

}  // namespace

float LogViewerWindow::ScreenWidth() const {
    DebuggerSystem* host = DebuggerSystem::I();
    return host ? host->WindowRect().width : DeviceScreenWidth();
}

float LogViewerWindow::ScreenHeight() const {
    DebuggerSystem* host = DebuggerSystem::I();
    return host ? host->WindowRect().height : DeviceScreenHeight();
}

void LogViewerWindow::InitStyles() {
    const int half = static_cast<int>(size.y * 0.5f);
    const float l = static_cast<float>(static_cast<int>(size.x * 0.2f));
    const float t = static_cast<float>(static_cast<int>(size.y * 0.2f));
    const gui::Edges inner{l, l, t, t};
    const eng::Color bar{0.25f, 0.25f, 0.25f, 1}, active{0.35f, 0.45f, 0.6f, 1},
        even{0.16f, 0.16f, 0.16f, 1}, odd{0.2f, 0.2f, 0.2f, 1}, selected{0.2f, 0.35f, 0.55f, 1};

    nonStyle = Base("nonStyle", half);
    nonStyle.alignment = eng::TextAnchor::MiddleCenter;
    lowerLeftFontStyle = Base("lowerLeftFontStyle", half);
    lowerLeftFontStyle.bold = true;
    lowerLeftFontStyle.alignment = eng::TextAnchor::LowerLeft;
    barStyle = Base("barStyle", half);
    barStyle.background = bar;
    barStyle.backgroundImage = images.barImage;
    barStyle.activeBackground = active;
    barStyle.activeBackgroundImage = images.button_activeImage;
    barStyle.border = 1;
    barStyle.margin = {1, 1, 1, 1};
    barStyle.alignment = eng::TextAnchor::MiddleCenter;
    buttonActiveStyle = Base("buttonActiveStyle", half);
    buttonActiveStyle.background = active;
    buttonActiveStyle.backgroundImage = images.button_activeImage;
    buttonActiveStyle.border = 1;
    buttonActiveStyle.margin = {1, 1, 1, 1};
    buttonActiveStyle.alignment = eng::TextAnchor::MiddleCenter;
    buttonActiveStyle.clipping = false;
    backStyle = Base("backStyle", half);
    backStyle.background = even;
    backStyle.backgroundImage = images.even_logImage;
    evenLogStyle = Base("evenLogStyle", half);
    evenLogStyle.background = even;
    evenLogStyle.backgroundImage = images.even_logImage;
    evenLogStyle.fixedHeight = size.y;
    evenLogStyle.alignment = eng::TextAnchor::UpperLeft;
    oddLogStyle = evenLogStyle;
    oddLogStyle.name = "oddLogStyle";
    oddLogStyle.background = odd;
    oddLogStyle.backgroundImage = images.odd_logImage;
    logButtonStyle = Base("logButtonStyle", half);
    logButtonStyle.fixedHeight = size.y;
    logButtonStyle.alignment = eng::TextAnchor::UpperLeft;
    logButtonStyle.padding = inner;
    selectedLogStyle = Base("selectedLogStyle", half);
    selectedLogStyle.background = selected;
    selectedLogStyle.backgroundImage = images.selectedImage;
    selectedLogStyle.fixedHeight = size.y;
    selectedLogStyle.alignment = eng::TextAnchor::UpperLeft;
    selectedLogFontStyle = selectedLogStyle;
    selectedLogFontStyle.name = "selectedLogFontStyle";
    selectedLogFontStyle.padding = inner;
    stackLabelStyle = Base("stackLabelStyle", half);
    stackLabelStyle.wordWrap = true;
    stackLabelStyle.clipping = false;
    stackLabelStyle.padding = inner;
    scrollerStyle = Base("scrollerStyle", 0);
    scrollerStyle.background = bar;
    scrollerStyle.backgroundImage = images.barImage;
    searchStyle = Base("searchStyle", half);
    searchStyle.alignment = eng::TextAnchor::LowerCenter;
    searchStyle.wordWrap = true;
    sliderBackStyle = Base("sliderBackStyle", 0);
    sliderBackStyle.background = bar;
    sliderBackStyle.backgroundImage = images.barImage;
    sliderBackStyle.fixedHeight = size.y;
    sliderBackStyle.border = 1;
    sliderThumbStyle = Base("sliderThumbStyle", 0);
    sliderThumbStyle.background = selected;
    sliderThumbStyle.backgroundImage = images.selectedImage;
    sliderThumbStyle.fixedWidth = size.x;

    toolbarScrollerSkin = images.logViewerScrollerSkin;
    toolbarScrollerSkin.verticalScrollbarWidth = 0;
    toolbarScrollerSkin.horizontalScrollbarHeight = 0;
    logScrollerSkin = images.logViewerScrollerSkin;
    logScrollerSkin.verticalScrollbarWidth = size.x * 2;
    logScrollerSkin.horizontalScrollbarHeight = 0;
    graphScrollerSkin = images.logViewerScrollerSkin;
    graphScrollerSkin.verticalScrollbarWidth = 0;
    graphScrollerSkin.horizontalScrollbarHeight = size.x * 2;
}

void LogViewerWindow::CapturePressPosition() {
    CapturePress(downPos);
}

eng::Vec2 LogViewerWindow::GetDragDelta() {
    return DragDelta(downPos, &mousePosition);
}

void LogViewerWindow::OnGUIDraw() {
    rowsLaidOut_ = 0;
    if (!show) return;
    const float W = ScreenWidth(), H = ScreenHeight();
    CapturePressPosition();
    logsRect = {0, size.y * 2 * scale, W, H * 0.75f - size.y * 2};
    stackRect = {0, H * 0.75f + 5, W, H * 0.25f - size.y};
    detailRect = {0, H - size.y * 3, W, size.y * 3};
    if (currentView != LogViewerViewKind::Logs) return;
    DrawToolbar();
    DrawLogList();
}

bool LogViewerWindow::ToggleButton(bool on, const gui::Content& content, float bw, float bh) {
    return gui::button(content, on ? &buttonActiveStyle : &barStyle, {.width = bw, .height = bh});
}

void LogViewerWindow::DrawToolbar() {
    const float W = ScreenWidth();
    const eng::Rect toolBarRect{0, 0, W - 20, size.y * 2 * scale};
    const float bw = size.x * 2 * scale, bh = size.y * 2 * scale;
    std::optional<gui::SkinScope> skinScope;
    if (gui::current()) skinScope.emplace(toolbarScrollerSkin);
    gui::beginArea(toolBarRect);
    toolbarScrollPosition =
        gui::beginScrollView(toolbarScrollPosition, {}, gui::Scrollbars::HorizontalOnly);
    gui::beginHorizontal(&barStyle);
    if (gui::button(clearContent, &barStyle, {.width = bw, .height = bh})) ClearLogs();
    if (ToggleButton(collapse, collapseContent, bw, bh)) {
        collapse = !collapse;
        RebuildCurrentLog();
    }
    if (showClearOnNewSceneLoadedButton &&
        ToggleButton(clearOnNewSceneLoaded, clearOnNewSceneContent, bw, bh))
        clearOnNewSceneLoaded = !clearOnNewSceneLoaded;
    if (showTimeButton && ToggleButton(showTime, showTimeContent, bw, bh)) showTime = !showTime;
    if (showSceneButton) {
        const float now =
            eng::Player::hasCurrent() ? static_cast<float>(eng::Player::current().realtime()) : 0;
        gui::label(gui::lastRect(), fmt::format("{:.1f}", now), &lowerLeftFontStyle);
        if (ToggleButton(showScene, showSceneContent, bw, bh)) showScene = !showScene;
        gui::label(gui::lastRect(), currentScene, &lowerLeftFontStyle);
    }
    if (showFpsButton) {
        if (ToggleButton(showFps, showFpsContent, bw, bh)) showFps = !showFps;
        gui::label(gui::lastRect(), fpsText, &lowerLeftFontStyle);
    }
    struct ClassToggle {
        bool* flag;
        gui::Content* content;
        int count, collapsedCount;
        const gui::Style* hidden;
    };
    const ClassToggle toggles[] = {
        {&showLog, &logBtnContent, numOfLogs, numOfCollapsedLogs, &barStyle},
        {&showWarning, &warningBtnContent, numOfLogsWarning, numOfCollapsedLogsWarning, &barStyle},
        {&showError, &errorBtnContent, numOfLogsError, numOfCollapsedLogsError, &nonStyle},
    };
    for (const auto& t : toggles) {
        t.content->text = " " + std::to_string(collapse ? t.collapsedCount : t.count);
        gui::beginHorizontal(*t.flag ? &buttonActiveStyle : t.hidden);
        if (gui::button(*t.content, &nonStyle, {.height = bh})) {
            *t.flag = !*t.flag;
            RebuildCurrentLog();
        }
        gui::endHorizontal();
    }
    if (showCopyButton && gui::button(copyContent, &barStyle, {.width = bw, .height = bh}))
        CopySelectedLog();
    if (showSaveButton && gui::button(saveLogsContent, &barStyle, {.width = bw, .height = bh}))
        SaveLogsToFile();
    gui::endHorizontal();
    gui::endScrollView();
    gui::endArea();
    skinScope.reset();
}

void LogViewerWindow::DrawLogList() {
    const float screenW = DeviceScreenWidth(), screenH = DeviceScreenHeight();
    const float hostScale = HostScale();
    std::optional<gui::SkinScope> skinScope;
    if (gui::current()) skinScope.emplace(logScrollerSkin);
    gui::beginArea(logsRect, &backStyle);
    TempDragRect = {logsRect.x * hostScale, logsRect.y * hostScale, logsRect.width * hostScale,
                    logsRect.height * hostScale};
    // Both the press point and the list's rect in screen units from the top-left, scaled.
    const float d = GetDragDelta().y / hostScale;
    const eng::Vec2 press{downPos.x, screenH - downPos.y};
    if (d != 0 && TempDragRect.contains(press)) scrollPosition.y += d - oldDrag;
    scrollPosition = gui::beginScrollView(scrollPosition);
    oldDrag = d;
    gui::beginVertical(&RowColumn());

    const int n = static_cast<int>(currentLog.size());
    int visible = static_cast<int>(screenH * 0.75f / size.y);
    visible = std::min(visible, n - startIndex);
    const int before = static_cast<int>(size.y * static_cast<float>(startIndex));
    if (before > 0) {
        gui::beginHorizontal(nullptr, {.height = static_cast<float>(before)});
        gui::label("---");
        gui::endHorizontal();
    }
    const int end = std::clamp(startIndex + visible, 0, n);
    int drawn = 0;
    for (int index = startIndex; drawn + startIndex < end && index < n; ++index) {
        Log& log = *currentLog[static_cast<std::size_t>(index)];
        if ((log.logType == LogViewerType::Log && !showLog) ||
            (log.logType == LogViewerType::Warning && !showWarning) ||
            (IsErrorClass(log.logType) && !showError))
            continue;
        if (drawn >= visible) break;
        const gui::Content& icon = log.logType == LogViewerType::Log       ? logContent
                                   : log.logType == LogViewerType::Warning ? warningContent
                                                                           : errorContent;
        const bool isSelected = selectedLog.get() == &log;
        const gui::Style* rowStyle = isSelected                        ? &selectedLogStyle
                                     : ((drawn + startIndex) % 2 == 1) ? &oddLogStyle
                                                                       : &evenLogStyle;
        countText_ = std::to_string(log.count);
        tempContent.text = countText_;
        const float w = collapse ? gui::calcSize(tempContent, &barStyle).x + 3 : 0;
        countRect = {screenW - w, size.y * static_cast<float>(index), w, size.y};
        if (before > 0) countRect.y += 8;
        if (visible < n) countRect.x -= size.x * 2;
        const Sample* sample = log.sampleId >= 0 && log.sampleId < static_cast<int>(samples.size())
                                   ? &samples[static_cast<std::size_t>(log.sampleId)]
                                   : nullptr;
        // Cells right to left: frame rate, memory, scene, time.
        struct Cell {
            bool on;
            const gui::Content* icon;
            std::string text;
            eng::Rect iconRect, labelRect;
        };
        Cell cells[4] = {
            {showFps, &showFpsContent, sample ? sample->fpsText : std::string(), {}, {}},
            {showMemory,
             &showMemoryContent,
             sample ? fmt::format("{:.3f} mb", sample->memory) : std::string(),
             {},
             {}},
            {showScene, &showSceneContent, sample ? sample->GetSceneName() : std::string(), {}, {}},
            {showTime,
             &showTimeContent,
             sample ? fmt::format("{:.3f}", sample->time) : std::string(),
             {},
             {}},
        };
        eng::Rect previous = countRect;
        for (auto& c : cells) {
            c.iconRect = previous;
            if (c.on) {
                tempContent.text = c.text;
                const float tw = gui::calcSize(tempContent, rowStyle).x;
                c.iconRect.x -= tw + size.x;
                c.iconRect.width = size.x;
                c.labelRect = {c.iconRect.x + size.x, c.iconRect.y, tw, c.iconRect.height};
            }
            previous = c.iconRect;
        }
        gui::beginHorizontal(rowStyle, {.height = size.y});
        if (isSelected) {
            gui::box(icon, &nonStyle, {.width = size.x, .height = size.y});
            gui::label(log.condition, &selectedLogFontStyle);
        } else {
            if (gui::button(icon, &nonStyle, {.width = size.x, .height = size.y}))
                selectedLog = currentLog[static_cast<std::size_t>(index)];
            if (gui::button(log.condition, &logButtonStyle))
                selectedLog = currentLog[static_cast<std::size_t>(index)];
        }
        for (int k = 3; k >= 0; --k) {
            if (!cells[k].on) continue;
            gui::box(cells[k].iconRect, *cells[k].icon, rowStyle);
            gui::label(cells[k].labelRect, cells[k].text, rowStyle);
        }
        if (collapse) gui::box(countRect, countText_, &barStyle);
        gui::endHorizontal();
        ++drawn;
    }
    rowsLaidOut_ = drawn;
    const int after = static_cast<int>(size.y * static_cast<float>(n - visible - startIndex));
    if (after > 0) {
        gui::beginHorizontal(nullptr, {.height = static_cast<float>(after)});
        gui::label(" ");
        gui::endHorizontal();
    }
    gui::endVertical();
    gui::endScrollView();
    gui::endArea();
    buttomRect = {0, screenH - size.y, screenW, size.y};
    skinScope.reset();
    if (showGraph)
        DrawGraphPane();
    else
        DrawStackPane();
}

void LogViewerWindow::DrawStackPane() {
    const float screenH = DeviceScreenHeight();
    if (!selectedLog) {
        gui::beginArea(stackRect);
        gui::endArea();
        gui::beginArea(buttomRect);
        gui::endArea();
        return;
    }
    const float d = GetDragDelta().y;
    if (d != 0 && stackRect.contains({downPos.x, screenH - downPos.y}))
        scrollPosition2.y += d - oldDrag2;
    oldDrag2 = d;
    gui::beginArea(stackRect, &backStyle);
    scrollPosition2 = gui::beginScrollView(scrollPosition2);
    gui::beginHorizontal();
    gui::label(selectedLog->condition, &stackLabelStyle);
    gui::endHorizontal();
    gui::space(size.y * 0.25f);
    gui::beginHorizontal();
    gui::label(selectedLog->stacktrace.Text(), &stackLabelStyle);
    gui::endHorizontal();
    gui::space(size.y);
    gui::endScrollView();
    gui::endArea();

    gui::beginArea(buttomRect, &backStyle);
    gui::beginHorizontal();
    if (selectedLog->sampleId >= 0 && selectedLog->sampleId < static_cast<int>(samples.size())) {
        DrawSampleCells(samples[static_cast<std::size_t>(selectedLog->sampleId)], 3);
    }
    gui::flexibleSpace();
    gui::endHorizontal();
    gui::endArea();
}

void LogViewerWindow::DrawSampleCells(const Sample& s, int timeDigits) {
    const gui::Size cell{.width = size.x, .height = size.y};
    gui::box(showTimeContent, &nonStyle, cell);
    gui::label(fmt::format("{:.{}f}", s.time, timeDigits), &nonStyle);
    gui::space(size.x);
    gui::box(showSceneContent, &nonStyle, cell);
    gui::label(s.GetSceneName(), &nonStyle);
    gui::space(size.x);
    gui::box(showMemoryContent, &nonStyle, cell);
    gui::label(fmt::format("{:.3f}", s.memory), &nonStyle);
    gui::space(size.x);
    gui::box(showFpsContent, &nonStyle, cell);
    gui::label(s.fpsText, &nonStyle);
}

void LogViewerWindow::DrawGraphPane() {
    const float screenW = DeviceScreenWidth(), screenH = DeviceScreenHeight();
    graphRect = stackRect;
    graphRect.height = screenH * 0.25f;
    std::optional<gui::SkinScope> skinScope;
    if (gui::current()) skinScope.emplace(graphScrollerSkin);
    const float d = GetDragDelta().x;
    if (graphRect.contains({downPos.x, screenH - downPos.y})) {
        if (d != 0) graphScrollerPos.x = std::max(0.f, graphScrollerPos.x - (d - oldDrag3));
        if (downPos.x * downPos.x + downPos.y * downPos.y >= 1e-10f)
            currentFrame = startFrame + static_cast<int>(downPos.x / graphSize);
    }
    oldDrag3 = d;
    const float count = static_cast<float>(samples.size());
    gui::beginArea(graphRect, &backStyle);
    graphScrollerPos = gui::beginScrollView(graphScrollerPos, {}, gui::Scrollbars::HorizontalOnly);
    startFrame = static_cast<int>(graphScrollerPos.x / graphSize);
    if (graphScrollerPos.x >= graphSize * count - screenW) graphScrollerPos.x += graphSize;
    gui::label(" ", nullptr, {.width = graphSize * count});
    gui::endScrollView();
    gui::endArea();
    maxFpsValue = maxMemoryValue = 0;
    minFpsValue = minMemoryValue = 100000;
    for (int k = 0; static_cast<float>(k) < screenW / graphSize; ++k) {
        const int i = startFrame + k;
        if (i < 0 || i >= static_cast<int>(samples.size())) break;
        const Sample& s = samples[static_cast<std::size_t>(i)];
        maxFpsValue = std::max(maxFpsValue, s.fps);
        minFpsValue = std::min(minFpsValue, s.fps);
        maxMemoryValue = std::max(maxMemoryValue, s.memory);
        minMemoryValue = std::min(minMemoryValue, s.memory);
    }
    if (currentFrame != -1 && currentFrame < static_cast<int>(samples.size())) {
        gui::beginArea(buttomRect, &backStyle);
        gui::beginHorizontal();
        DrawSampleCells(samples[static_cast<std::size_t>(currentFrame)], 1);
        gui::space(size.x);
        gui::flexibleSpace();
        gui::endHorizontal();
        gui::endArea();
    }
    const gui::Size cell{.width = size.x, .height = size.y};
    const eng::Rect maxRect{stackRect.x, stackRect.y, stackRect.width, size.y};
    const eng::Rect minRect{stackRect.x, stackRect.yMax() - size.y, stackRect.width, size.y};
    const std::pair<eng::Rect, std::pair<float, float>> rows[] = {
        {maxRect, {maxMemoryValue, maxFpsValue}}, {minRect, {minMemoryValue, minFpsValue}}};
    for (const auto& [rect, values] : rows) {
        gui::beginArea(rect);
        gui::beginHorizontal();
        gui::box(showMemoryContent, &nonStyle, cell);
        gui::label(fmt::format("{:.3f}", values.first), &nonStyle);
        gui::box(showFpsContent, &nonStyle, cell);
        gui::label(fmt::format("{:.3f}", values.second), &nonStyle);
        gui::flexibleSpace();
        gui::endHorizontal();
        gui::endArea();
    }
    skinScope.reset();
}

}  // namespace game
