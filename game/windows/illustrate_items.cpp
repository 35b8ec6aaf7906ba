/*
 * Fills the cells and star tabs of the collection window and handles their taps. A tab highlights
 * itself, counts the teas of its star and has the window refill its grid; a tap on an unlocked tea
 * opens its detail there. The items look the window up at each tap instead of keeping it, and do
 * without it when it isn't found. The tabs share curItem, the one now highlighted.
 */
#include "game/windows/illustrate_items.h"

#include "framework/kernel/config/config_mgr.h"
#include "framework/ui/extension/atlas_sprites.h"
#include "framework/ui/extension/ui_extension.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/window/ui_module.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/level/level_control.h"
#include "game/windows/illustrate_ui.h"
#include "game/windows/window_common.h"

namespace game::MainMenu {

namespace {
std::shared_ptr<IllustrateUI> OpenCollection() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui ? ui->GetUI<IllustrateUI>() : nullptr;
}
// Turns the image about z only; a missing image or rect is skipped.
void Pose(eng::Image* image, eng::Vec2 pos, float angle) {
    auto* rt = image ? image->object().get<eng::RectTransform>() : nullptr;
    if (!rt) return;
    rt->setAnchoredPosition(pos);
    rt->object().transform().setLocalAngles({0, 0, angle});
}
}  // namespace

void IllustrateTeaItem::InitializeComponent() {
    ActiveImage = Get("ActiveImage");
    NegtiveIamge = Get("NegtiveIamge");
    activeSprite = Get<eng::Image>("activeSprite");
    activeText = Get("activeText");
    activeBrandSprite = Get<eng::RawImage>("activeBrandSprite");
    objFoodBg = Get("objFoodBg");
    imgBrandBg = Get("imgBrandBg");
}

void IllustrateTeaItem::Initialize() {
    if (gameObject) gf::UIExtension::AddClick(gameObject.get(), [this] { OnItemClick(); });
}

void IllustrateTeaItem::Dispose() {
    // The click set in Initialize holds a plain this, so it is replaced by an empty one before the
    // item goes away.
    if (gameObject) gf::UIExtension::AddClick(gameObject.get(), std::function<void()>());
    onClick = {};
    gf::UIObject::Dispose();
}

void IllustrateTeaItem::setData(const gf::MilkTeaConfig& config, const std::string& name, int id,
                                bool locked) {
    // A locked tea changes nothing here, not even itemId; its look comes from InitLockState.
    if (locked) return;
    SetActive(ActiveImage, true);
    SetActive(objFoodBg, true);
    SetActive(imgBrandBg, false);
    SetActive(NegtiveIamge, false);
    if (activeSprite && !config.imgName.empty())
        gf::AtlasExtension::SetSpriteNew(activeSprite, config.imgName, config.imgAtlaName, true);
    foodShowType = FoodShowType(config.showType);
    // Each shape has its own place, and the two round ones share an angle. A showType outside the
    // three leaves the sprite where the cell last had it.
    switch (foodShowType) {
        case FoodShowType::RectPizzle:
            Pose(activeSprite, rectPizzaPos, rectPizzaAngle);
            break;
        case FoodShowType::CirclePizzle:
            Pose(activeSprite, circlePizzaPos, foodAngle);
            break;
        case FoodShowType::Hambage:
            Pose(activeSprite, burgerPos, foodAngle);
            break;
    }
    SetText(activeText, name);
    itemId = id;
}

void IllustrateTeaItem::setBrandsData(int brandIndex, const std::string& name) {
    SetActive(ActiveImage, true);
    SetActive(imgBrandBg, true);
    SetActive(objFoodBg, false);
    SetActive(NegtiveIamge, false);
    if (activeBrandSprite) {
        activeBrandSprite->uvRect = LevelControl::GetBrandShowUVRect(brandIndex, true);
        // New texture coordinates show only once the mesh is rebuilt, so it is marked as changed.
        activeBrandSprite->setVerticesDirty();
    }
    SetText(activeText, name);
}

void IllustrateTeaItem::InitLockState() {
    SetActive(ActiveImage, false);
    SetActive(NegtiveIamge, true);
    // OnItemClick reads -1 as no tea and opens no detail.
    itemId = -1;
}

