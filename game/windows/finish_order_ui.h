// finishOrderUI: the served milk tea and the order's card reward (normal, or more for a video);
// after the last order of a level only the button on to the day summary.
#pragma once

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/ui/window/base_ui.h"
#include "sdk/services/ads/ui_video_btn.h"

namespace game::MainMenu {

enum class FoodShowType { Hambage = 0, CirclePizzle = 1, RectPizzle = 2 };

class finishOrderUI : public gf::BaseUI {
public:
    finishOrderUI() {
        UINode = gf::EUINode::UIPopup;
        OpenAnim = gf::EUIAnim::ScaleIn;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void Dispose() override;

    void setUIData(const std::string& imgName, const std::string& atlasName,
                   const std::string& name, const std::string& description, bool latest);
    void OnVideoClick(bool ready);
    void OnVideoResult(bool success);
    void OnNormalRewardClick();
    void OnContinueClick();

    eng::Image *showFood = nullptr, *bg_OrderFood = nullptr, *adImage = nullptr,
               *imgHamBG = nullptr;
    eng::Object *showGetFoodBtn = nullptr, *showFoodNameText = nullptr,
                *showFoodDetailText = nullptr, *vedioGetFoodText = nullptr,
                *normalGetFoodText = nullptr, *texType = nullptr;
    sdk::UIVideoBtn* GetTwoFoodBtn = nullptr;
    eng::Button *GetOneFoodBtn = nullptr, *btnContinue = nullptr;
    eng::RectTransform* imgTop = nullptr;

    int videoRewardNum = 0;
    int normalRewardNum = 0;
    bool isLatest = false;
    FoodShowType foodShowType = FoodShowType::Hambage;

private:
    bool handled_ = false;
};

}  // namespace game::MainMenu
