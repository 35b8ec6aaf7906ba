// The host in the shipped game: what each build shows, the test-mode gesture and the GM gate,
// the toolbar, the memory line, the full-screen GM function.
#include <gtest/gtest.h>

#include "game/common/debug_costom_control.h"
#include "game/common/debugger/debugger_system.h"
#include "game/common/debugger/runtime_memory_windows.h"
#include "game/play/gm/gm_window.h"
#include "game/play/sound/audio_control.h"
#include "sdk/core/sdk_tool_manager.h"
#include "tests/game/common/debugger/debugger_fixture.h"
#include "tests/game/common/debugger/debugger_run.h"
#include "tests/game/start/game_fixture.h"

namespace game::test {
namespace {

bool DrewWindow(const std::string& title) {
    for (auto& r : eng::gui::current()->records())
        if (r.kind == "window" && r.text == title) return true;
    return false;
}

void Shot(GameRun& run, const std::string& name) {
    std::string error;
    ASSERT_NE(run.renderer, nullptr);
    EXPECT_TRUE(run.renderer->saveScreenshot(DebuggerShotPath(name), &error)) << error;
}

TEST(DebuggerHostRun, ADebugBuildShowsTheIconAndOpensTheFullWindow) {
    TempDir dir("debugger_debug");
    GameRun run(dir.path, true, 7, 540, 960, false, DebugProfile());  // the test package
    ASSERT_GT(run.RunToStartMenu(), 0);
    DebuggerSystem* host = DebuggerSystem::I();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->ActiveWindow());
    EXPECT_EQ(host->object().name(), "Debugger");
    EXPECT_TRUE(DrewWindow("<b>帧率</b>"));
    EXPECT_EQ(host->IconRect(), DebuggerSystem::DefaultIconRect());
    EXPECT_EQ(host->ConsoleWindow().size, (eng::Vec2{21.5f, 21.5f}));
    // The look and the font come from the built-in skin asset; the GUI draws with its font.
    EXPECT_TRUE(host->SkinFromContent());
    ASSERT_NE(host->Skin().font, nullptr);
    EXPECT_EQ(eng::gui::current()->font(), host->Skin().font);
    EXPECT_EQ(host->Skin().box.background,
              (eng::Color{0x1F / 255.f, 0x21 / 255.f, 0x2A / 255.f, 0xEB / 255.f}));
    EXPECT_EQ(run.Count("QEVID: FPS:"), 1);
    // The package's build stamp, set once the first scene loaded, heads the icon.
    EXPECT_EQ(host->VersionLabel(), "2402061706");
    EXPECT_EQ(run.Count("App打包版本：2402061706"), 1);
    EXPECT_TRUE(eng::gui::current()->records().size() > 0 &&
                std::any_of(eng::gui::current()->records().begin(),
                            eng::gui::current()->records().end(), [](const eng::gui::Record& r) {
                                return r.kind == "label" && r.text == "2402061706";
                            }));
    // The game's function came after the host started: "GM" follows the built-in groups.
    EXPECT_EQ(host->Manager()->DebuggerWindowRoot().GetDebuggerWindowNames(),
              (std::vector<std::string>{"游戏日志", "Information", "Profiler", "Other", "GM"}));
    Shot(run, "icon.png");

    host->SetShowFullWindow(true);
    run.Frames(2);
    EXPECT_TRUE(DrewWindow("<b>游戏日志系统</b>"));
    EXPECT_TRUE(host->ConsoleWindow().show);
    EXPECT_FALSE(host->ConsoleWindow().logs.empty());  // the game's log from the start
    Shot(run, "console.png");

