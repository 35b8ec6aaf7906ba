/*
 * Keeps the debugger's icon position, window rectangle and scale in the current player's
 * preferences, and draws the controls that change them. Initialize copies the stored values into
 * the DebuggerSystem and into the last* fields. DrawWindowContent changes just the DebuggerSystem;
 * OnUpdate then compares it with the last* fields and stores what differs. A slider, a preset, a
 * reset and a change made elsewhere thus reach the preferences by one path. Initialize has to run
 * first, or the fields' zeros would count as changes.
 */
#include "game/common/debugger/settings_window.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/prefs.h"
#include "game/common/debugger/debugger_screen.h"
#include "game/common/debugger/debugger_system.h"

namespace game {

namespace gui = eng::gui;

void SettingsWindow::Initialize(const gf::Args&) {
    DebuggerSystem* host = DebuggerSystem::I();
    if (!host || !eng::Player::hasCurrent()) return;
    eng::Prefs& p = eng::Player::current().prefs();
    const eng::Rect icon = DebuggerSystem::DefaultIconRect();
    const eng::Rect window = DebuggerSystem::DefaultWindowRect();
    // A key not stored yet falls back to the default rectangle. The default itself is not written:
    // it becomes the last known value, so OnUpdate sees no change until the host moves away from
    // it.
    lastIconX = p.getFloat("Debugger.Icon.X", icon.x);
    lastIconY = p.getFloat("Debugger.Icon.Y", icon.y);
    lastWindowX = p.getFloat("Debugger.Window.X", window.x);
    lastWindowY = p.getFloat("Debugger.Window.Y", window.y);
    lastWindowWidth = p.getFloat("Debugger.Window.Width", window.width);
    lastWindowHeight = p.getFloat("Debugger.Window.Height", window.height);
    lastWindowScale = p.getFloat("Debugger.Window.Scale", host->WindowScale());
    host->SetWindowScale(lastWindowScale);
    // Just the icon's position is stored, so its size comes from the default.
    host->SetIconRect({lastIconX, lastIconY, icon.width, icon.height});
    host->SetWindowRect({lastWindowX, lastWindowY, lastWindowWidth, lastWindowHeight});
    eng::log::info(RectText(host->WindowRect()));
}

void SettingsWindow::OnUpdate(float, float) {
    DebuggerSystem* host = DebuggerSystem::I();
    if (!host || !eng::Player::hasCurrent()) return;
    eng::Prefs& p = eng::Player::current().prefs();
    const eng::Rect icon = host->IconRect(), window = host->WindowRect();
    bool changed = false;
    auto store = [&](float now, float& last, const char* key) {
        // Exact float comparison works here because last is a plain copy of an earlier reading. An
        // unchanged value costs no write.
        if (now == last) return;
        last = now;
        p.setFloat(key, now);
        changed = true;
    };
    store(icon.x, lastIconX, "Debugger.Icon.X");
    store(icon.y, lastIconY, "Debugger.Icon.Y");
    store(window.x, lastWindowX, "Debugger.Window.X");
    store(window.y, lastWindowY, "Debugger.Window.Y");
    store(window.width, lastWindowWidth, "Debugger.Window.Width");
    store(window.height, lastWindowHeight, "Debugger.Window.Height");
    store(host->WindowScale(), lastWindowScale, "Debugger.Window.Scale");
    if (changed) host->PrefsChanged();
}

void SettingsWindow::DrawWindowContent() {
    DebuggerSystem* host = DebuggerSystem::I();
    if (!host) return;
    BeginSection("<b>Window Settings</b>");
    gui::beginHorizontal();
    gui::label("Position:", nullptr, {.width = 60});
    gui::label("Drag window caption to move position.");
    gui::endHorizontal();

    // One row of "-", slider and "+" for a value in [min, max]; true when it changed.
    auto row = [&](const char* label, float labelHeight, float value, float min, float max,
                   float step, float& out) {
        // "-" feeds the slider a lowered value, while "+" raises what the slider returned. The
        // clamp below holds the end stops: at width 100, "-" gives 99, which comes back as 100, so
        // the row reports no change.
        gui::beginHorizontal();
        gui::label(label, nullptr, {.width = 60, .height = labelHeight});
        float v = value;
        if (gui::repeatButton("-", nullptr, {.width = 30, .height = rowHeight})) v = value - step;
        v = gui::horizontalSlider(v, min, max, {.height = rowHeight, .expandWidth = true});
        if (gui::repeatButton("+", nullptr, {.width = 30, .height = rowHeight})) v += step;
        gui::endHorizontal();
        out = std::clamp(v, min, max);
        // A value already outside the range counts as changed without any input: width 900 on a
        // screen 800 wide is pulled to 780.
        return out != value;
    };
    const float sw = DeviceScreenWidth(), sh = DeviceScreenHeight();
    eng::Rect w = host->WindowRect();
    float width = 0, height = 0, scale = 0;
    if (row("Width:", rowHeight, w.width, 100, sw - 20, 1, width)) {
        // w carries the new width into the height row below; a stale copy there would undo it.
        w.width = width;
        host->SetWindowRect(w);
    }
    if (row("Height:", 0, w.height, 100, sh - 20, 1, height)) {
        w.height = height;
        host->SetWindowRect(w);
    }
    if (row("Scale:", rowHeight, host->WindowScale(), 0.5f, 4, 0.01f, scale))
        host->SetWindowScale(scale);

    gui::beginHorizontal();
    static constexpr std::pair<const char*, float> presets[] = {
        {"0.5x", 0.5f}, {"1.0x", 1}, {"1.5x", 1.5f}, {"2.0x", 2},
        {"2.5x", 2.5f}, {"3.0x", 3}, {"3.5x", 3.5f}, {"4.0x", 4}};
    for (auto [text, value] : presets)
        if (gui::button(text, nullptr, {.height = 60})) host->SetWindowScale(value);
    gui::endHorizontal();
    if (gui::button("Reset Layout", nullptr, {.height = 30})) host->ResetLayout();
    EndSection();
}

}  // namespace game