void IllustrateTeaItem::OnItemClick() {
    auto window = OpenCollection();
    // The detail opens only in the milk tea state and from a cell with its active look on, so
    // brand and locked cells skip it. onClick below runs in any case.
    if (window && window->State() == IllustrateUI::IllustarteState::milkTea && ActiveImage &&
        ActiveImage->activeSelf()) {
        PlayClick();
        if (itemId != -1) {
            IllustrateControl& c = IllustrateControl::I();
            window->openDetail(foodShowType, c.getName(itemId), c.getIntroduce(itemId),
                               activeSprite ? activeSprite->spriteShared() : nullptr);
        }
    }
    if (onClick) onClick(*this);
}

void gradeItem::InitializeComponent() {
    NoChooseed = Get("NoChooseed");
    Choosed = Get<eng::Image>("Choosed");
    chooseText = Get("chooseText");
    objNoChoosed = Get<eng::Image>("objNoChoosed");
}

void gradeItem::Initialize() {
    if (gameObject) {
        gf::FontDealTool::ChangeFontIfAny(*gameObject);
        gf::UIExtension::AddClick(gameObject.get(), [this] { OnItemClick(); });
    }
    // Lets the owner mark the tab as chosen without a tap; this path neither refills the grid nor
    // resets the tab highlighted before.
    choosed = [this] { Highlight(); };
}

void gradeItem::Dispose() {
    onClick = {};
    choosed = {};
    // Otherwise the next tap would try to reset a tab that is gone.
    if (curItem == this) curItem = nullptr;
    gf::UIObject::Dispose();
}

// The tab for all teas. It leaves curItemTitleStarRank alone, and OnItemClick takes a rank of 0 as
// no filter.
void gradeItem::setItem() {
    gf::AtlasExtension::SetSpriteNew(objNoChoosed, kAllPlain, kTabAtlas, true);
    gf::AtlasExtension::SetSpriteNew(Choosed, kAllChosen, kTabAtlas, true);
    std::string all = LevelControl::I().langConfigHelper.illustrateUI_all();
    SetText(NoChooseed, all);
    SetText(chooseText, all);
}

void gradeItem::setItem(int star) {
    gf::AtlasExtension::SetSpriteNew(objNoChoosed, kStarPlain, kTabAtlas, true);
    gf::AtlasExtension::SetSpriteNew(Choosed, kStarChosen, kTabAtlas, true);
    SetText(NoChooseed, std::to_string(star));
    SetText(chooseText, std::to_string(star));
    curItemTitleStarRank = star;
}

void gradeItem::Highlight() {
    curItem = this;
    if (objNoChoosed) objNoChoosed->object().setActive(false);
    if (Choosed) Choosed->object().setActive(true);
}

void gradeItem::Unhighlight(gradeItem& tab) {
    if (tab.objNoChoosed) tab.objNoChoosed->object().setActive(true);
    if (tab.Choosed) tab.Choosed->object().setActive(false);
}

void gradeItem::OnItemClick() {
    PlayClick();
    // The old tab is reset first, because Highlight overwrites curItem. Tapping the chosen tab
    // again turns it off and on, so it ends up highlighted.
    if (curItem) Unhighlight(*curItem);
    Highlight();
    const auto& tables = gf::ConfigMgr::Instance();
    // Rank 0 counts the whole table. Rank 3 with four teas listed gives 4, and a rank that isn't
    // in milkTeaStarValue gives 0, an empty grid.
    int count = int(tables.dicMilkTea.Count());
    if (curItemTitleStarRank != 0) {
        auto it = tables.milkTeaStarValue.find(curItemTitleStarRank);
        count = it == tables.milkTeaStarValue.end() ? 0 : int(it->second.size());
    }
    if (auto window = OpenCollection()) window->FillMilkTeaGrid(count, curItemTitleStarRank);
    if (onClick) onClick(*this);
}

void MilkTeaItem::InitializeComponent() {
    ActiveImage = Get("ActiveImage");
    NegtiveIamge = Get("NegtiveIamge");
    activeSprite = Get<eng::Image>("activeSprite");
    activeText = Get("activeText");
    // The click looks at onClick when tapped, so the owner may set it after this binding; until
    // then a tap does nothing.
    if (gameObject)
        gf::UIExtension::AddClick(gameObject.get(), [this] {
            if (onClick) onClick(*this);
        });
}

void MilkTeaItem::Dispose() {
    // Dropping the handler releases whatever it captured and makes a late tap do nothing.
    onClick = {};
    gf::BaseItem::Dispose();
}

}  // namespace game::MainMenu
