/*
 * Builds and drives the collection window. Initialize sets up the star tabs and buttons, then asks
 * the object pool for milk-tea and brand cells, which arrive through callbacks that may come after
 * the window or the fill that asked for them is gone. Milk-tea cells are placed locked and get
 * their data together once the expected number has arrived, while a brand cell gets its data as it
 * lands. The page tabs set the state and two flags, which SlideContent, registered with the update
 * manager until Dispose, turns into tab pictures and movement.
 */
#include "game/windows/illustrate_ui.h"

#include "game/play/level/main_level_play_ui_ctrl.h"

#include "game/play/board/delete_car_control.h"

#include "game/play/ads/ad_control.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/config/config_mgr.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/ui/layout/layouts.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/level/level_control.h"
#include "game/play/shared/ui_groups.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/window_common.h"
#include "game/windows/window_text_keys.h"

namespace game::MainMenu {

void IllustrateUI::InitializeComponent() {
    Brands = Get<eng::Button>("Brands");
    MilkTea = Get<eng::Button>("MilkTea");
    BrandsChoose = Get("BrandsChoose");
    BrandsNoChoose = Get("BrandsNoChoose");
    MilkChoose = Get("MilkChoose");
    MilkNoChoose = Get("MilkNoChoose");
    objFoodAnim = Get("objFoodAnim");
    objAnim = Get("objAnim");
    close = Get<eng::Button>("close");
    Content = Get("Content");
    BrandsPos = Get<eng::RectTransform>("BrandsPos");
    MilkTeaPos = Get<eng::RectTransform>("MilkTeaPos");
    grade = Get("grade");
    milkScroll = Get<eng::ScrollView>("milkScroll");
    brandsScroll = Get<eng::ScrollView>("brandsScroll");
    deTitleText = Get("deTitleText");
    dontGet = Get("dontGet");
    canGet = Get<eng::Button>("canGet");
    alreadyGet = Get<eng::Image>("alreadyGet");
    DetailPage = Get("DetailPage");
    detailName = Get("detailName");
    detailDescriptText = Get("detailDescriptText");
    closeDetailPage = Get<eng::Button>("closeDetailPage");
    detailSprite = Get<eng::Image>("detailSprite");
    desTitle = Get("desTitle");
    texType = Get("texType");
    texDownTip = Get("texDownTip");
    imgPizzaBg = Get<eng::Image>("imgPizzaBg");
    imgHanmBg = Get<eng::Image>("imgHanmBg");
    imgTop = Get<eng::Image>("imgTop");
}

eng::RectTransform* IllustrateUI::MilkScroll() const {
    return milkScroll ? milkScroll->object().get<eng::RectTransform>() : nullptr;
}

void IllustrateUI::Initialize() {
    if (eng::Object* root = gameObject.get()) gf::FontDealTool::ChangeFontIfAny(*root);
    LevelControl::I().SetAnimCanvasShow(true);
    cellObjects.clear();
    cellItems.clear();
    // The id is kept because Dispose needs it to take the handler off the update manager again.
    updateId_ = gf::UpdateManager::AddHandle(
        gf::UpdateManager::UpdateHandle(WeakCall(this, &IllustrateUI::SlideContent)));
    SetActive(DetailPage, false);
    state = IllustarteState::milkTea;
    // Both flags start set so that the first SlideContent call shows the right tab pictures and
    // brings Content to the milk-tea page; nothing else in Initialize does either.
    tabChanged = isSliding = true;
    SetActive(objAnim, false);
    SetActive(objFoodAnim, true);
    SetText(texDownTip, LevelControl::I().langConfigHelper.illustrateUI_downTipPizza());
    if (auto* group = grade ? grade->get<gradeGroup>() : nullptr) {
        // The slot position is the star rank: slot 0 is the tab for all stars, slot 3 the
        // three-star tab. An empty slot is skipped without shifting the ranks after it.
        for (std::size_t k = 0; k < group->gradeItems.size(); ++k) {
            eng::Object* o = group->gradeItems[k].get();
            if (!o) continue;
            auto tab = std::make_unique<gradeItem>();
            if (!tab->InstantiateNoNewItem(o)) continue;
            if (k == 0) {
                tab->setItem();
                // choosed must hold a target by now, since calling an empty std::function throws.
                tab->choosed();
            } else {
                tab->setItem(int(k));
                gradeItem::Unhighlight(*tab);
            }
            tabs.push_back(std::move(tab));
        }
    }
    BindClick(MilkTea, this, &IllustrateUI::SelectMilkTeaTab);
    BindClick(Brands, this, &IllustrateUI::SelectBrandsTab);
    BindClick(close, this, &IllustrateUI::OnCloseClick);
    BindClick(canGet, this, &IllustrateUI::OnCanGetClick);
    BindClick(closeDetailPage, this, &IllustrateUI::OnCloseDetailClick);
    // One cell for each configured milk tea, not just the collected ones, so those still to be
    // collected show as locked cells. Star 0 means no filter.
    FillMilkTeaGrid(int(gf::ConfigMgr::Instance().dicMilkTea.Count()), 0);
    FillBrandGrid();
}

void IllustrateUI::OnCloseClick() {
    PlayClick();
    CloseSelf();
}

void IllustrateUI::OnCloseDetailClick() {
    SetActive(DetailPage, false);
    PlayClick();
}

// A tap on the tab already shown plays the click and changes nothing else. A tap during a slide
// needs no special care: SlideContent starts from wherever Content is and heads for the new
// target.
void IllustrateUI::SelectMilkTeaTab() {
    PlayClick();
    if (state == IllustarteState::milkTea) return;
    state = IllustarteState::milkTea;
    tabChanged = isSliding = true;
    SetActive(objAnim, false);
    SetActive(objFoodAnim, true);
    SetText(texDownTip, LevelControl::I().langConfigHelper.illustrateUI_downTipPizza());
}

void IllustrateUI::SelectBrandsTab() {
    PlayClick();
    if (state == IllustarteState::brands) return;
    state = IllustarteState::brands;
    tabChanged = isSliding = true;
    SetActive(objAnim, true);
    SetActive(objFoodAnim, false);
    SetText(texDownTip, LevelControl::I().langConfigHelper.illustrateUI_downTipCharacter());
}

// The tab pictures are switched once per change, then Content moves a part of the remaining
// distance on each call until it is close enough to its target. Only x changes.
void IllustrateUI::SlideContent() {
    if (tabChanged) {
        bool milk = state == IllustarteState::milkTea;
        SetActive(MilkChoose, milk);
        SetActive(BrandsNoChoose, milk);
        SetActive(MilkNoChoose, !milk);
        SetActive(BrandsChoose, !milk);
        tabChanged = false;
    }
    if (!isSliding || !Content) return;
    eng::RectTransform* target = state == IllustarteState::milkTea ? MilkTeaPos : BrandsPos;
    if (!target) return;
    float tx = target->object().transform().position().x;
    eng::Vec3 p = Content->transform().position();
    // Without a current player the step is 0, so Content stays put and isSliding remains set for a
    // later call.
    float dt =
        eng::Player::hasCurrent() ? float(eng::Player::current().time().unscaledDeltaTime) : 0.0f;
    // The share of the remaining distance covered in this call. With dt 0.01 it is 20 * 0.01 =
    // 0.2, so a gap of 10 shrinks to 8, then 6.4. From dt 0.05 on the clamp holds it at 1 and
    // Content lands on the target instead of overshooting.
    float t = std::clamp(slideSpeed * dt, 0.0f, 1.0f);
    p.x = p.x + (tx - p.x) * t;
    Content->transform().setPosition(p);
    // Each step covers only a share of the gap, so the slide ends at a tolerance rather than on
    // equality.
    if (std::fabs(p.x - tx) < 0.01f) isSliding = false;
}

void IllustrateUI::Place(eng::Object* cell, eng::ScrollView* scroll) {
    eng::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!cell || !content) return;
    cell->setParent(&content->object(), false);
    cell->setActive(true);
    // The layout is refreshed after the cell has joined the content, so that the new child is
    // counted. This happens for each cell, as they may arrive one at a time.
    if (auto* grid = content->object().get<gf::GridLayout_M>()) grid->RefreshChildsLayout();
}

