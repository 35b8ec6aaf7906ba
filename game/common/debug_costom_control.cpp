/*
 * Keeps a list of named test callbacks and draws them as buttons in a debugger window. The static
 * methods share one process-wide State, while the window adds its scroll position and a copy of
 * the list. The first AddFunction with a debugger host creates the window and listens for
 * "ExitGame"; OnExitGame undoes that, and a later AddFunction registers again. Edits of the list
 * raise changes, which tells the window when to copy anew.
 */
#include "game/common/debug_costom_control.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "game/common/debugger/debugger_system.h"

namespace game {

namespace gui = eng::gui;

namespace {

struct State {
    std::shared_ptr<DebugCostomControl> gmWindow;
    bool isRegistered = false;
    std::string inputText = "1";
    std::vector<DebugCostomControlData> functionList;
    std::uint64_t changes = 0;  // counts edits of the list, so a drawn copy knows it is stale
};

State& S() {
    // Built on first use, so a call made during another source's static initialisation still finds
    // a ready State.
    static State s;
    return s;
}

}  // namespace

void DebugCostomControl::AddFunction(const std::string& name, CallBack callback) {
    if (!DebuggerSystem::I()) return;
    // Must come before the list is touched, because a first registration clears it.
    EnsureRegistered();
    auto& list = S().functionList;
    if (std::any_of(list.begin(), list.end(), [&](const DebugCostomControlData& d) {
            return d.functionCallBack == callback;
        })) {
        // The callback's own name is not known here; the name it came with is.
        eng::log::error("当前已经注册过 ", name);
        return;
    }
    list.push_back({name, std::move(callback)});
    ++S().changes;
}

void DebugCostomControl::SetFunName(const CallBack& callback, const std::string& name) {
    for (auto& d : S().functionList)
        if (d.functionCallBack == callback) {
            // Callbacks are unique in the list, so the first match is the only one. An unknown
            // callback changes nothing.
            d.functionName = name;
            ++S().changes;
            return;
        }
}

const std::vector<DebugCostomControlData>& DebugCostomControl::Functions() {
    return S().functionList;
}

bool DebugCostomControl::IsRegistered() {
    return S().isRegistered;
}

const std::string& DebugCostomControl::InputText() {
    return S().inputText;
}

void DebugCostomControl::SetInputText(std::string text) {
    S().inputText = std::move(text);
}

void DebugCostomControl::EnsureRegistered() {
    State& s = S();
    if (s.isRegistered) return;
    s.functionList.clear();
    ++s.changes;
    s.gmWindow = std::make_shared<DebugCostomControl>();
    gf::MsgDispatcher::AddEventListener(
        "ExitGame", gf::MsgDispatcher::EventHandler(&DebugCostomControl::OnExitGame));
    DebuggerSystem::I()->RegisterDebuggerWindow("GM", s.gmWindow, gf::Args::Empty());
    s.isRegistered = true;
}

void DebugCostomControl::OnExitGame(const gf::Args&) {
    State& s = S();
    // Makes a repeated call harmless once the window is gone.
    if (!s.gmWindow && !s.isRegistered) return;
    s.isRegistered = false;
    s.functionList.clear();
    ++s.changes;
    gf::MsgDispatcher::RemoveEventListener(
        "ExitGame", gf::MsgDispatcher::EventHandler(&DebugCostomControl::OnExitGame));
    if (DebuggerSystem* host = DebuggerSystem::I()) host->UnregisterDebuggerWindow("GM");
    s.gmWindow = nullptr;
}

void DebugCostomControl::Clear() {
    State& s = S();
    if (s.isRegistered) OnExitGame(gf::Args::Empty());
    // The counter has to survive the reset, or a window with an old copy could take it for
    // current. From a registered state at 7, OnExitGame makes it 8 and the reset leaves 9.
    const std::uint64_t changes = s.changes;
    s = State{};
    s.changes = changes + 1;
}

void DebugCostomControl::DrawWindowContent() {
    State& s = S();
    if (!s.isRegistered) return;
    gui::label("输入对应的数值 多数据用空格分开");
    s.inputText = gui::textField(s.inputText);
    gui::label("选择测试功能");
    functionScrollPosition = gui::beginScrollView(functionScrollPosition);
    // A callback may add functions or end the game: walk a copy taken before any runs (made
    // again only after the list changed).
    if (drawnChanges_ != s.changes || drawList_.size() != s.functionList.size()) {
        // drawnChanges_ starts with all bits set, so a new window copies the list on its first
        // draw.
        drawList_ = s.functionList;
        drawnChanges_ = s.changes;
    }
    for (auto& d : drawList_) {
        // An empty callback still shows its button, but a click does nothing. The text is passed
        // by reference, so SetInputText called inside the callback changes the argument too.
        if (gui::button(d.functionName) && d.functionCallBack) d.functionCallBack(s.inputText);
        gui::space(5);
    }
    gui::endScrollView();
}

}  // namespace game
