/*
 * Stores debugger windows as a tree and resolves slash-separated paths by peeling off one segment
 * per group and handing the rest to the child group. Register, unregister, find and select all
 * follow that recursion, while enter, leave and update follow the selected index at each level.
 * DebuggerManager wraps the root group and ties a window's life to it: Initialize runs after
 * insertion and Shutdown after removal.
 */
#include "game/common/debugger/debugger_manager.h"

#include <algorithm>

#include "framework/kernel/core/game_frame_exception.h"

namespace game {

namespace {
// Splits at the first "/": the head names this group's entry, the rest goes below it.
std::pair<std::string_view, std::string_view> SplitHead(std::string_view path) {
    // "Other/Settings" gives "Other" and "Settings"; "Other/" gives the same as "Other", and
    // "/Settings" gives an empty head, which callers reject. Both results are views into the
    // caller's text, so that text must outlive them.
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}
}  // namespace

void DebuggerWindowGroup::Shutdown() {
    // Reaches every entry, not just the selected one. A nested group is itself a window, so the
    // call descends the whole tree; the entries stay in place.
    for (auto& e : entries_) e.window->Shutdown();
}

void DebuggerWindowGroup::OnEnter() {
    if (auto* w = SelectedWindow()) w->OnEnter();
}

void DebuggerWindowGroup::OnLeave() {
    if (auto* w = SelectedWindow()) w->OnLeave();
}

void DebuggerWindowGroup::OnUpdate(float elapse, float real) {
    if (auto* w = SelectedWindow()) w->OnUpdate(elapse, real);
}

IDebuggerWindow* DebuggerWindowGroup::SelectedWindow() const {
    // SetSelectedIndex stores any number and removal does not adjust it, so the range is checked
    // at each read. With three entries, -1 and 3 both give null.
    if (selectedIndex_ < 0 || selectedIndex_ >= DebuggerWindowCount()) return nullptr;
    return entries_[static_cast<std::size_t>(selectedIndex_)].window.get();
}

std::vector<std::string> DebuggerWindowGroup::GetDebuggerWindowNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (auto& e : entries_) names.push_back(e.name);
    return names;
}

IDebuggerWindow* DebuggerWindowGroup::GetDebuggerWindow(std::string_view name) const {
    // Names are unique within a group because registration refuses duplicates, so the first match
    // is the only one. A nested group is returned here as a window too.
    for (auto& e : entries_)
        if (e.name == name) return e.window.get();
    return nullptr;
}

DebuggerWindowGroup* DebuggerWindowGroup::GetGroup(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return e.group;
    // Null here means no such name; a name held by a plain window also gives null, through its
    // unset group pointer. Registration relies on a second lookup to tell the two apart.
    return nullptr;
}

void DebuggerWindowGroup::RegisterDebuggerWindow(std::string_view path,
                                                 std::shared_ptr<IDebuggerWindow> window) {
    if (path.empty()) throw gf::GameFrameException("Path is invalid.");
    if (!window) throw gf::GameFrameException("Debugger window is invalid.");
    auto [head, rest] = SplitHead(path);
    if (head.empty()) throw gf::GameFrameException("Path is invalid.");
    if (rest.empty()) {
        if (GetDebuggerWindow(head))
            throw gf::GameFrameException("Debugger window has been registered.");
        entries_.push_back({std::string(head), std::move(window), nullptr});
        return;
    }
    DebuggerWindowGroup* group = GetGroup(head);
    if (!group) {
        if (GetDebuggerWindow(head))
            throw gf::GameFrameException(
                "Debugger window has been registered, can not create debugger window group.");
        auto made = std::make_shared<DebuggerWindowGroup>();
        // The raw pointer is taken before the shared pointer is moved into the entry. It stays
        // valid when the vector grows, because the group lives on the heap and the entry owns it.
        group = made.get();
        entries_.push_back({std::string(head), std::move(made), group});
    }
    group->RegisterDebuggerWindow(rest, std::move(window));
}

std::shared_ptr<IDebuggerWindow> DebuggerWindowGroup::UnregisterDebuggerWindow(
    std::string_view path) {
    // Named, not bound: the lambda below captures it (clang 14 refuses a structured binding).
    const auto split = SplitHead(path);
    const auto& head = split.first;
    const auto& rest = split.second;
    if (head.empty()) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.name == head; });
    if (it == entries_.end()) return nullptr;
    // A child group that loses its last window stays in the tree as an empty entry.
    if (!rest.empty()) return it->group ? it->group->UnregisterDebuggerWindow(rest) : nullptr;
    if (it->group) return nullptr;  // a group is not a window of its own
    // Ownership is moved out before the erase destroys the entry, so the caller can still run
    // Shutdown on the window.
    auto window = std::move(it->window);
    entries_.erase(it);
    return window;
}

IDebuggerWindow* DebuggerWindowGroup::Find(std::string_view path) const {
    auto [head, rest] = SplitHead(path);
    if (head.empty()) return nullptr;
    // A path that ends at a group yields the group itself, unlike unregistration, which refuses
    // it.
    if (rest.empty()) return GetDebuggerWindow(head);
    const DebuggerWindowGroup* group = GetGroup(head);
    return group ? group->Find(rest) : nullptr;
}

bool DebuggerWindowGroup::SelectDebuggerWindow(std::string_view path) {
    auto [head, rest] = SplitHead(path);
    if (head.empty()) return false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name != head) continue;
        if (!rest.empty()) {
            // The deeper levels are selected first, and this group's index changes only if they
            // succeed. A path that fails anywhere therefore leaves every index as it was. No
            // OnEnter or OnLeave runs here.
            if (!entries_[i].group || !entries_[i].group->SelectDebuggerWindow(rest)) return false;
        }
        selectedIndex_ = static_cast<int>(i);
        return true;
    }
    return false;
}

void DebuggerManager::RegisterDebuggerWindow(std::string_view path,
                                             std::shared_ptr<IDebuggerWindow> window,
                                             const gf::Args& args) {
    // Kept because the move below empties the parameter. A null window makes the registration
    // throw, so the pointer is not used in that case.
    IDebuggerWindow* raw = window.get();
    root_.RegisterDebuggerWindow(path, std::move(window));
    raw->Initialize(args);
}

bool DebuggerManager::UnregisterDebuggerWindow(std::string_view path) {
    auto window = root_.UnregisterDebuggerWindow(path);
    if (!window) return false;
    // The window has already left the tree, so a path lookup made during its Shutdown no longer
    // finds it; the local pointer keeps it alive until the end.
    window->Shutdown();
    return true;
}

void DebuggerManager::Update(float elapse, float real) {
    if (!ActiveWindow) return;
    root_.OnUpdate(elapse, real);
}

}  // namespace game