// Replaces the whole milk-tea grid: gives back the old cells, then requests count new ones. star
// is only stored here; SetMilkTeaData reads it when the last cell is in.
void IllustrateUI::FillMilkTeaGrid(int count, int star) {
    auto pool = LevelControl::I().normalPool;
    // Items are disposed before their objects return to the pool, so that an object does not carry
    // an old tap handler into its next use.
    for (auto& item : cellItems)
        if (item) item->Dispose();
    for (auto& o : cellObjects)
        if (pool && o) pool->UnSpawn(o.get());
    // The counters and lists are reset before the first Spawn, so a callback that runs inside
    // Spawn already counts towards this fill.
    loadedCells = 0;
    expectedCells = count;
    gridStar = star;
    cellObjects.clear();
    cellItems.clear();
    // Each fill gets its own number, which the callbacks carry along. If fill 2 starts while cells
    // of fill 1 are still on their way, those arrive with 1, differ from fill_ and go back to the
    // pool.
    int fill = ++fill_;
    if (!pool) return;
    // A weak pointer keeps a pending spawn from holding the window alive. shared_from_this needs
    // the window to be owned by a shared_ptr already.
    std::weak_ptr<IllustrateUI> weak = std::static_pointer_cast<IllustrateUI>(shared_from_this());
    for (int i = 0; i < count; ++i)
        pool->Spawn(cellPath, [weak, fill](eng::Object* o) {
            auto w = weak.lock();
            if (w && !w->m_isDispose) {
                w->OnMilkTeaCellLoaded(o, fill);
            } else if (auto p = LevelControl::I().normalPool; p && o) {
                // The window is gone or disposed, so nobody would own this cell; it goes straight
                // back. The pool is fetched anew because it may be gone as well.
                p->UnSpawn(o);
            }
        });
}

