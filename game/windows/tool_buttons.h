// The tool buttons of the level-play window: taps caught over the magnet and arrange video
// buttons, judged by the board before any video starts, the tools run on a granted video, and
// the icons' pulse.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace game::MainMenu {

class mainLevelPlayUI;

enum class Tool { Magnet, Arrange };

namespace tools {

// Hooks the level-play window's opening and closing (once, at registration).
void Install();
// What the window does on a caught tap and on a video result (also reached by tests).
void OnMaskClick(mainLevelPlayUI& ui, Tool tool);
void OnVideoResult(const std::weak_ptr<mainLevelPlayUI>& ui, Tool tool, bool success);
// The icon pulse: two loops of 0.4 + 0.1 + 0.4 + 0.1 s, then the gap, again and again.
void StartToolPulses(mainLevelPlayUI& ui);
void PlayPulse(const std::weak_ptr<mainLevelPlayUI>& ui, Tool tool);
// The scale the pulse drives; a missing icon stops the pulse for good.
eng::Vec3 GetIconScale(mainLevelPlayUI& ui, Tool tool);
void SetIconScale(mainLevelPlayUI& ui, Tool tool, eng::Vec3 scale);

}  // namespace tools
}  // namespace game::MainMenu
