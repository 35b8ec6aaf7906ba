// The collection window's cells and tabs: IllustrateTeaItem shows a collected milk tea or brand
// (or the locked face); gradeItem is one star tab; MilkTeaItem a simpler cell of the family.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "framework/kernel/config/game_configs.h"
#include "framework/ui/window/base_item.h"
#include "game/windows/finish_order_ui.h"

namespace game::MainMenu {

class IllustrateTeaItem : public gf::BaseItem {
public:
    static constexpr float foodAngle = 10;
    static constexpr float rectPizzaAngle = -15;
    static constexpr eng::Vec2 burgerPos{-32, 114};
    static constexpr eng::Vec2 circlePizzaPos{-24, 106};
    static constexpr eng::Vec2 rectPizzaPos{-38, 130};

    void InitializeComponent() override;
    void Initialize() override;
    // Pool objects go back to the pool, not destroyed: the tap goes with the item.
    void Dispose() override;

    void setData(const gf::MilkTeaConfig& config, const std::string& name, int id, bool locked);
    void setBrandsData(int brandIndex, const std::string& name);
    void InitLockState();
    void OnItemClick();

    eng::Object *ActiveImage = nullptr, *NegtiveIamge = nullptr, *activeText = nullptr,
                *objFoodBg = nullptr, *imgBrandBg = nullptr;
    eng::Image* activeSprite = nullptr;
    eng::RawImage* activeBrandSprite = nullptr;
    std::function<void(IllustrateTeaItem&)> onClick;
    int itemId = -1;
    FoodShowType foodShowType = FoodShowType::Hambage;
};

class gradeItem : public gf::BaseItem {
public:
    // The tab pictures: the all-stars tab and a star tab, each selected and not.
    static constexpr const char* kTabAtlas = "IllustrateUI";
    static constexpr const char* kAllChosen = "di_fl01";
    static constexpr const char* kAllPlain = "di_fl02";
    static constexpr const char* kStarChosen = "di_fl03";
    static constexpr const char* kStarPlain = "di_fl04";

    void InitializeComponent() override;
    void Initialize() override;
    void Dispose() override;

    void setItem();
    void setItem(int star);
    void Highlight();
    static void Unhighlight(gradeItem& tab);
    void OnItemClick();

    eng::Object *NoChooseed = nullptr, *chooseText = nullptr;
    eng::Image *Choosed = nullptr, *objNoChoosed = nullptr;
    std::function<void(gradeItem&)> onClick;
    std::function<void()> choosed;
    int curItemTitleStarRank = 0;
    // The selected tab of the open collection window.
    static inline gradeItem* curItem = nullptr;
};

class MilkTeaItem : public gf::BaseItem {
public:
    void InitializeComponent() override;
    void Dispose() override;

    eng::Object *ActiveImage = nullptr, *NegtiveIamge = nullptr, *activeText = nullptr;
    eng::Image* activeSprite = nullptr;
    std::function<void(MilkTeaItem&)> onClick;
};

}  // namespace game::MainMenu
