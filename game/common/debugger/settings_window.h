// The debugger's layout settings: window size and scale, presets, reset; the host's icon and
// window rectangles and scale kept in stored preferences.
#pragma once

#include "game/common/debugger/debugger_window.h"

namespace game {

class SettingsWindow : public ScrollableDebuggerWindowBase {
public:
    void Initialize(const gf::Args& args) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void DrawWindowContent() override;

private:
    float lastIconX = 0, lastIconY = 0;
    float lastWindowX = 0, lastWindowY = 0, lastWindowWidth = 0, lastWindowHeight = 0;
    float lastWindowScale = 0;
    float rowHeight = 40;
};

}  // namespace game