void IllustrateUI::OnMilkTeaCellLoaded(eng::Object* object, int fill) {
    if (!object) return;
    // A cell of an earlier fill goes back: the grid holds only the current fill's cells.
    if (fill != fill_) {
        if (auto pool = LevelControl::I().normalPool) pool->UnSpawn(object);
        return;
    }
    auto item = std::make_unique<IllustrateTeaItem>();
    if (!item->InstantiateNoNewItem(object)) return;
    Place(object, milkScroll);
    // Cells start locked, and SetMilkTeaData later overwrites only those it has an entry for.
    item->InitLockState();
    cellObjects.emplace_back(object);
    cellItems.push_back(std::move(item));
    // Data waits for the last cell because entries are dealt out by position in cellItems. With 3
    // cells expected, the first two arrivals only count and the third fills all three.
    if (++loadedCells == expectedCells) SetMilkTeaData(gridStar);
}

// Deals collected entries to the cells from the front. With 12 cells and 5 entries, cells 0 to 4
// get data and 5 to 11 stay locked.
void IllustrateUI::SetMilkTeaData(int star) {
    IllustrateControl& collection = IllustrateControl::I();
    // Shared by all calls of fillFrom, so the next star group continues at the cell where the
    // previous one stopped.
    std::size_t n = 0;
    auto fillFrom = [&](const IllustrateControl::StarEntries& entries) {
        for (const auto& [id, config] : entries) {
            // Stops when the cells run out; the groups that follow then return here at once too.
            if (n >= cellItems.size()) return;
            cellItems[n++]->setData(config, collection.getName(id), id, false);
        }
    };
    if (star == 0) {
        for (const auto& [s, entries] : collection.starRankMillkTea) fillFrom(entries);
    } else if (const auto* entries = collection.getStarRankToDic(star)) {
        fillFrom(*entries);
    }
}

// Requests one cell for each configured brand. Unlike the milk-tea grid it carries no fill number,
// as Initialize fills it once and the star tabs do not filter it.
void IllustrateUI::FillBrandGrid() {
    loadedBrandCells = 0;
    auto pool = LevelControl::I().normalPool;
    if (!pool) return;
    std::weak_ptr<IllustrateUI> weak = std::static_pointer_cast<IllustrateUI>(shared_from_this());
    for (std::size_t i = 0; i < gf::ConfigMgr::Instance().dicBrands.Count(); ++i)
        pool->Spawn(cellPath, [weak](eng::Object* o) {
            auto w = weak.lock();
            if (w && !w->m_isDispose) {
                w->OnBrandCellLoaded(o);
            } else if (auto p = LevelControl::I().normalPool; p && o) {
                p->UnSpawn(o);
            }
        });
}

void IllustrateUI::OnBrandCellLoaded(eng::Object* object) {
    if (!object) return;
    auto item = std::make_unique<IllustrateTeaItem>();
    if (!item->InstantiateNoNewItem(object)) return;
    Place(object, brandsScroll);
    const auto& collected = IllustrateControl::I().getHasLockBrands();
    const gf::BrandsConfig* brand = nullptr;
    // The arrival count serves as the index into the collected brands. With 2 collected out of 5,
    // the first two cells to arrive show brands and the other three are locked.
    if (loadedBrandCells < int(collected.size())) {
        int id = collected[std::size_t(loadedBrandCells)];
        brand = gf::ConfigMgr::Instance().dicBrands.Find(id);
        // A collected id without a config is logged, and its cell falls through to the locked
        // face.
        if (!brand) gf::CLog::Warning(fmt::format("不存在品牌id为{0}的品牌", id));
    }
    if (brand)
        item->setBrandsData(brand->brandIndex, Text(brand->name));
    else
        item->InitLockState();
    brandItems.push_back(std::move(item));
    ++loadedBrandCells;
}