    // "打开全屏GM" closes the full window and shows the game's GM window on the host's object.
    ASSERT_EQ(DebugCostomControl::Functions().size(), 1u);
    DebugCostomControl::Functions()[0].functionCallBack("1");
    run.Frames(2);
    EXPECT_FALSE(host->ShowFullWindow());
    auto* gm = host->object().get<GMWindow>();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->ShowGM);
    EXPECT_TRUE(DrewWindow("GMWindow"));
    Shot(run, "gm_window.png");
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(DebuggerHostRun, EveryRegisteredWindowDrawsItsContent) {
    TempDir dir("debugger_windows");
    GameRun run(dir.path, true, 7, 540, 960, false, DebugProfile());
    ASSERT_GT(run.RunToStartMenu(), 0);
    DebuggerSystem* host = DebuggerSystem::I();
    ASSERT_NE(host, nullptr);
    host->SetShowFullWindow(true);
    run.Frames(1);
    const char* paths[] = {"Information/System",
                           "Information/Environment",
                           "Information/Screen",
                           "Information/Graphics",
                           "Information/Input/Summary",
                           "Information/Input/Touch",
                           "Information/Input/Location",
                           "Information/Input/Acceleration",
                           "Information/Input/Gyroscope",
                           "Information/Input/Compass",
                           "Information/Other/Scene",
                           "Information/Other/Path",
                           "Information/Other/Time",
                           "Information/Other/Quality",
                           "Information/Other/Web Player",
                           "Profiler/Summary",
                           "Profiler/Memory/总览",
                           "Profiler/Memory/All",
                           "Profiler/Memory/贴图",
                           "Profiler/Memory/音频",
                           "Profiler/Memory/Font",
                           "Other/Settings",
                           "Other/Operations",
                           "GM"};
    int shot = 0;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(host->SelectDebuggerWindow(path));
        IDebuggerWindow* window = host->GetDebuggerWindow(path);
        if (auto* memory = dynamic_cast<RuntimeMemoryInformationWindow*>(window))
            memory->TakeSample();
        if (auto* summary = dynamic_cast<RuntimeMemorySummaryWindow*>(window))
            summary->TakeSample();
        if (std::string(path) == "Profiler/Memory/贴图") {
            // The packed bundles' textures, each with its pixels counted.
            auto& records = static_cast<RuntimeMemoryInformationWindow*>(window)->Records();
            ASSERT_FALSE(records.empty());
            for (auto& r : records) EXPECT_GE(r.Size, 4) << r.Name;
            // The glyph atlases of the game's texts and of the debugger's own GUI among them,
            // the GUI's as large as its atlas is.
            std::int64_t textAtlas = 0, guiAtlas = 0;
            for (auto& r : records) {
                if (r.Name == "GlyphAtlas") textAtlas = r.Size;
                if (r.Name == "GuiGlyphAtlas") guiAtlas = r.Size;
            }
            EXPECT_GE(textAtlas, 1024 * 256 * 4);
            EXPECT_EQ(guiAtlas, eng::gui::current()->glyphAtlasBytes());
            EXPECT_GT(guiAtlas, 0);
        }
        run.Frames(2);
        int labels = 0;
        for (auto& r : eng::gui::current()->records())
            labels += r.kind == "label" || r.kind == "button";
        EXPECT_GE(labels, 2);  // at least a title and a row
        std::string name = "window_" + std::to_string(++shot) + ".png";
        Shot(run, name);
    }
    EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
}

TEST(DebuggerHostRun, AReleaseBuildWaitsForTheGestureAndTheGate) {
    struct Case {
        const char* name;
        bool versionPackage;  // release by the package flag (the gate answers true)
        std::any argument;
        bool opens;
    };
    const Case cases[] = {
        {"gate true, argument 1", true, 1, true},
        {"gate false, argument 1", false, 1, false},
        {"gate true, argument 0", true, 0, false},
        {"gate true, not an integer", true, std::string("1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("debugger_release");
        GameRun run(dir.path);
        gf::AppSetting::IsVersionPackage = c.versionPackage;
        sdk::SDKToolManager::Instance()->IsDebugVer = c.versionPackage;
        ASSERT_GT(run.RunToStartMenu(), 0);
        DebuggerSystem* host = DebuggerSystem::I();
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(host->ActiveWindow());
        EXPECT_FALSE(DrewWindow("<b>帧率</b>"));
        EXPECT_EQ(run.Count("QEVID: FPS:"), 0);
        EXPECT_EQ(host->PendingWindows().size(), 1u);  // "GM", waiting

        gf::MsgDispatcher::SendMessage("AppChangeTestMode",
                                       gf::Args(std::vector<std::any>{c.argument}));
        run.Frames(3);
        EXPECT_EQ(host->ActiveWindow(), c.opens);
        EXPECT_EQ(DrewWindow("<b>帧率</b>"), c.opens);
        EXPECT_EQ(run.Count("Simulated device toast: 警告！，正式包开了非正式模式"),
                  c.opens ? 1 : 0);
        EXPECT_EQ(run.Count("gmtool_open") > 0, c.opens);  // the report, as the device logs it
        const bool integer = c.argument.type() == typeid(int);
        EXPECT_EQ(run.Count("收到消息改变APP测试模式:"), integer ? 1 : 0);
        if (c.opens) {
            EXPECT_EQ(
                host->Manager()->DebuggerWindowRoot().GetDebuggerWindowNames(),
                (std::vector<std::string>{"游戏日志", "GM", "Information", "Profiler", "Other"}));
        }
        // Inactive, nothing drains: the console's capture holds the lines.
        if (!c.opens) {
            EXPECT_GT(host->ConsoleWindow().QueuedCount(), 0u);
        }
        gf::AppSetting::IsVersionPackage = false;
    }
}

TEST(DebuggerHostRun, TheMemoryLineComesEvery120RealSecondsAlsoWhilePaused) {
    TempDir dir("debugger_memory");
    GameRun run(dir.path, false, 7, 540, 960, false, DebugProfile());
    ASSERT_GT(run.RunToStartMenu(), 0);
    EXPECT_EQ(run.Count("QEVID: FPS:"), 1);
    eng::Player::current().time().timeScale = 0;
    for (int i = 0; i < 10; ++i) {
        run.player->setNextFrameTime(10);
        run.player->frame();
    }
    EXPECT_EQ(run.Count("QEVID: FPS:"), 1);
    for (int i = 0; i < 3; ++i) {
        run.player->setNextFrameTime(10);
        run.player->frame();
    }
    EXPECT_EQ(run.Count("QEVID: FPS:"), 2);
}

}  // namespace
}  // namespace game::test

