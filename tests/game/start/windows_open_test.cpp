// Every window class the game registers opens headless over a level in play with the game's
// own content, binds every outlet it asks for without a binding error or outlet warning, and
// closes again (the level window, open already, is closed last).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace game::test
