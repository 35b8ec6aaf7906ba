// orignalStartUI: the home screen over the loaded level scene: title, report line, the area
// ranking list, and the buttons for settings, the collection, the position in the list and
// starting a level.
#pragma once

#include <string>

#include "engine/motion/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/ui/list/dynamic_list.h"
#include "framework/ui/window/base_ui.h"
#include "game/windows/dy_province_item.h"

namespace game::MainMenu {

class orignalStartUI : public gf::BaseUI {
public:
    enum class PositionBtnState { backToTop = 0, locatePos = 1 };
    // The list counts as scrolled down past this content height.
    static constexpr float kPositionFlipY = 40.0f;

    orignalStartUI() {
        UINode = gf::EUINode::UIWindow;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void CloseBefore() override;
    void Dispose() override;

    void OnStartClick();
    void OnSettingClick();
    void OnPositionClick();
    void OnIllustratedClick();
    void OnUpdate();
    void OnUpdateRankInfo();
    void OnFreshTitle();
    std::vector<int> MakeBrandRow() const;

    // Outlets.
    eng::Object *ReortText = nullptr, *startPos = nullptr, *endPos = nullptr, *posText = nullptr,
                *ncxt = nullptr;
    eng::ScrollView* listScroll = nullptr;
    eng::Image *backToTopSprite = nullptr, *localSprite = nullptr;
    gf::DynamicList* dynamicList = nullptr;
    eng::RectTransform *imgTop = nullptr, *objLeftRect = nullptr;
    eng::Button *setBtn = nullptr, *StartGameBtn = nullptr, *PosistionBtn = nullptr,
                *IllustratedBtn = nullptr;

    DyProvinceItem::Provider listProvider;
    int bgmAudioId = 0;
    int brandDistinctNum = 8;
    int brandTotalNum = 13;
    eng::TweenHandle marqueeSeq;
    eng::Image* positionBtnImage = nullptr;
    bool positionStateChanged = false;
    std::string whereIamText, backToTopText;
    PositionBtnState positionBtnState = PositionBtnState::locatePos;

private:
    void DrawReport();
    void FitList();
    bool laidOut_ = false;
    bool bound_ = false;
    int updateId_ = 0;
    gf::MsgDispatcher::EventHandler onFreshTitle_, onUpdateRankInfo_;
};

}  // namespace game::MainMenu
