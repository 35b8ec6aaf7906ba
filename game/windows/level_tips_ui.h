// LevelTipsUI: asked from the start menu while a level is in progress: restart it or go on.
#pragma once

#include "engine/ui/controls.h"
#include "framework/ui/window/base_ui.h"

namespace game::MainMenu {

class LevelTipsUI : public gf::BaseUI {
public:
    LevelTipsUI() {
        UINode = gf::EUINode::UIWindow;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Awake() override;

    void OnRestartClick();
    void OnGoOnClick();
    void OnCloseClick();

    eng::Button* restar = nullptr;
    eng::Button* goOn = nullptr;
    eng::Button* close = nullptr;
};

}  // namespace game::MainMenu
