// The debugger-window registry: windows in a tree of groups addressed by "a/b/c" paths. Each
// group keeps its entries in registration order and one selected index; a group is itself a
// window whose enter and leave reach its selected entry.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/debugger/debugger_window.h"

namespace game {

class DebuggerWindowGroup : public IDebuggerWindow {
public:
    void Initialize(const gf::Args&) override {}
    void Shutdown() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDraw() override {}

    int DebuggerWindowCount() const { return static_cast<int>(entries_.size()); }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index) { selectedIndex_ = index; }
    // None when the selected index is not below the count.
    IDebuggerWindow* SelectedWindow() const;
    std::vector<std::string> GetDebuggerWindowNames() const;
    IDebuggerWindow* GetDebuggerWindow(std::string_view name) const;
    DebuggerWindowGroup* GetGroup(std::string_view name) const;

    // Throws gf::GameFrameException on a bad path, a missing window or a name in use.
    void RegisterDebuggerWindow(std::string_view path, std::shared_ptr<IDebuggerWindow> window);
    std::shared_ptr<IDebuggerWindow> UnregisterDebuggerWindow(std::string_view path);
    IDebuggerWindow* Find(std::string_view path) const;
    bool SelectDebuggerWindow(std::string_view path);

private:
    struct Entry {
        std::string name;
        std::shared_ptr<IDebuggerWindow> window;
        DebuggerWindowGroup* group = nullptr;  // set when the entry is a group
    };
    std::vector<Entry> entries_;
    int selectedIndex_ = 0;
};

class DebuggerManager {
public:
    bool ActiveWindow = false;

    DebuggerWindowGroup& DebuggerWindowRoot() { return root_; }
    // Inserts, then runs the window's Initialize(args). Errors reach the caller.
    void RegisterDebuggerWindow(std::string_view path, std::shared_ptr<IDebuggerWindow> window,
                                const gf::Args& args);
    // Removes the window and runs its Shutdown(); false when there was none.
    bool UnregisterDebuggerWindow(std::string_view path);
    IDebuggerWindow* GetDebuggerWindow(std::string_view path) const { return root_.Find(path); }
    bool SelectDebuggerWindow(std::string_view path) { return root_.SelectDebuggerWindow(path); }
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown() { root_.Shutdown(); }

private:
    DebuggerWindowGroup root_;
};

}  // namespace game
