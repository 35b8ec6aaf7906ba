// propRemindUI: the stuck-tools popup: the magnet and the arrange tool for a video, and a
// restart of the level.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"
#include "game/windows/tool_buttons.h"

namespace sdk {
// Forward declarations are enough here because the header holds only pointers; a source file that
// uses the buttons needs the full types.
class UIVideoBtn;
}

namespace game {
class EventPermeate;
}

namespace game::MainMenu {

class propRemindUI : public gf::BaseUI {
public:
    propRemindUI() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void CloseBefore() override;
    void Dispose() override;

    // The next three handlers take the tool as an argument, so one function can serve both the
    // magnet and the arrange tool.
    void OnMaskClick(Tool tool);
    void OnVideoClick(Tool tool);
    void OnVideoResult(Tool tool, bool success);
    void OnRestartClick();

    // Outlets.
    sdk::UIVideoBtn *magnetPropBtn = nullptr, *arrangePropBtn = nullptr;
    // The outlets are raw pointers that start null, so none may be followed before it has been
    // filled.
    eng::Button* reStart = nullptr;
    eng::Image *imgMagentMask = nullptr, *imgArrangeMask = nullptr, *imgArrangePropBtnAD = nullptr,
               *imgMagnetPropBtnAD = nullptr;
    EventPermeate *magnetMaskPermeate = nullptr, *arrangeMaskPermeate = nullptr;
};

}  // namespace game::MainMenu
