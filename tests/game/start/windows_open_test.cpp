// Every window class the game registers opens headless over the level with the game's own
// content, binds every outlet it asks for without an error or warning line, and closes again.
#include <gtest/gtest.h>

#include "framework/ui/window/ui_module.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

TEST(Windows, EveryRegisteredWindowOpensWithItsOutletsAndCloses) {
    TempDir dir("windows");
    GameRun run(dir.path);
    ASSERT_GT(run.RunToStartMenu(), 0);
    auto& ui = gf::GameFrameEntry::GetModule<gf::UIModule>();
    const auto names = gf::UIModule::RegisteredWindows();
    int opened = 0;
    for (const std::string& full : names) {
        if (full.rfind("game::", 0) != 0) continue;  // the framework's own are tested there
        SCOPED_TRACE(full);
        auto cut = full.rfind("::");
        const std::string ns = full.substr(0, cut), cls = full.substr(cut + 2);
        const std::size_t before = run.Problems().size();
        std::shared_ptr<gf::BaseUI> window = ui.GetUI(cls);
        if (!window) window = ui.Open(ns, cls, {});
        ASSERT_NE(window, nullptr);
        ASSERT_GT(run.RunUntil([&] { return window->isInstance; }, 300), 0) << "never bound";
        run.Frames(5);
        auto problems = run.Problems();
        for (std::size_t i = before; i < problems.size(); ++i) ADD_FAILURE() << problems[i];
        ui.CloseForName(cls);
        run.Frames(40);
        EXPECT_EQ(ui.GetUI(cls), nullptr) << "still open";
        ++opened;
    }
    EXPECT_GE(opened, 2);
}

}  // namespace
}  // namespace game::test
