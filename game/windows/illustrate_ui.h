// IllustrateUI: the collection: a page of milk-tea cells filtered by star tabs and a page of
// brand cells side by side (the window slides between them), a milk tea's detail page, and the
// title block.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/window/base_ui.h"
#include "game/windows/illustrate_items.h"

namespace game::MainMenu {

// Element pointers are null until InitializeComponent looks them up by name, and the methods check
// those they dereference. The window must be held by a shared_ptr, because the grid fills call
// shared_from_this.
class IllustrateUI : public gf::BaseUI {
public:
    enum class IllustarteState { brands = 0, milkTea = 1 };
    // Share of the remaining distance covered per second of frame time; SlideContent multiplies it
    // by the frame time and caps the result at 1.
    static constexpr float slideSpeed = 20;
    // Both grids spawn this same cell; only the data set on it tells a milk tea from a brand.
    static constexpr const char* cellPath = "ui/items/illustrateteaitem";

    IllustrateUI() {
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

    IllustarteState State() const { return state; }
    eng::RectTransform* MilkScroll() const;
    // Entry point for refilling the grid with another count and star filter; star 0 takes every
    // rank.
    void freshMilkTeaContent(int count, int star) { FillMilkTeaGrid(count, star); }
    void openDetail(FoodShowType type, const std::string& name, const std::string& description,
                    std::shared_ptr<eng::Sprite> picture);
    void FreshTitleUI();
    void FillMilkTeaGrid(int count, int star);
    void FillBrandGrid();
    void SelectMilkTeaTab();
    void SelectBrandsTab();
    void SlideContent();

    eng::Button *Brands = nullptr, *MilkTea = nullptr, *close = nullptr, *canGet = nullptr,
                *closeDetailPage = nullptr;
    eng::Object *BrandsChoose = nullptr, *BrandsNoChoose = nullptr, *MilkChoose = nullptr,
                *MilkNoChoose = nullptr, *objFoodAnim = nullptr, *objAnim = nullptr,
                *Content = nullptr, *grade = nullptr, *deTitleText = nullptr, *dontGet = nullptr,
                *DetailPage = nullptr, *detailName = nullptr, *detailDescriptText = nullptr,
                *desTitle = nullptr, *texType = nullptr, *texDownTip = nullptr;
    eng::RectTransform *BrandsPos = nullptr, *MilkTeaPos = nullptr;
    eng::ScrollView *milkScroll = nullptr, *brandsScroll = nullptr;
    eng::Image *alreadyGet = nullptr, *detailSprite = nullptr, *imgPizzaBg = nullptr,
               *imgHanmBg = nullptr, *imgTop = nullptr;

    IllustarteState state = IllustarteState::milkTea;
    // Set together on a tab change but cleared apart: tabChanged by the next SlideContent call,
    // isSliding only when Content has reached its target.
    bool tabChanged = false;
    bool isSliding = false;
    // Runs parallel to cellItems: both are appended and cleared together, so index i means the
    // same cell in each.
    std::vector<eng::Ref<eng::Object>> cellObjects;
    std::vector<std::unique_ptr<IllustrateTeaItem>> cellItems;
    std::vector<std::unique_ptr<IllustrateTeaItem>> brandItems;
    // Empty slots are left out, so an index here need not equal the tab's star rank.
    std::vector<std::unique_ptr<gradeItem>> tabs;
    // gridStar keeps the filter between the request and the arrival of the last cell, when
    // loadedCells equals expectedCells.
    int loadedCells = 0, expectedCells = 0, gridStar = 0, loadedBrandCells = 0;

private:
    void OnMilkTeaCellLoaded(eng::Object* object, int fill);
    void OnBrandCellLoaded(eng::Object* object);
    void SetMilkTeaData(int star);
    void Place(eng::Object* cell, eng::ScrollView* scroll);
    void OnCloseClick();
    void OnCloseDetailClick();
    void OnCanGetClick() {}
    // 0 means that no update handler is registered.
    int updateId_ = 0;
    // Which fill the arriving cells belong to.
    int fill_ = 0;
};

}  // namespace game::MainMenu
