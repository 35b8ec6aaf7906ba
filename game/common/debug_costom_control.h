// DebugCostomControl: game code's own test ("GM") functions in the in-game debugger. Each is a
// button with a name and a callback taking the text typed into the shared input field; they
// show in one debugger window under "GM", made at the first registration and dropped again by
// "ExitGame".
//
//   DebugCostomControl::AddFunction("打开全屏GM", &ProcedureStarGame::OpenFullScreenGm);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/core/handler.h"
#include "game/common/debugger/debugger_window.h"

namespace game {

struct DebugCostomControlData {
    std::string functionName;
    gf::Handler<void(const std::string&)> functionCallBack;
};

class DebugCostomControl : public ScrollableDebuggerWindowBase {
public:
    using CallBack = gf::Handler<void(const std::string&)>;

    // Without a debugger host nothing is registered; a callback given twice keeps the first.
    static void AddFunction(const std::string& name, CallBack callback);
    static void SetFunName(const CallBack& callback, const std::string& name);
    static const std::vector<DebugCostomControlData>& Functions();
    static bool IsRegistered();
    static const std::string& InputText();
    static void SetInputText(std::string text);
    // Forgets everything, the input text too: a new run of the game in the same process.
    static void Clear();

protected:
    void DrawWindowContent() override;

private:
    static void EnsureRegistered();
    static void OnExitGame(const gf::Args& args);

    eng::Vec2 functionScrollPosition{};
    std::vector<DebugCostomControlData> drawList_;  // the pass's copy, reused
    std::uint64_t drawnChanges_ = ~std::uint64_t{0};
};

}  // namespace game
