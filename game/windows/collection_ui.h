// collectionUI: the brand the completed level earned, before the way on to the level-pass box
// offer or the start menu.
#pragma once

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"

namespace game::MainMenu {

class collectionUI : public gf::BaseUI {
public:
    collectionUI() {
        UINode = gf::EUINode::UIPopup;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void Dispose() override;

    void OnReceiveClick();

    eng::Button* reveiveBtn = nullptr;
    eng::RawImage* collectingImage = nullptr;
    eng::Object *collectingName = nullptr, *logo = nullptr;
    eng::RectTransform* imgTop = nullptr;

private:
    bool handled_ = false;
};

}  // namespace game::MainMenu
