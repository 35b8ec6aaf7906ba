// The collection window in the shipped game: cells from the pool, locked and collected faces,
// star tabs and fast tab taps, the detail page, the brand page's slide (the star tabs go with
// the milk-tea page), and its pictures.
#include <gtest/gtest.h>

#include "engine/ui/ui_system.h"
#include "framework/kernel/config/config_mgr.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/illustrate_ui.h"
#include "tests/game/windows/round_fixture.h"
#include "tests/game/windows/window_fit.h"

namespace game::test {
namespace {

using MainMenu::IllustrateUI;

int ActiveChildren(eng::ScrollView* scroll) {
    int n = 0;
    if (scroll && scroll->content)
        for (const auto& c : scroll->content->object().children()) n += c->activeSelf() ? 1 : 0;
    return n;
}

eng::Vec2 CentreOf(eng::Object& o) {
    eng::Vec2 c[4];
    o.getOrAdd<eng::RectTransform>().screenCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

// The star tabs that a tap at their own centre reaches.
int TabsHit(GameRun& run, const IllustrateUI& w) {
    int n = 0;
    for (const auto& tab : w.tabs) {
        eng::Object& o = *tab->gameObject;
        for (const auto& hit : eng::UiSystem::of(*run.player).raycast(CentreOf(o))) {
            eng::Object* g = &hit.graphic->object();
            if (g == &o || g->isChildOf(&o)) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// Each star tab draws its face inside its own place, apart from the others; each collected
// cell's picture stays inside the cell's frame behind it.
void ExpectTabsApartAndPicturesInTheirTiles(const IllustrateUI& w) {
    std::vector<FitBox> faces;
    for (const auto& tab : w.tabs)
        for (eng::Image* face : {tab->objNoChoosed, tab->Choosed})
            if (face && face->object().activeInHierarchy()) {
                FitBox b = BoxOf(tab->gameObject->name(), face->rectTransform());
                FitBox place = BoxOf("place", *tab->gameObject->get<eng::RectTransform>());
                EXPECT_TRUE(Inside(b, place)) << Describe(b) << " outside " << Describe(place);
                for (const FitBox& other : faces)
                    EXPECT_FALSE(Overlap(b, other)) << Describe(b) << " over " << Describe(other);
                faces.push_back(b);
            }
    for (const auto& item : w.cellItems) {
        if (!item->ActiveImage->activeSelf()) continue;
        eng::Object* frame = item->objFoodBg->find("Bg");
        ASSERT_NE(frame, nullptr);
        FitBox picture =
            BoxOf("picture " + std::to_string(item->itemId), item->activeSprite->rectTransform());
        FitBox tile = BoxOf("tile", *frame->get<eng::RectTransform>());
        EXPECT_TRUE(Inside(picture, tile)) << Describe(picture) << " outside " << Describe(tile);
    }
}

int Collected(const IllustrateUI& w) {
    int n = 0;
    for (const auto& item : w.cellItems) n += item->ActiveImage->activeSelf() ? 1 : 0;
    return n;
}

TEST(CollectionWindow, CellsTabsDetailAndBrandPage) {
    TempDir dir("collection");
    GameRun run(dir.path, true);
    ASSERT_GT(run.RunToStartMenu(), 0);
    const auto& tables = gf::ConfigMgr::Instance();
    // Two milk teas of star 2 and one of star 1 collected, one brand.
    IllustrateControl& collection = IllustrateControl::I();
    const auto& star2 = tables.milkTeaStarValue.at(2);
    for (int id : {star2[0], star2[1], tables.milkTeaStarValue.at(1)[0]})
        collection.OnComOneOrder(id, false);
    collection.OnComOneOrder(star2[0], true);
    run.Frames(3);
    CloseWindow("finishOrderUI");
    run.Frames(3);
    ASSERT_TRUE(Tap(run.StartMenu()->IllustratedBtn));
    std::shared_ptr<IllustrateUI> w;
    auto ready = [&](int cells) {
        return run.RunUntil([&] {
            w = OpenBound<IllustrateUI>();
            return w && w->loadedCells == cells && int(w->cellItems.size()) == cells &&
                   w->loadedBrandCells == int(tables.dicBrands.Count());
        }) > 0;
    };
    ASSERT_TRUE(ready(int(tables.dicMilkTea.Count())));
    EXPECT_EQ(Collected(*w), 3);
    int brandsShown = 0;
    for (const auto& item : w->brandItems) brandsShown += item->ActiveImage->activeSelf() ? 1 : 0;
    EXPECT_EQ(brandsShown, 1);
    run.Frames(20);
    EXPECT_EQ(TabsHit(run, *w), int(w->tabs.size()));
    ExpectTabsApartAndPicturesInTheirTiles(*w);
    run.Shot("collection_milk_tea.png");

    // Fast taps over three tabs: only the last fill's cells stay in the grid.
    for (int k : {1, 3, 2}) w->tabs[std::size_t(k)]->OnItemClick();
    ASSERT_TRUE(ready(int(star2.size())));
    run.Frames(5);
    EXPECT_EQ(w->gridStar, 2);
    EXPECT_EQ(ActiveChildren(w->milkScroll), int(star2.size()));
    EXPECT_EQ(Collected(*w), 2);
    EXPECT_EQ(MainMenu::gradeItem::curItem, w->tabs[2].get());

    // A collected cell opens its detail; a locked one does nothing.
    w->cellItems.back()->OnItemClick();
    EXPECT_FALSE(w->DetailPage->activeSelf());
    w->cellItems.front()->OnItemClick();
    ASSERT_TRUE(w->DetailPage->activeSelf());
    EXPECT_FALSE(w->detailName->get<eng::Text>()->text().empty());
    run.Frames(5);
    run.Shot("collection_detail.png");
    ASSERT_TRUE(Tap(w->closeDetailPage));
    EXPECT_FALSE(w->DetailPage->activeSelf());

    // The brand page: the content slides over; milk-tea cells open nothing meanwhile.
    ASSERT_TRUE(Tap(w->Brands));
    EXPECT_EQ(w->State(), IllustrateUI::IllustarteState::brands);
    w->cellItems.front()->OnItemClick();
    EXPECT_FALSE(w->DetailPage->activeSelf());
    ASSERT_GT(run.RunUntil([&] { return !w->isSliding; }, 600), 0);
    EXPECT_TRUE(w->BrandsChoose->activeSelf());
    EXPECT_FALSE(w->MilkChoose->activeSelf());
    run.Frames(2);
    // The star tabs belong to the milk-tea page: they go with it.
    EXPECT_EQ(TabsHit(run, *w), 0);
    run.Shot("collection_brands.png");

    ASSERT_TRUE(Tap(w->close));
    run.Frames(5);
    EXPECT_FALSE(AnyWindowOpen("IllustrateUI"));
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

// Everything collected, on a phone and a tablet: the picture of every drink, of each vessel,
// inside its tile, the tabs apart, the names whole.
TEST(CollectionWindow, EveryDrinkInItsTileOnPhoneAndTablet) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape& shape : {Shape{"720x1280", 720, 1280}, Shape{"900x1200", 900, 1200}}) {
        SCOPED_TRACE(shape.name);
        TempDir dir(std::string("collection-") + shape.name);
        GameRun run(dir.path, true, 7, shape.width, shape.height);
        ASSERT_GT(run.RunToStartMenu(), 0);
        IllustrateControl::I().GM_UnlockAll();
        ASSERT_TRUE(Tap(run.StartMenu()->IllustratedBtn));
        const auto& tables = gf::ConfigMgr::Instance();
        std::shared_ptr<IllustrateUI> w;
        ASSERT_GT(run.RunUntil([&] {
            w = OpenBound<IllustrateUI>();
            return w && w->loadedCells == int(tables.dicMilkTea.Count()) &&
                   int(w->cellItems.size()) == w->loadedCells &&
                   w->loadedBrandCells == int(tables.dicBrands.Count());
        }),
                  0);
        run.Frames(20);
        EXPECT_EQ(Collected(*w), int(tables.dicMilkTea.Count()));
        ExpectTabsApartAndPicturesInTheirTiles(*w);
        run.Shot(std::string("collection_all_") + shape.name + ".png");
        // The last row, scrolled into view.
        w->milkScroll->setNormalizedPosition({0, 0});
        run.Frames(5);
        run.Shot(std::string("collection_all_end_") + shape.name + ".png");
        ASSERT_TRUE(Tap(w->Brands));
        ASSERT_GT(run.RunUntil([&] { return !w->isSliding; }, 600), 0);
        run.Frames(2);
        run.Shot(std::string("collection_brands_") + shape.name + ".png");
        EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
    }
}

}  // namespace
}  // namespace game::test
