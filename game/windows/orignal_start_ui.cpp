#include "game/windows/orignal_start_ui.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/audio_control.h"
#include "game/play/audio_define.h"
#include "game/play/guide_control.h"
#include "game/play/level_control.h"
#include "game/windows/level_tips_ui.h"

namespace game::MainMenu {

void orignalStartUI::InitializeComponent() {
    ReortText = Get("ReortText");
    startPos = Get("startPos");
    endPos = Get("endPos");
    listScroll = Get("listScroll");
    setBtn = Get<eng::Button>("setBtn");
    StartGameBtn = Get<eng::Button>("StartGameBtn");
    PosistionBtn = Get<eng::Button>("PosistionBtn");
    IllustratedBtn = Get<eng::Button>("IllustratedBtn");
    posText = Get("posText");
    backToTopSprite = Get("backToTopSprite");
    localSprite = Get("localSprite");
    ncxt = Get("ncxt");
    dynamicList = Get("dynamicList");
    imgTop = Get("imgTop");
    objLeftRect = Get("objLeftRect");
}

void orignalStartUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    positionBtnState = PositionBtnState::locatePos;
    positionStateChanged = false;
    LevelControl::I().SetAnimCanvasShow(true);
}

void orignalStartUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
}

void orignalStartUI::OpenLater() {
    if (StartGameBtn && !startBound_) {
        startBound_ = true;
        auto self = std::static_pointer_cast<orignalStartUI>(shared_from_this());
        std::weak_ptr<orignalStartUI> weak = self;
        StartGameBtn->onClick.addListener([weak] {
            if (auto w = weak.lock()) w->OnStartClick();
        });
    }
}

void orignalStartUI::OnStartClick() {
    AudioControl::I().PlayAudio(AudioDefine::click);
    LevelControl& level = LevelControl::I();
    if (!level.IsComLevel()) {
        // A level in progress: restart it or go on.
        if (auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>()) ui->Show<LevelTipsUI>();
        return;
    }
    level.RestartLevel();
    if (GuideControl::I().GuideIsOver()) level.needAutoPutCards = true;
    CloseSelf();
}

void orignalStartUI::Dispose() {
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    LevelControl::I().SetAnimCanvasShow(false);
}

}  // namespace game::MainMenu
