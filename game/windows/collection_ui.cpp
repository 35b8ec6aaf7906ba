/*
 * Shows the brand earned by the finished level and leads the player on when the receive button is
 * tapped. Initialize switches the board's animation canvas on and fills in the current brand;
 * Dispose switches the canvas off again. Refresh announces the window with BeforeOpenNoMainFunUI,
 * and Dispose sends the matching BeforeCloseNoMainFunUI.
 */
#include "game/windows/collection_ui.h"

#include "game/play/ads/ad_control.h"

#include "engine/ui/canvas.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/board/box_control.h"
#include "game/play/board/game_control.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/level/level_control.h"
#include "game/play/shared/window_opener.h"
#include "game/play/sound/audio_control.h"
#include "game/play/sound/audio_define.h"
#include "game/windows/window_common.h"

namespace game::MainMenu {

void collectionUI::InitializeComponent() {
    reveiveBtn = Get<eng::Button>("reveiveBtn");
    collectingImage = Get<eng::RawImage>("collectingImage");
    collectingName = Get("collectingName");
    imgTop = Get<eng::RectTransform>("imgTop");
    logo = Get("logo");
}

void collectionUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    if (GameControl* board = GameControl::I()) board->SetAnimCanvasShow(true);
    AudioControl::I().PlayAudio(AudioDefine::character);
    BindClick(reveiveBtn, this, &collectionUI::OnReceiveClick);
    // If the logo carries a canvas of its own, that canvas is sorted by its own layer, so it is
    // put on the popup layer this window belongs to.
    if (logo)
        if (auto* canvas = logo->get<eng::Canvas>()) canvas->sortingLayerName = "UIPopup";
    // With no current brand the picture and name stay as the window was loaded, and OpenLater
    // reports nothing.
    if (const auto& brand = IllustrateControl::I().curBrandsConfig()) {
        if (collectingImage) {
            collectingImage->uvRect = LevelControl::GetBrandShowUVRect(brand->brandIndex, true);
            collectingImage->setVerticesDirty();
        }
        SetText(collectingName, Text(brand->name));
    }
}

void collectionUI::Refresh() {
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    PlaceTopForNotch(imgTop);
}

void collectionUI::OpenLater() {
    if (const auto& brand = IllustrateControl::I().curBrandsConfig())
        AdControl::I().ReportMilkOrBrand(RewardType::Brand, brand->id);
}

void collectionUI::OnReceiveClick() {
    // Only the first tap counts. A second one before the window is gone would open the box offer
    // or leave for the start menu twice; nothing sets the flag back, so it holds for this window
    // object's life.
    if (handled_) return;
    handled_ = true;
    PlayClick();
    if (BoxControl::I().CheckPassLevelUnlockBox())
        OpenWindow("RewardRjectCertainUI");
    else
        BackToStartMenu();
    CloseSelf();
}

void collectionUI::Dispose() {
    if (GameControl* board = GameControl::I()) board->SetAnimCanvasShow(false);
    gf::BaseUI::Dispose();
    // Sent after the base teardown, so listeners run when this window has already been disposed.
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
}

}  // namespace game::MainMenu
