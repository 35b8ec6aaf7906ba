/*
 * Offers two board tools, each in return for a video, and a level restart. A tap on a tool reaches
 * its mask first: OnMaskClick asks the board whether the tool can be used and, if so, passes the
 * click on to the video button. The video's outcome comes back to OnVideoResult, which asks the
 * board again, applies the tool and closes the window. A test pack skips the video and goes
 * straight to that last step.
 */
#include "game/windows/prop_remind_ui.h"

#include "game/play/collection/illustrate_control.h"

#include <algorithm>

#include "engine/core/object.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/ads/ad_control.h"
#include "game/play/board/delete_car_control.h"
#include "game/play/board/game_control.h"
#include "game/play/guide/event_permeate.h"
#include "game/play/guide/guide_control.h"
#include "game/play/level/level_control.h"
#include "game/play/level/main_level_play_ui_ctrl.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game::MainMenu {

namespace {
// Changes only the alpha and keeps the image's own colour; a null image is ignored.
void SetOpacity(eng::Image* img, float a) {
    if (!img) return;
    eng::Color c = img->color();
    c.a = a;
    img->setColor(c);
}
}  // namespace

void propRemindUI::InitializeComponent() {
    magnetPropBtn = Get<sdk::UIVideoBtn>("magnetPropBtn");
    arrangePropBtn = Get<sdk::UIVideoBtn>("arrangePropBtn");
    reStart = Get<eng::Button>("reStart");
    imgMagentMask = Get<eng::Image>("imgMagentMask");
    imgArrangeMask = Get<eng::Image>("imgArrangeMask");
    imgArrangePropBtnAD = Get<eng::Image>("imgArrangePropBtnAD");
    imgMagnetPropBtnAD = Get<eng::Image>("imgMagnetPropBtnAD");
}

void propRemindUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    // Stays null when the mask is missing or carries no EventPermeate, and OnMaskClick then
    // forwards nothing.
    magnetMaskPermeate = imgMagentMask ? imgMagentMask->object().get<EventPermeate>() : nullptr;
    arrangeMaskPermeate = imgArrangeMask ? imgArrangeMask->object().get<EventPermeate>() : nullptr;
    std::weak_ptr<propRemindUI> weak = std::static_pointer_cast<propRemindUI>(shared_from_this());
    // One pass per tool. The callbacks capture t by value, so both tools share the same three
    // handlers, and they hold the window weakly because the buttons keep them after this call.
    for (Tool t : {Tool::Magnet, Tool::Arrange}) {
        eng::Image* mask = t == Tool::Magnet ? imgMagentMask : imgArrangeMask;
        if (mask)
            gf::UIExtension::AddClick(&mask->object(), [weak, t] {
                if (auto w = weak.lock()) w->OnMaskClick(t);
            });
        if (sdk::UIVideoBtn* btn = t == Tool::Magnet ? magnetPropBtn : arrangePropBtn) {
            btn->AddVideoBtnEvent([weak, t](bool) {
                if (auto w = weak.lock()) w->OnVideoClick(t);
            });
            btn->AddVideoPlayCallBack([weak, t](bool ok) {
                if (auto w = weak.lock()) w->OnVideoResult(t, ok);
            });
        }
    }
    if (reStart)
        gf::UIExtension::AddClick(&reStart->object(), [weak] {
            if (auto w = weak.lock()) w->OnRestartClick();
        });
}

void propRemindUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    // Test packs play no video, so the ad marks are made fully transparent; their objects stay
    // active.
    if (AdControl::I().isTestPack) {
        SetOpacity(imgArrangePropBtnAD, 0);
        SetOpacity(imgMagnetPropBtnAD, 0);
    }
}

void propRemindUI::OpenLater() {
    // Pairs with CheckHasClearUI in CloseBefore, which is given the same window type.
    DeleteCarControl::I().uiQuen.push_back(POPUIType::propRemindUI);
}

void propRemindUI::CloseBefore() {
    BaseUI::CloseBefore();
    DeleteCarControl::I().CheckHasClearUI(POPUIType::propRemindUI);
}

void propRemindUI::Dispose() {
    BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

void propRemindUI::OnMaskClick(Tool t) {
    AudioControl::I().PlayAudio(AudioDefine::click);
    GameControl* board = GameControl::I();
    // Handed to the board's check, and it decides whether a refusal is explained. It starts false,
    // so without a board the tap ends silently, with neither a video nor a tip.
    bool showRefusal = false;
    bool may = board && (t == Tool::Magnet ? board->CheckCanUseMagentCardItem(showRefusal)
                                           : board->CheckCanUseArrangeCardItem(showRefusal));
    if (may) {
        if (AdControl::I().isTestPack) {
            OnVideoResult(t, true);
            return;
        }
        EventPermeate* catcher = t == Tool::Magnet ? magnetMaskPermeate : arrangeMaskPermeate;
        sdk::UIVideoBtn* btn = t == Tool::Magnet ? magnetPropBtn : arrangePropBtn;
        // Both the catcher and the button are needed to pass the click on; if either is missing,
        // the tap ends at the return below.
        if (catcher && btn) {
            catcher->PassEventClickEvent(&btn->object());
            catcher->target = nullptr;
        }
        return;
    }
    if (!showRefusal) return;
    LevelControl& level = LevelControl::I();
    // Off the board: the text goes to the notice popup.
    level.ShowTip(t == Tool::Magnet ? level.langConfigHelper.Tip_NoMargent()
                                    : level.langConfigHelper.Tip_NoCard(),
                  false, UIType::NormalTip);
}

void propRemindUI::OnVideoClick(Tool t) {
    if (EventPermeate* c = t == Tool::Magnet ? magnetMaskPermeate : arrangeMaskPermeate)
        c->target = nullptr;
}

void propRemindUI::OnVideoResult(Tool t, bool success) {
    // The result can arrive long after the tap, so a failed video, a disposed window or one that
    // is no longer an instance is dropped before the board is touched.
    if (!success || m_isDispose || !isInstance) return;
    GameControl* board = GameControl::I();
    if (!board) return;
    bool showRefusal = false;
    if (t == Tool::Magnet) {
        // The board may have changed since OnMaskClick asked, so it is asked again before the tool
        // runs. The refusal flag is only there for the call; no tip is shown from here.
        if (board->CheckCanUseMagentCardItem(showRefusal)) board->MagentCards();
        // The magnet empties the whole queue, including the entry OpenLater added; arranging
        // leaves the queue to CloseBefore.
        DeleteCarControl::I().uiQuen.clear();
    } else {
        if (board->CheckCanUseArrangeCardItem(showRefusal)) board->ArrangeCards();
    }
    CloseSelf();
}

void propRemindUI::OnRestartClick() {
    LevelControl& level = LevelControl::I();
    level.RestartLevel();
    if (auto ui = MainLevelPlayUICtrl::I().mainPlayUI()) ui->SetGuidLig(false, GuidePos::Default);
    if (GuideControl::I().GuideIsOver()) level.needAutoPutCards = true;
    // The day summary builds its rows from this list, so clearing it keeps the orders served
    // before the restart out of the next summary.
    IllustrateControl::I().curOrderId().clear();
    AdControl::I().ResetCurOrderNum();
    CloseSelf();
}

}  // namespace game::MainMenu
