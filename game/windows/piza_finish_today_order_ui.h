// PizaFinishTodayOrderUI: the day summary after the last order of a level: the served milk
// teas as photo rows with the level's date, a short self-playing show from row to row with a
// moving mark, the player's area rank, and on closing the way on (brand, level-pass box offer
// or the start menu).
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/media/time/normal_time_helper.h"
#include "framework/ui/list/dynamic_list.h"
#include "framework/ui/window/base_ui.h"
#include "game/windows/day_summary_show.h"
#include "game/windows/pizza_com_item.h"

namespace game::MainMenu {

class PizaFinishTodayOrderUI : public gf::BaseUI {
public:
    PizaFinishTodayOrderUI() {
        UINode = gf::EUINode::UITip;
        OpenAnim = gf::EUIAnim::None;
        CloseAnim = gf::EUIAnim::None;
    }
    void InitializeComponent() override;
    void Initialize() override;
    void Refresh() override;
    void OpenLater() override;
    void CloseBefore() override;
    void Dispose() override;

    void RefreshSelectFlg(int index);
    void OnCloseClick();

    gf::DynamicList* dynamicList = nullptr;
    eng::Object *rankText = nullptr, *objPosNode = nullptr, *tex = nullptr;
    eng::Button* btnClose = nullptr;

    std::unique_ptr<gf::NormalTimeHelper> showTimer;
    int audioId = 0;
    std::vector<eng::Image*> selectFlags;
    eng::RectTransform* listRect = nullptr;
    float rowWidth = 0;
    PizzaComItem::Provider listProvider;
    int showStep = 0;
    // The show's steps, worked out when the list is built.
    std::vector<ShowStep> plan;

private:
    void ScrollToNext();
    void WaitBeforeNext();
    void StartCount(float seconds, void (PizaFinishTodayOrderUI::*next)());
    void OnListScrolled();
    bool built_ = false;
    bool closing_ = false;
    int scrollListener_ = 0;
};

}  // namespace game::MainMenu
