// The window layers of the shipped UI root stack in their list order over an open window of the
// window layer (the start menu sorts on a canvas of its own): what a later layer shows draws on
// top and takes the taps.
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

eng::Vec2 CentreOf(eng::Object& o) {
    eng::Vec2 c[4];
    o.getOrAdd<eng::RectTransform>().screenCorners(c);
    return (c[0] + c[2]) * 0.5f;
}

bool Under(const eng::GraphicHit& hit, const eng::Object* root) {
    eng::Object* o = &hit.graphic->object();
    return o == root || o->isChildOf(root);
}

TEST(LayerOrder, EveryLayerAboveTheWindowLayerCoversTheStartMenuInListOrder) {
    TempDir dir("layer-order");
    GameRun run(dir.path, true);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto menu = run.StartMenu();
    ASSERT_TRUE(menu && menu->gameObject);
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    ASSERT_NE(ui, nullptr);

    // A full-screen tap target on each layer, back to front; the main layer stays under windows.
    const char* layers[] = {"UIMain", "UIPopup", "UITip", "UIAlert", "UIStory", "UIMessage"};
    std::vector<eng::Ref<eng::Object>> probes;
    for (const char* name : layers) {
        eng::Object* node = ui->_GetUINode(name);
        ASSERT_NE(node, nullptr) << name;
        auto probe = eng::Object::create(std::string("probe-") + name, node);
        auto& rt = probe->getOrAdd<eng::RectTransform>();
        rt.setAnchors({0, 0}, {1, 1});
        rt.setSizeDelta({0, 0});
        probe->getOrAdd<eng::Image>().raycastTarget = true;
        probe->setActive(false);
        probes.push_back(probe);
    }
    run.Frames(1);
    const eng::Vec2 centre = CentreOf(*menu->gameObject);
    auto& system = eng::UiSystem::of(*run.player);
    auto menuHits = system.raycast(centre);
    ASSERT_FALSE(menuHits.empty());
    ASSERT_TRUE(Under(menuHits.front(), menu->gameObject.get())) << "the menu takes the tap";

    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(layers[i]);
        probes[i]->setActive(true);
        run.Frames(1);
        auto hits = system.raycast(centre);
        ASSERT_FALSE(hits.empty());
        if (i == 0)
            EXPECT_TRUE(Under(hits.front(), menu->gameObject.get())) << "windows cover the main";
        else
            EXPECT_EQ(&hits.front().graphic->object(), probes[i].get()) << "over every earlier";
        // Drawn after every menu graphic and every earlier layer's probe.
        auto order = system.drawOrder();
        auto at = [&](const eng::Object* o) {
            for (std::size_t k = order.size(); k-- > 0;)
                if (Under(order[k], o)) return static_cast<long>(k);
            return -1L;
        };
        const long mine = at(probes[i].get());
        ASSERT_GE(mine, 0);
        if (i > 0) {
            EXPECT_GT(mine, at(menu->gameObject.get()));
            EXPECT_GT(mine, at(probes[i - 1].get()));
        }
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(LayerOrder, TheConfirmDialogOverTheStartMenuDrawsOnTopAndItsButtonTakesTheTap) {
    TempDir dir("confirm-over-menu");
    GameRun run(dir.path, true);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto menu = run.StartMenu();
    ASSERT_TRUE(menu && menu->gameObject);
    int yes = 0, no = 0;
    gf::ConfirmTips::ShowConfirm(
        "继续?", [&] { ++yes; }, [&] { ++no; });
    run.Frames(40);  // the open animation
    eng::Object* dialog = gf::ConfirmTips::ConfirmObject();
    auto buttons = gf::ConfirmTips::Buttons();
    ASSERT_TRUE(dialog && !buttons.empty() && buttons[0]);
    eng::Object& btnTrue = buttons[0]->object();

    // The button lies over the menu's own graphics; the dialog is drawn after all of them.
    const eng::Vec2 at = CentreOf(btnTrue);
    auto hits = eng::UiSystem::of(*run.player).raycast(at);
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(Under(hits.front(), &btnTrue));
    auto order = eng::UiSystem::of(*run.player).drawOrder();
    long lastMenu = -1, firstDialog = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (Under(order[k], menu->gameObject.get())) lastMenu = static_cast<long>(k);
        if (firstDialog < 0 && Under(order[k], dialog)) firstDialog = static_cast<long>(k);
    }
    ASSERT_GE(lastMenu, 0);
    EXPECT_GT(firstDialog, lastMenu);
    run.Shot("confirm_over_start_menu.png");

    // A real tap through the input and event systems reaches the button, not the menu.
    auto* in = eng::input();
    ASSERT_NE(in, nullptr);
    in->script().tap(at).wait(2);
    ASSERT_GT(run.RunUntil([&] { return yes + no > 0; }, 60), 0);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

}  // namespace
}  // namespace game::test
