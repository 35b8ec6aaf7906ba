#pragma once

namespace game {

// The game windows, so that the window module opens them by name.
void RegisterGameWindows();

}  // namespace game