void IllustrateUI::openDetail(FoodShowType type, const std::string& name,
                              const std::string& description,
                              std::shared_ptr<eng::Sprite> picture) {
    SetText(detailName, name);
    SetText(detailDescriptText, description);
    if (detailSprite) {
        detailSprite->setSprite(std::move(picture));
        // Must follow setSprite, since the size is taken from the picture now set.
        detailSprite->setNativeSize();
    }
    // Both backgrounds are hidden first, because the page is reused and may still show the one
    // from the previous item. RectPizzle turns neither back on.
    gf::UIExtension::SetAlpha(imgPizzaBg, 0.0f);
    gf::UIExtension::SetAlpha(imgHanmBg, 0.0f);
    const gf::LangConfigHelper& texts = LevelControl::I().langConfigHelper;
    switch (type) {
        case FoodShowType::Hambage:
            SetText(texType, texts.finishOrderUI_burger());
            gf::UIExtension::SetAlpha(imgHanmBg, 1.0f);
            break;
        case FoodShowType::CirclePizzle:
            gf::UIExtension::SetAlpha(imgPizzaBg, 1.0f);
            SetText(texType, texts.finishOrderUI_pizza());
            break;
        case FoodShowType::RectPizzle:
            SetText(texType, texts.finishOrderUI_pizza());
            break;
    }
    SetActive(DetailPage, true);
}

// Compares a, the last title claimed, with b, the last one that can be claimed. With 5 titles, a =
// 2 and b = 3 offers title 3; a = b = 2 shows title 3 with the progress towards it; a = b = 5
// shows title 5 as already received. If b is below a, the block is left as it was.
void IllustrateUI::FreshTitleUI() {
    IllustrateControl& c = IllustrateControl::I();
    int a = c.curGetTitleSequence(), b = c.curCanGetTitleSequence();
    int titles = int(gf::ConfigMgr::Instance().titleDic.size());
    auto nameOf = [&](int sequence) {
        // A sequence without a config gives an empty name instead of a null access.
        auto t = c.GetTitleConfig(sequence);
        return t ? Text(t->name) : std::string();
    };
    auto show = [](auto* element, bool on) {
        if (element) element->object().setActive(on);
    };
    if (b > a) {
        SetText(deTitleText, nameOf(a + 1));
        SetActive(dontGet, false);
        show(canGet, true);
        show(alreadyGet, false);
    } else if (b == a && a < titles) {
        auto next = c.GetTitleConfig(a + 1);
        SetActive(dontGet, true);
        SetText(dontGet, Format(WindowTextKeys::illustrateUI_donGet, c.curGetMilkNum(),
                                next ? next->needNum : 0));
        SetText(deTitleText, nameOf(a + 1));
        show(canGet, false);
        show(alreadyGet, false);
    } else if (b == a) {
        SetText(deTitleText, nameOf(a));
        show(alreadyGet, true);
        show(canGet, false);
        SetActive(dontGet, false);
    }
}

void IllustrateUI::Refresh() {
    // Pairs with the BeforeCloseNoMainFunUI message sent in Dispose.
    gf::MsgDispatcher::SendMessage("BeforeOpenNoMainFunUI");
    PlaceTopForNotch(imgTop ? imgTop->object().get<eng::RectTransform>() : nullptr);
}

// Queues the window's type, which CloseBefore hands to CheckHasClearUI. The pause is reported only
// while the main play UI exists, and CloseBefore makes the same test before reporting the
// continue.
void IllustrateUI::OpenLater() {
    DeleteCarControl::I().uiQuen.push_back(POPUIType::IllustrateUI);
    if (MainLevelPlayUICtrl::I().mainPlayUI())
        AdControl::I().ReportLevelPause(LevelControl::I().CurOrderIndex());
}

void IllustrateUI::CloseBefore() {
    DeleteCarControl::I().CheckHasClearUI(POPUIType::IllustrateUI);
    if (MainLevelPlayUICtrl::I().mainPlayUI())
        AdControl::I().ReportLevelContinue(LevelControl::I().CurOrderIndex());
}

void IllustrateUI::Dispose() {
    for (auto& tab : tabs)
        if (tab) tab->Dispose();
    tabs.clear();
    for (auto& item : cellItems)
        if (item) item->Dispose();
    for (auto& item : brandItems)
        if (item) item->Dispose();
    cellItems.clear();
    brandItems.clear();
    cellObjects.clear();
    gf::BaseUI::Dispose();
    gf::MsgDispatcher::SendMessage("BeforeCloseNoMainFunUI");
    // SlideContent must not stay registered past the window; clearing the id keeps a second
    // Dispose from removing it twice.
    if (updateId_) gf::UpdateManager::RemoveHandleById(updateId_);
    updateId_ = 0;
    // Initialize switched the animation canvas on. It stays on if the start window is open.
    if (!IsWindowOpen("orignalStartUI")) LevelControl::I().SetAnimCanvasShow(false);
}

}  // namespace game::MainMenu
