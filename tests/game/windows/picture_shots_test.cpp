// The drinks and brands where a player meets them, on a phone (720x1280) and a tablet (900x1200):
// the start menu's ranking logos, a board holding every ingredient kind, the order popup and the
// last order's popup of a plain, a star and a special drink, the day summary, each level's brand
// popup, and the collection with every tab, a special drink's detail and the brand page. Three
// levels are served by the GM window's order button; the pictures are left under the build
// folder's screenshots/pictures/<shape>/ for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "framework/kernel/config/config_mgr.h"
#include "framework/ui/list/dynamic_list.h"
#include "game/play/collection/illustrate_control.h"
#include "game/play/shared/window_opener.h"
#include "game/windows/collection_ui.h"
#include "game/windows/finish_order_ui.h"
#include "game/windows/illustrate_ui.h"
#include "game/windows/level_pass_box_ui.h"
#include "game/windows/piza_finish_today_order_ui.h"
#include "game/windows/pizza_com_item.h"
#include "platform/device/ad_screen.h"
#include "tests/game/windows/round_fixture.h"
#include "tests/game/windows/window_fit.h"

namespace game::test {
namespace {

using namespace MainMenu;

struct Shape {
    const char* name;
    int width, height;
};

const Shape kShapes[] = {{"720x1280", 720, 1280}, {"900x1200", 900, 1200}};

// A drink of each kind from the tables: a star-1 cup, a star-2 drink and a special of the top
// star in its tall glass.
struct Drink {
    const char* kind;
    int id = 0;
};

std::vector<Drink> Drinks() {
    std::vector<Drink> drinks = {{"plain"}, {"star"}, {"special"}};
    for (const auto& [id, tea] : gf::ConfigMgr::Instance().dicMilkTea) {
        if (!drinks[0].id && tea.startRank == 1 && tea.showType == 0) drinks[0].id = id;
        if (!drinks[1].id && tea.startRank == 2) drinks[1].id = id;
        if (!drinks[2].id && tea.startRank == 3 && tea.showType == 2) drinks[2].id = id;
    }
    return drinks;
}

// Colours (3 bits a channel) that each cover at least 1/100 of what the frame shows inside the
// object's rectangle: a picture shows several, an empty tile or one drawn over shows one or two.
int ColoursShown(eng::Renderer& renderer, eng::Object& o, int screenHeight) {
    const std::vector<std::uint8_t> frame = renderer.readPixels();
    const int width = int(frame.size() / 4 / std::size_t(screenHeight));
    FitBox box = BoxOf("", o.getOrAdd<eng::RectTransform>());
    std::map<int, int> count;
    int all = 0;
    for (int y = std::max(0, screenHeight - int(box.top));
         y < screenHeight - int(box.bottom) && y < screenHeight; ++y)
        for (int x = std::max(0, int(box.left)); x < int(box.right) && x < width; ++x) {
            const std::uint8_t* p =
                &frame[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            ++count[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | p[2] >> 5];
            ++all;
        }
    int shown = 0;
    for (const auto& [colour, n] : count) shown += n * 100 >= all;
    return shown;
}

class PictureRun {
public:
    explicit PictureRun(const Shape& shape)
        : shape_(shape),
          dir_(std::string("pictures-") + shape.name),
          run(dir_.path, true, 11, shape.width, shape.height),
          player(run) {}

    void Shot(const std::string& name) {
        auto dir = std::filesystem::path(GF_BUILD_DIR) / "screenshots" / "pictures" / shape_.name;
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(run.renderer->saveScreenshot((dir / (name + ".png")).string(), &error))
            << error;
        run.ShotEachWay(std::filesystem::path("pictures") / shape_.name / (name + ".png"));
    }
    // The picture of the object shows on screen: nothing lies over it, it is no empty tile.
    void ExpectPictureShows(eng::Object* o, const std::string& what) {
        ASSERT_NE(o, nullptr) << what;
        EXPECT_GE(ColoursShown(*run.renderer, *o, shape_.height), 4)
            << what << " shows no picture on screen";
    }
    bool WaitFor(const std::function<bool()>& probe, int limit = 600) {
        return run.RunUntil(probe, limit) > 0;
    }
    // Frames until the phone's own screen (an interstitial) has gone by itself.
    void WaitDeviceScreen() {
        auto& screen = plat::AdScreen::of(*run.player);
        WaitFor([&] { return screen.current() == nullptr; }, 2000);
    }

    // One level from the start menu back to it, its second and last orders being the drink;
    // the order popups, the day summary (when asked) and the brand popup are shot on the way.
    void PlayLevel(const Drink& drink, bool everyKindBoard, bool summary) {
        SCOPED_TRACE(drink.kind);
        run.StartMenu()->OnStartClick();
        ASSERT_TRUE(player.Settle()) << player.Why();
        LevelControl& level = LevelControl::I();
        auto& orders = level.milkTeaProParser->dataList;
        ASSERT_EQ(int(orders.size()), level.TotalOrderNum());
        orders[1].id = drink.id;
        orders.back().id = drink.id;
        if (everyKindBoard) ShotEveryKindBoard();
        for (int order = 1; order <= level.TotalOrderNum(); ++order) {
            level.ComOneOrder_GM();
            ASSERT_TRUE(WaitFor([] { return bool(OpenBound<finishOrderUI>()); })) << order;
            WaitDeviceScreen();
            run.Frames(40);  // the opening scale
            auto popup = OpenBound<finishOrderUI>();
            ASSERT_NE(popup, nullptr);
            if (order == 2) {
                EXPECT_EQ(IllustrateControl::I().curConfig()->id, drink.id);
                ExpectPictureShows(&popup->showFood->object(), "the order popup's drink");
                Shot(std::string("order_") + drink.kind);
            }
            if (popup->isLatest) {
                EXPECT_EQ(IllustrateControl::I().curConfig()->id, drink.id);
                ExpectPictureShows(&popup->showFood->object(), "the last order's drink");
                Shot(std::string("order_last_") + drink.kind);
                ASSERT_TRUE(Tap(popup->btnContinue));
                break;
            }
            ASSERT_TRUE(Tap(popup->GetOneFoodBtn));
            run.Frames(5);
        }
        ASSERT_TRUE(WaitFor([] { return bool(OpenBound<PizaFinishTodayOrderUI>()); }));
        WaitDeviceScreen();
        // The rows scroll by, then the last one stays: every photo that shows on the way
        // holds its drink.
        std::set<std::string> seen;
        for (int frame = 0; frame < (summary ? 400 : 10); frame += 10) {
            run.Frames(10);
            if (!summary) continue;
            std::vector<gf::DynamicBaseItem*> rows;
            OpenBound<PizaFinishTodayOrderUI>()->dynamicList->GetVisibleItems(rows);
            for (gf::DynamicBaseItem* row : rows) {
                auto* item = dynamic_cast<PizzaComItem*>(row);
                ASSERT_NE(item, nullptr);
                FitBox photo = BoxOf("photo", *item->imgBg);
                FitBox drink = BoxOf("drink", item->imgIcon->rectTransform());
                if (!Overlap(photo, {"screen", 0, 0, float(shape_.width), float(shape_.height)}))
                    continue;
                seen.insert(item->texName->get<eng::Text>()->text());
                EXPECT_TRUE(Inside(drink, photo))
                    << Describe(drink) << " outside " << Describe(photo);
            }
        }
        if (summary) {
            std::set<std::string> served;
            for (int id : IllustrateControl::I().curOrderId())
                served.insert(LangText(gf::ConfigMgr::Instance().dicMilkTea.Find(id)->name));
            EXPECT_EQ(seen, served) << "a served drink's photo never showed";
            Shot("day_summary");
        }
        ASSERT_TRUE(Tap(OpenBound<PizaFinishTodayOrderUI>()->btnClose));
        ASSERT_TRUE(WaitFor([] { return bool(OpenBound<collectionUI>()); }));
        WaitDeviceScreen();
        run.Frames(20);
        const auto& brand = IllustrateControl::I().curBrandsConfig();
        ASSERT_TRUE(brand.has_value());
        ExpectPictureShows(&OpenBound<collectionUI>()->collectingImage->object(), "the brand");
        Shot("brand_popup_" + std::to_string(brand->id));
        ASSERT_TRUE(Tap(OpenBound<collectionUI>()->reveiveBtn));
        // The level-pass box offer: declined once its button has faded in, twice.
        ASSERT_TRUE(WaitFor(
            [&] {
                if (auto offer = OpenBound<RewardRjectCertainUI>();
                    offer && offer->rejectGroup && offer->rejectGroup->alpha >= 0.9f)
                    Tap(offer->reject);
                auto menu = run.StartMenu();
                return menu && menu->isInstance && !AnyWindowOpen("RewardRjectCertainUI") &&
                       !AnyWindowOpen("collectionUI");
            },
            3000));
        run.Frames(10);
    }

    // Every ingredient kind of the tables on top of an open box, as many boards as it takes:
    // each open box shows one kind's run over a pair of another's.
    void ShotEveryKindBoard() {
        std::vector<int> open;
        for (const auto& ref : GameControl::I()->boxes)
            if (ref && ref->boxInfo().IsUnlock()) open.push_back(ref->index);
        ASSERT_FALSE(open.empty());
        std::vector<int> kinds;
        for (const auto& [id, f] : gf::ConfigMgr::Instance().dicFormulation) kinds.push_back(id);
        const std::size_t n = open.size();
        for (std::size_t board = 0; board * n < kinds.size(); ++board) {
            std::vector<std::vector<int>> lists(n);
            for (std::size_t b = 0; b < n; ++b) {
                const int top = kinds[(board * n + b) % kinds.size()];
                const int under = kinds[(board * n + b + n) % kinds.size()];
                lists[b] = {under, under, top, top, top};
            }
            ASSERT_TRUE(FillOpenBoxes(run, open, lists));
            ASSERT_TRUE(player.SettleBoard()) << player.Why();
            run.Frames(20);
            Shot("board_kinds_" + std::to_string(board + 1));
        }
    }

    void ShotCollection() {
        IllustrateControl::I().GM_UnlockAll();
        run.Frames(5);
        CloseWindow("IllustrateUI");
        run.Frames(5);
        ASSERT_TRUE(Tap(run.StartMenu()->IllustratedBtn));
        const auto& tables = gf::ConfigMgr::Instance();
        std::shared_ptr<IllustrateUI> w;
        auto ready = [&](int cells) {
            return WaitFor([&] {
                w = OpenBound<IllustrateUI>();
                return w && w->loadedCells == cells && int(w->cellItems.size()) == cells &&
                       w->loadedBrandCells == int(tables.dicBrands.Count());
            });
        };
        ASSERT_TRUE(ready(int(tables.dicMilkTea.Count())));
        run.Frames(20);
        Shot("collection_all");
        // The rest of the page, scrolled to its end as a swipe would.
        w->milkScroll->setVerticalNormalizedPosition(0);
        run.Frames(10);
        Shot("collection_all_end");
        for (std::size_t star = 1; star < w->tabs.size(); ++star) {
            w->tabs[star]->OnItemClick();
            ASSERT_TRUE(ready(int(tables.milkTeaStarValue.at(int(star)).size())));
            run.Frames(10);
            Shot("collection_star" + std::to_string(star));
        }
        // The top star's first cell, a special drink, opens its detail.
        w->cellItems.front()->OnItemClick();
        ASSERT_TRUE(w->DetailPage->activeSelf());
        run.Frames(10);
        Shot("collection_detail");
        ASSERT_TRUE(Tap(w->closeDetailPage));
        ASSERT_TRUE(Tap(w->Brands));
        ASSERT_TRUE(WaitFor([&] { return !w->isSliding; }));
        run.Frames(10);
        Shot("collection_brands");
        w->brandsScroll->setVerticalNormalizedPosition(0);
        run.Frames(10);
        Shot("collection_brands_end");
        ASSERT_TRUE(Tap(w->close));
        run.Frames(5);
    }

    const Shape& shape_;
    TempDir dir_;
    GameRun run;
    ScriptedPlayer player;
};

TEST(PictureShots, DrinksBrandsAndTheCollectionOnPhoneAndTablet) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        PictureRun pictures(shape);
        ASSERT_GT(pictures.run.RunToStartMenu(), 0);
        pictures.run.Frames(30);
        pictures.Shot("start_menu");
        const auto drinks = Drinks();
        for (std::size_t i = 0; i < drinks.size(); ++i) {
            ASSERT_NE(drinks[i].id, 0) << drinks[i].kind;
            pictures.PlayLevel(drinks[i], i == 0, i + 1 == drinks.size());
            if (HasFatalFailure()) return;
        }
        pictures.ShotCollection();
        EXPECT_TRUE(pictures.run.ProblemsBesideShortPauses().empty())
            << pictures.run.ProblemsBesideShortPauses().front();
    }
}

}  // namespace
}  // namespace game::test
