// orignalStartUI: the home screen over the loaded level scene: title, report line, area list,
// and the buttons for settings, the collection, the position in the list and starting a level.
#pragma once

#include "engine/ui/controls.h"
#include "framework/ui/window/base_ui.h"

namespace game::MainMenu {

class orignalStartUI : public gf::BaseUI {
public:
    enum class PositionBtnState { backToTop = 0, locatePos = 1 };

    orignalStartUI() {
        UINode = gf::EUINode::UIWindow;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void Dispose() override;

    void OnStartClick();

    // Outlets.
    eng::Object *ReortText = nullptr, *startPos = nullptr, *endPos = nullptr, *listScroll = nullptr,
                *posText = nullptr, *backToTopSprite = nullptr, *localSprite = nullptr,
                *ncxt = nullptr, *dynamicList = nullptr, *imgTop = nullptr, *objLeftRect = nullptr;
    eng::Button *setBtn = nullptr, *StartGameBtn = nullptr, *PosistionBtn = nullptr,
                *IllustratedBtn = nullptr;

    int bgmAudioId = 0;
    int brandDistinctNum = 8;
    int brandTotalNum = 13;
    bool positionStateChanged = false;
    PositionBtnState positionBtnState = PositionBtnState::locatePos;

private:
    bool startBound_ = false;
};

}  // namespace game::MainMenu
