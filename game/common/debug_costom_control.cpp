#include "game/common/debug_costom_control.h"

#include <algorithm>

#include "framework/data/clog.h"

namespace game {

namespace {
std::vector<std::pair<std::string, DebugCostomControl::Function>>& List() {
    static std::vector<std::pair<std::string, DebugCostomControl::Function>> list;
    return list;
}
}  // namespace

void DebugCostomControl::AddFunction(const std::string& name, Function action) {
    auto& list = List();
    if (std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.first == name; })) {
        gf::CLog::Log("当前已经注册过", name);
        return;
    }
    list.emplace_back(name, std::move(action));
}

const std::vector<std::pair<std::string, DebugCostomControl::Function>>&
DebugCostomControl::Functions() {
    return List();
}

bool DebugCostomControl::Run(const std::string& name) {
    for (auto& [n, action] : List())
        if (n == name) {
            if (action) action();
            return true;
        }
    return false;
}

void DebugCostomControl::Clear() {
    List().clear();
}

}  // namespace game