#include "tests/game/start/scripted_level.h"

namespace game::test {
namespace {

TEST(DebuggerHostRun, GmButtonsActOnARunningLevel) {
    TempDir dir("debugger_gm_level");
    GameRun run(dir.path, false, 21);
    ScriptedPlayer hands(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    DebuggerSystem* host = DebuggerSystem::I();
    ASSERT_NE(host, nullptr);
    GMWindow& gm = host->object().getOrAdd<GMWindow>();
    gm.ShowGM = true;
    int orders = 0;
    gf::MsgDispatcher::EventHandler watch = [&](const gf::Args&) { ++orders; };
    gf::MsgDispatcher::AddEventListener("ComOneOrder", watch);
    gm.CompleteOrder();  // no level running yet: nothing
    EXPECT_EQ(orders, 0);

    run.StartMenu()->OnStartClick();
    ASSERT_TRUE(hands.Settle()) << hands.Why();
    LevelControl& level = LevelControl::I();
    const int firstOrder = level.CurOrderIndex();
    const std::size_t before = level.CurOrderComFormulationIDList().size();
    gm.CompleteFormulation();
    EXPECT_EQ(level.CurOrderComFormulationIDList().size(), before + 1);
    gm.CompleteOrder();
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(level.CurOrderIndex(), firstOrder + 1);

    const int cards = level.WaitCardNum();
    gm.addCardNumText = GMWindow::KeepInteger("abc", gm.addCardNumText);  // letters: "100" stays
    gm.AddCards();
    EXPECT_EQ(level.WaitCardNum(), cards + 100);
    gm.vibrateTypeText = "2";
    gm.vibrateTimeText = "35";
    gm.SetVibration();
    EXPECT_EQ(AudioControl::I().vibrativeType, 2);
    EXPECT_EQ(AudioControl::I().vibrativeTime, 35);

    gm.Close();
    run.Frames(1);
    EXPECT_EQ(host->object().get<GMWindow>(), nullptr);
    gf::MsgDispatcher::RemoveEventListener("ComOneOrder", watch);
}

}  // namespace
}  // namespace game::test

#include "framework/kernel/config/config_mgr.h"
#include "game/play/collection/illustrate_control.h"
#include "game/windows/illustrate_ui.h"
#include "tests/game/windows/round_fixture.h"

namespace game::test {
namespace {

// The collection window bound with every cell and brand cell laid out, and its counts of
// collected faces.
struct CollectionShown {
    std::shared_ptr<MainMenu::IllustrateUI> window;
    int teas = 0, brands = 0;
};

bool WaitForCollection(GameRun& run, CollectionShown& shown,
                       const MainMenu::IllustrateUI* other = nullptr) {
    const auto& tables = gf::ConfigMgr::Instance();
    const int cells = int(tables.dicMilkTea.Count());
    const int brandCells = int(tables.dicBrands.Count());
    if (run.RunUntil([&] {
            shown.window = OpenBound<MainMenu::IllustrateUI>();
            return shown.window && shown.window.get() != other &&
                   shown.window->loadedCells == cells &&
                   int(shown.window->cellItems.size()) == cells &&
                   shown.window->loadedBrandCells == brandCells;
        }) < 0)
        return false;
    shown.teas = shown.brands = 0;
    for (const auto& item : shown.window->cellItems)
        shown.teas += item->ActiveImage->activeSelf() ? 1 : 0;
    for (const auto& item : shown.window->brandItems)
        shown.brands += item->ActiveImage->activeSelf() ? 1 : 0;
    return true;
}

TEST(DebuggerHostRun, GmUnlocksTheWholeCollectionAndTheNextStartKeepsIt) {
    TempDir dir("debugger_gm_collection");
    int teas = 0, brands = 0, titles = 0;
    {
        GameRun run(dir.path, false, 23);
        ASSERT_GT(run.RunToStartMenu(), 0);
        const auto& tables = gf::ConfigMgr::Instance();
        teas = int(tables.dicMilkTea.Count());
        brands = int(tables.dicBrands.Count());
        titles = int(tables.titleDic.size());
        ASSERT_GT(teas, 0);
        ASSERT_TRUE(Tap(run.StartMenu()->IllustratedBtn));
        CollectionShown before;
        ASSERT_TRUE(WaitForCollection(run, before));
        EXPECT_EQ(before.teas, 0);
        EXPECT_EQ(before.brands, 0);

        GMWindow& gm = DebuggerSystem::I()->object().getOrAdd<GMWindow>();
        gm.ShowGM = true;
        gm.UnlockCollection();
        // The open window is replaced by one that shows everything collected.
        CollectionShown after;
        ASSERT_TRUE(WaitForCollection(run, after, before.window.get()));
        EXPECT_EQ(after.teas, teas);
        EXPECT_EQ(after.brands, brands);
        IllustrateControl& collection = IllustrateControl::I();
        EXPECT_EQ(collection.curCanGetTitleSequence(), titles);
        EXPECT_TRUE(collection.lockedBrandIds.empty());
    }
    // The quit saved the record: the next start shows the same collection.
    GameRun again(dir.path, false, 23);
    ASSERT_GT(again.RunToStartMenu(), 0);
    IllustrateControl& collection = IllustrateControl::I();
    EXPECT_EQ(collection.curGetMilkNum(), teas);
    EXPECT_EQ(int(collection.getHasLockBrands().size()), brands);
    EXPECT_TRUE(collection.lockedBrandIds.empty());
    EXPECT_EQ(collection.curCanGetTitleSequence(), titles);
    ASSERT_TRUE(Tap(again.StartMenu()->IllustratedBtn));
    CollectionShown shown;
    ASSERT_TRUE(WaitForCollection(again, shown));
    EXPECT_EQ(shown.teas, teas);
    EXPECT_EQ(shown.brands, brands);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST(DebuggerHostRun, ATesterOpensTheDebuggerAndTheGmWindowByTaps) {
    TempDir dir("debugger_taps");
    // The test package; the GUI takes events through the renderer's window.
    GameRun run(dir.path, true, 29, 540, 960, false, DebugProfile());
    ScriptedPlayer hands(run);
    ASSERT_GT(run.RunToStartMenu(), 0);
    run.StartMenu()->OnStartClick();
    ASSERT_TRUE(hands.Settle()) << hands.Why();
    DebuggerSystem* host = DebuggerSystem::I();
    ASSERT_NE(host, nullptr);
    GuiTaps taps{run};
    run.Frames(2);

    // The frame-rate button of the icon opens the full window on the game's log.
    ASSERT_TRUE(taps.Tap("button", "<color=#", true));
    ASSERT_TRUE(host->ShowFullWindow());
    EXPECT_TRUE(host->ConsoleWindow().show);
    EXPECT_NE(taps.Find("button", host->ConsoleWindow().currentLog.back()->condition), nullptr)
        << "the newest line shows";

    // "GM" lists the game's function; pressing it shows the GM window over the level.
    ASSERT_TRUE(host->SelectDebuggerWindow("GM"));
    run.Frames(2);
    ASSERT_TRUE(taps.Tap("button", "打开全屏GM"));
    EXPECT_FALSE(host->ShowFullWindow());
    GMWindow* gm = host->object().get<GMWindow>();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->ShowGM);

    // The GM window's buttons act on the level in play.
    EXPECT_TRUE(DrewWindow("GMWindow"));
    LevelControl& level = LevelControl::I();
    const int cards = level.WaitCardNum();
    ASSERT_TRUE(taps.Tap("button", "点击添加对应的卡牌"));
    EXPECT_EQ(level.WaitCardNum(), cards + 100);
    const std::size_t done = level.CurOrderComFormulationIDList().size();
    ASSERT_TRUE(taps.Tap("button", "一键完成一个配料"));
    EXPECT_EQ(level.CurOrderComFormulationIDList().size(), done + 1);
    // The game under the window saw none of these taps.
    EXPECT_LT(GameControl::I()->curSelectBoxIndex, 0);

    ASSERT_TRUE(taps.Tap("button", "关闭"));
    EXPECT_EQ(host->object().get<GMWindow>(), nullptr);
    EXPECT_TRUE(run.ProblemsBesideShortPauses().empty()) << run.ProblemsBesideShortPauses().front();
}

}  // namespace
}  // namespace game::test

#include "platform/device/device.h"

namespace game::test {
namespace {

TEST(DebuggerHostRun, TheGameLogScrollsByADragOverItsListInTheFullWindow) {
    TempDir dir("debugger_log_drag");
    GameRun run(dir.path, true, 37, 540, 960, false, DebugProfile());
    ASSERT_GT(run.RunToStartMenu(), 0);
    DebuggerSystem* host = DebuggerSystem::I();
    ASSERT_NE(host, nullptr);
    host->SetShowFullWindow(true);
    run.Frames(3);
    LogViewerWindow& console = host->ConsoleWindow();
    ASSERT_GT(console.currentLog.size(), 60u);  // longer than the list shows
    const float w = static_cast<float>(run.renderer->width());
    const float h = static_cast<float>(run.renderer->height());
    // A drag upwards by 120 pixels from a point given from the top of the screen.
    auto drag = [&](float fromTop) {
        console.scrollPosition.y = 200;
        run.Frames(1);
        const float y0 = h - fromTop, y1 = y0 + 120;
        eng::input()->script().drag({{w / 2, y0}, {w / 2, (y0 + y1) / 2}, {w / 2, y1}});
        run.Frames(6);
        return console.scrollPosition.y - 200;
    };
    EXPECT_GT(drag(500), 0);     // on the list: it follows the pointer
    EXPECT_EQ(drag(h - 20), 0);  // on the pane under it: the list stays
    EXPECT_TRUE(host->ShowFullWindow());
}

TEST(DebuggerHostRun, AReleaseProfileOpensOnlyAfterFiveEdgeTapsAndTheIntranetAnswer) {
    for (const int code : {1, 0}) {
        SCOPED_TRACE(code);
        TempDir dir("debugger_release_taps");
        GameRun run(dir.path, true, 31);
        // The default profile is the release package; its intranet check answers the code.
        plat::Device::of(*run.player)->patchProfile({{"tools", {{"testModeCode", code}}}});
        ASSERT_GT(run.RunToStartMenu(), 0);
        DebuggerSystem* host = DebuggerSystem::I();
        ASSERT_NE(host, nullptr);
        run.Frames(2);
        EXPECT_FALSE(host->ActiveWindow());
        EXPECT_FALSE(DrewWindow("<b>帧率</b>"));

        // Taps on the top strip of the screen, a few frames apart: four ask nothing.
        const float w = static_cast<float>(run.renderer->width());
        const float top = static_cast<float>(run.renderer->height()) - 40;
        auto tap = [&] {
            eng::input()->script().tap({w / 2, top});
            run.Frames(4);
        };
        for (int i = 0; i < 4; ++i) tap();
        EXPECT_EQ(run.Count("触发测试模式："), 0);
        tap();
        EXPECT_EQ(run.Count("触发测试模式："), 1);
        run.Frames(60);  // the intranet answer comes after the device's answer delay
        EXPECT_EQ(host->ActiveWindow(), code == 1);
        EXPECT_EQ(DrewWindow("<b>帧率</b>"), code == 1);
        EXPECT_EQ(run.Count("Simulated device toast: 警告！，正式包开了非正式模式"),
                  code == 1 ? 1 : 0);
    }
}

}  // namespace
}  // namespace game::test
