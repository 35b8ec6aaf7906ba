// The debugger's built-in windows, made together once per host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/common/debugger/debugger_window.h"

namespace game {

struct BuiltInWindow {
    std::string path;
    std::shared_ptr<IDebuggerWindow> window;
};

// The 29 registered windows in their registration order.
std::vector<BuiltInWindow> CreateBuiltInWindows();
// The reference-pool window: made with the others, registered under no path.
std::shared_ptr<IDebuggerWindow> CreateReferencePoolWindow();

}  // namespace game
