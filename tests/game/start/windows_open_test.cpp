// Every window class the game registers opens headless over a level in play with the game's
// own content, binds every outlet it asks for without a binding error or outlet warning, and
// closes again (the level window, open already, is closed last).
#include <gtest/gtest.h>

#include "framework/resources/resources_module.h"
#include "framework/ui/window/resources_ui_loader.h"
#include "framework/ui/window/ui_module.h"
#include "game/windows/main_level_play_ui.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

TEST(Windows, EveryRegisteredWindowOpensWithItsOutletsAndCloses) {
    TempDir dir("windows");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    // A level in play, as most windows open over it.
    run.StartMenu()->OnStartClick();
    ASSERT_GT(run.RunUntil([] {
        auto w = MainLevelPlayUICtrl::I().mainPlayUI();
        return w && w->isInstance && !LevelControl::I().needAutoPutCards;
    }),
              0);
    run.Frames(60);
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    const auto names = gf::UIModule::RegisteredWindows();
    int opened = 0;
    const std::string level = "game::MainMenu::mainLevelPlayUI";
    std::vector<std::string> order;
    for (const std::string& full : names)
        if (full.rfind("game::", 0) == 0 && full != level) order.push_back(full);
    order.push_back(level);
    for (const std::string& full : order) {
        SCOPED_TRACE(full);
        auto cut = full.rfind("::");
        const std::string ns = full.substr(0, cut), cls = full.substr(cut + 2);
        const std::size_t before = run.entries.size();
        std::shared_ptr<gf::BaseUI> window = ui.GetUI(cls);
        if (!window) window = ui.Open(ns, cls, {});
        ASSERT_NE(window, nullptr);
        ASSERT_GT(run.RunUntil([&] { return window->isInstance; }, 300), 0) << "never bound";
        // Over a second: the level's play timer reports whole seconds between pauses.
        run.Frames(70);
        // Binding errors, and outlet warnings; a warning about game data the window was opened
        // without (no order served yet, say) is the window's own handling of it.
        for (std::size_t i = before; i < run.entries.size(); ++i) {
            const auto& e = run.entries[i];
            if (e.level == eng::LogLevel::Error || e.message.find("Outlet") != std::string::npos)
                ADD_FAILURE() << e.message;
        }
        ui.CloseForName(cls);
        run.Frames(70);
        EXPECT_EQ(ui.GetUI(cls), nullptr) << "still open";
        ++opened;
    }
    EXPECT_GE(opened, 2);
}

// A window opened again while its last copy still closes (the template goes back two frame
// ends after the close) shares the template: no failed release, a bound window, and the
// bundle released once the last copy has closed.
TEST(Windows, ReopeningWhileTheLastCopyClosesKeepsTheTemplate) {
    TempDir dir("windows-reopen");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    auto& res = gf::GameFrameEntry::GetModule<gf::ResourcesModule>();
    auto* loader = dynamic_cast<gf::ResourcesUILoader*>(&gf::UIModule::Loader());
    ASSERT_NE(loader, nullptr);
    const std::string ns = "game::MainMenu", cls = "settingUI";
    const std::string path = "UI/MainMenu/settingUI",
                      bundle = "ui/mainmenu/settingui.prefab.bundle";
    auto open = [&] {
        auto w = ui.Open(ns, cls, {});
        EXPECT_NE(w, nullptr);
        EXPECT_GT(run.RunUntil([&] { return w && w->isInstance; }, 300), 0) << "never bound";
        return w;
    };
    for (int gap : {0, 1, 2, 3, 6}) {
        SCOPED_TRACE(gap);
        const std::size_t before = run.entries.size();
        open();
        ui.CloseForName(cls);
        run.Frames(gap);
        auto again = open();
        ASSERT_TRUE(again && again->gameObject);
        run.Frames(4);
        EXPECT_NE(res.GetBundleInfo(bundle), nullptr) << "released under the open copy";
        EXPECT_EQ(loader->Held(path), 1);
        ui.CloseForName(cls);
        run.Frames(4);
        EXPECT_EQ(res.GetBundleInfo(bundle), nullptr) << "kept after the last close";
        EXPECT_EQ(loader->Held(path), 0);
        for (std::size_t i = before; i < run.entries.size(); ++i)
            if (run.entries[i].level != eng::LogLevel::Info)
                ADD_FAILURE() << run.entries[i].message;
    }
}

}  // namespace
}  // namespace game::test
