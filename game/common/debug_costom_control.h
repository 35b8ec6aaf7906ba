// DebugCostomControl: the in-game debugger's list of named GM functions.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class DebugCostomControl {
public:
    using Function = std::function<void()>;
    // Adds one more named function to the list (a name given twice keeps the first).
    static void AddFunction(const std::string& name, Function action);
    static const std::vector<std::pair<std::string, Function>>& Functions();
    // Runs the function of that name; false when there is none.
    static bool Run(const std::string& name);
    static void Clear();

    // The debugger host's state the full-screen GM function switches.
    static inline bool fullWindowShown = true;
    static inline bool gmWindowShowsFunctions = false;
};

}  // namespace game
