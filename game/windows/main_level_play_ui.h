// mainLevelPlayUI: the level-play window over the board (cup, trash, deal button, ingredient
// row, box overlays). The board and its controller reach it only while it is open; these are
// the members they call.
#pragma once

#include "framework/ui/window/base_ui.h"

namespace game {

// Where the guide finger points.
enum class GuidePos { MilkCup = 0, Garbage = 1, Deal = 2, Default = 3 };

namespace MainMenu {

class mainLevelPlayUI : public gf::BaseUI {
public:
    mainLevelPlayUI() { UINode = gf::EUINode::UIWindow; }

    virtual void SetGuidLig(bool on, GuidePos pos) {
        guidLig = on;
        guidePos = pos;
    }
    virtual void SetGuideDeal() {}
    virtual void BeforeOpenUI() {}
    virtual void BeforeCloseUI() {}
    virtual void SetPutCardBtnShow(bool show) { putCardBtnShown = show; }
    virtual void SetClearFW(bool show, int seconds) {
        clearFWShown = show;
        clearFWSeconds = seconds;
    }
    virtual bool IsFingerShow() const { return false; }
    virtual bool CupIsLig() const { return cupLig; }
    virtual void SetCupLig(bool on) { cupLig = on; }
    virtual void RefreshWaitCard() {}

    GuidePos guidePos = GuidePos::Default;
    bool guidLig = false;
    bool cupLig = false;
    bool putCardBtnShown = true;
    bool clearFWShown = false;
    int clearFWSeconds = 0;
};

}  // namespace MainMenu
}  // namespace game
