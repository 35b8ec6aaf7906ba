/*
 * Passes the guide's questions about target rectangles on to the level-play window's controller,
 * asking anew on each call.
 */
#include "game/play/guide/guide_targets.h"

#include "game/play/guide/guide_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"

namespace game {

eng::RectTransform* GuideTargetRect(GuideTargetType type, int param) {
    return MainLevelPlayUICtrl::I().GetGuideTargetRect(type, param);
}

eng::RectTransform* GuideMagnetRect() {
    auto ui = MainLevelPlayUICtrl::I().mainPlayUI();
    return ui ? ui->magnentBtnRect() : nullptr;
}

}  // namespace game
