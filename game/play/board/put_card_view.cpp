/*
 * Shows or hides the put-card area and sets the level window's put-card button to the opposite
 * state. The count is read afresh on each showing; a change while the area is visible needs
 * another SetNum call.
 */
#include "game/play/board/put_card_view.h"

#include "engine/core/object.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"

namespace game {

void PutCardView::awake() {
    gf::FontDealTool::ChangeFontIfAny(object());
}

void PutCardView::SetShow(bool show) {
    isShow = show;
    if (show) {
        SetNum();
        if (eng::MeshText* num = texNum.get()) num->sortingOrder = 501;
    }
    // Without a level window only the area itself changes.
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetPutCardBtnShow(!show);
    object().setActive(show);
}

void PutCardView::SetNum() {
    if (eng::MeshText* num = texNum.get())
        num->setText(std::to_string(LevelControl::I().WaitCardNum()));
}

}  // namespace game
