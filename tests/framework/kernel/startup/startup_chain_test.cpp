/*
 * Drives the real start-up chain frame by frame through the fixture's player and checks it from
 * outside, through log lines, dispatched messages and global state. The usual path is Launch, a
 * few frames, the captured startGame callback, then RunToGame until the game's entry is reached;
 * later steps leave the game, change focus or start it again. ChainManager is registered for the
 * started game before Launch, so its counters show how often a run creates, saves and releases its
 * data. Much of the state is static or global, so what is expected after a second start depends on
 * the first run having been torn down.
 */
#include "startup_fixture.h"

#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/datamgr/mine_game_logic_module.h"
#include "framework/kernel/startup/game_leave.h"
#include "framework/resources/resources_module.h"

namespace gf::test {

namespace {

// A manager of the running game, so the saves of a run can be seen.
class ChainManager : public DataManagerBase {
public:
    // Counts live managers rather than creations: a start adds one and a release takes one away,
    // so leaving and starting again goes 1, 0, 1. The counter is static because it has to outlive
    // the instance it counts.
    void OnInit() override { ++instances; }
    // The counter goes up before the text is built, so the first save writes {"saved":1}. It
    // belongs to the instance, so a manager made by a later run starts again from 0.
    void OnSave() override { SaveLocalData("{\"saved\":" + std::to_string(++saves) + "}"); }
    void OnRelease() override { --instances; }
    int saves = 0;
    static inline int instances = 0;
};

}  // namespace

TEST_F(StartupTest, RunFromProcessStartReachesTheGameInModuleOrder) {
    DataManagerPool::RegisterModelType<ChainManager>({.GameName = "proj_tesk"});
    Launch();
    player->runFrames(5);
    ASSERT_TRUE(startGame) << "the loader registers the start-game callback";
    EXPECT_TRUE(Logged("进入到GameFrameLoad场景"));
    EXPECT_FALSE(GameFrameEntry::HaveModule<ResourcesModule>()) << "waits for the SDK";
    bool maskUpWhileLoading = false;
    // The mask is sampled at the moment the ConfigLoadOver line is logged, because by the time
    // RunToGame returns it is expected to be down again. The lambda holds a reference to a local,
    // so it must not stay registered after this test returns.
    auto watch = eng::log::listen([&](const eng::LogEntry& e) {
        if (e.message.find("ConfigLoadOver") == std::string::npos) return;
        auto* mask = ConfirmTips::LoadingObject();
        maskUpWhileLoading = mask && mask->activeInHierarchy();
    });
    startGame("proj_tesk");
    int frames = RunToGame();
    // Unregister before the ASSERT below: a failing ASSERT returns from the test at once and would
    // leave the listener pointing at a dead local.
    eng::log::unlisten(watch);
    ASSERT_GT(frames, 0) << "the game's start entry is reached";
    EXPECT_EQ(AppSetting::MineGameName(), "proj_tesk");
    EXPECT_TRUE(GameStartEntry::EnterGame);
    EXPECT_EQ(hostToldStart, 1);

    // The loader's queue, then the main scene's chain, in this order.
    const std::vector<std::string> order = {"InitAppInfo",
                                            "IsReleaseAB",
                                            "进入到GameFrameLoad场景",
                                            "创建模块===VersionMondule",
                                            "创建模块===AssetbundleModule",
                                            "创建模块===ResourcesModule",
                                            "模块Initialize完成",
                                            "VersionMondule初始化完成",
                                            "资源模块初始化完成",
                                            "创建模块===UIModule",
                                            "UI模块初始化完成，开始初始化其他次级模块",
                                            "创建模块===LangModule",
                                            "创建模块===FsmManager",
                                            "创建模块===MineGameLogicModule",
                                            "创建模块===TimeModule",
                                            "创建模块===ObjectPoolManager",
                                            "创建模块===ProcedureManager",
                                            "核心模块初始化完成",
                                            "OpenLoadingUI",
                                            "LoadingUIOpen",
                                            "ConfigLoadOver",
                                            "开始初始化进游戏前的逻辑",
                                            "初始化DataManagerPool完成",
                                            "开始游戏",
                                            "进入游戏"};
    // Holds the log index of the previous step. Equal indexes pass, so two steps may match the
    // same line: after a step found at 5, the next may be at 5 or 9 but not at 4.
    std::size_t at = 0;
    for (const auto& step : order) {
        std::size_t found = IndexOf(step);
        // A missing step must stop the test here, since npos is the largest size_t and, once
        // stored in at, would make the steps after it fail as well.
        ASSERT_NE(found, std::string::npos) << step;
        EXPECT_GE(found, at) << step << " comes later";
        at = found;
    }
    // The loader's modules are not initialised again by the main scene.
    EXPECT_EQ(CountLogged("创建模块===VersionMondule"), 1);
    // The game's tables came from the configuration bundle.
    ConfigMgr& tables = ConfigMgr::Instance();
    EXPECT_TRUE(tables.IsInitialize);
    EXPECT_EQ(tables.dicMilkTea.Count(), 24u);
    EXPECT_EQ(tables.milkTeaStarValue.size(), 3u);
    // ASSERT, not EXPECT, because the next line dereferences the pointer.
    ASSERT_TRUE(tables.settingConfig);
    EXPECT_EQ(tables.settingConfig->guideMilkID, 1001);
    // The loading mask was up while the chain worked and is down at the game.
    EXPECT_TRUE(maskUpWhileLoading);
    EXPECT_FALSE(Logged("UIcanvas未找到"));
    auto* mask = ConfirmTips::LoadingObject();
    // Either outcome counts as down: no mask object at all, or one that is inactive in the
    // hierarchy.
    EXPECT_TRUE(!mask || !mask->activeInHierarchy());
    EXPECT_EQ(ChainManager::instances, 1);
    // Modules tick once the game runs.
    EXPECT_TRUE(GameFrameEntry::IsStarted());
}

TEST_F(StartupTest, FocusLossDuringPlaySavesAndPauses) {
    DataManagerPool::RegisterModelType<ChainManager>({.GameName = "proj_tesk"});
    Launch();
    player->runFrames(3);
    startGame("proj_tesk");
    ASSERT_GT(RunToGame(), 0);
    // Collects the flag of each GamePause message in order, so losing and regaining focus should
    // give exactly true, then false.
    std::vector<bool> pauses;
    MsgDispatcher::AddEventListener(
        "GamePause", [&](const Args& a) { pauses.push_back(a.Get<bool>(0).value()); });
    auto* manager = DataManagerPool::Instance().GetModel<ChainManager>();
    ASSERT_NE(manager, nullptr);
    player->app().setFocus(false);
    player->frame();
    player->app().setFocus(true);
    player->frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(manager->saves, 1) << "only the focus loss saves";
    EXPECT_TRUE(Logged("数据存储完成"));
    EXPECT_TRUE(
        std::filesystem::exists(GamePath::Instance().MineGameDataPath + "ChainManager.txt"));
    EXPECT_TRUE(std::filesystem::exists(UserDataPrefs::FilePath()));

    // While a rewarded video plays the data is saved but the game is not paused.
    GlobalData::IsLookVideo = true;
    // Focus was regained above, so this is a real change and not a repeat. The flag is global and
    // is put back before the checks; pauses stays at 2 entries while saves goes from 1 to 2.
    player->app().setFocus(false);
    player->frame();
    GlobalData::IsLookVideo = false;
    EXPECT_EQ(pauses.size(), 2u);
    EXPECT_EQ(manager->saves, 2);
}

TEST_F(StartupTest, FocusLossBeforeTheGameWritesNothing) {
    Launch();
    player->runFrames(3);
    startGame("proj_tesk");
    bool paused = false;
    // A single frame leaves the start chain still under way, so the focus loss falls between the
    // start request and the running game.
    player->frame();
    MsgDispatcher::AddEventListener("GamePause", [&](const Args&) { paused = true; });
    player->app().setFocus(false);
    player->frame();
    EXPECT_FALSE(paused);
    EXPECT_FALSE(Logged("数据存储完成"));
}

TEST_F(StartupTest, ExitAndSecondStartGiveOneOfEverything) {
    DataManagerPool::RegisterModelType<ChainManager>({.GameName = "proj_tesk"});
    Launch();
    player->runFrames(3);
    startGame("proj_tesk");
    ASSERT_GT(RunToGame(), 0);
    int exits = 0;
    MsgDispatcher::AddEventListener("MineGameExitLogic", [&](const Args&) { ++exits; });

    GameLeave::StartGame("proj_tesk", "");
    // Checked with no frame run since the call, which shows that leaving is deferred and not done
    // inside StartGame.
    EXPECT_EQ(exits, 0) << "the scene changes only behind the closed curtain";
    player->runFrames(40);  // the curtain's 0.5 s fade
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(Logged("客户端逻辑退出完成，开始释放资源"));
    EXPECT_FALSE(GameStartEntry::EnterGame);
    EXPECT_FALSE(MsgDispatcher::HasEventListener("ExitGame"));
    // Drops the first run's log, so the counts below cover only what is logged from here on.
    // Without it, the UIModule creation would be counted for both runs.
    lines.clear();
    // startGame is not called again: the name given to GameLeave::StartGame is enough to carry the
    // second run through.
    ASSERT_GT(RunToGame(), 0) << "the second start reaches the game without the SDK";
    EXPECT_EQ(StartupGameStart::startCount, 2);

    // One instance per module, one manager, one listener per event.
    std::vector<std::string> names;
    for (auto& m : GameFrameEntry::GetAllModule()) names.push_back(TypeNameOf(*m));
    // Sorting puts equal names side by side, so adjacent_find returns end() only if no module type
    // occurs twice.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    EXPECT_EQ(CountLogged("创建模块===UIModule"), 1);
    EXPECT_EQ(ChainManager::instances, 1);
    EXPECT_EQ(eng::world().findComponents<GameStartEntry>().size(), 1u);
    EXPECT_EQ(eng::world().findComponents<GameFrameLoad>().size(), 0u);
    int exitListeners = 0;
    MsgDispatcher::AddEventListener("MineGameExitLogic", [&](const Args&) { ++exitListeners; });
    GameLeave::StartGame("proj_tesk", "");  // the curtain is closed already: at once
    // No frame runs between the call and this check, so here the exit must happen synchronously,
    // unlike the first leave.
    EXPECT_EQ(exitListeners, 1) << "the exit ran once: one ReadyExitGame listener";
    EXPECT_EQ(CountLogged("客户端逻辑退出完成，开始释放资源"), 1);
    // After "ExitGame" the old entry updates nothing more.
    ASSERT_GT(RunToGame(), 0);
}

TEST_F(StartupTest, DeviceGameNamesThatWouldMakePathsAreRefused) {
    Launch();
    player->runFrames(3);
    // Covers a parent path, a separator, a space, an empty name and query characters. The check
    // follows each call directly, so a refused name must leave MineAppName at "-1" without waiting
    // for a frame.
    for (const char* bad : {"../etc", "a/b", "proj tesk", "", "x?y=1"}) {
        startGame(bad);
        EXPECT_EQ(GlobalData::MineAppName, "-1") << bad;
    }
    EXPECT_TRUE(Logged("游戏名称不合法，已拒绝"));
    EXPECT_FALSE(GameFrameEntry::HaveModule<ResourcesModule>());
}

TEST_F(StartupTest, LeavingForAnotherEngineAndTheHome) {
    int shown = 0;
    Startup::SetHooks({.addStartGameAction = [this](auto cb) { startGame = std::move(cb); },
                       .showUnionGame = [&](int, const std::string&) { ++shown; }});
    // This call comes before Launch and is expected only to log a hint; shown is still 0 after the
    // launch, so it must not reach the hook.
    GameLeave::StartOtherEngineGame(1, "x");
    EXPECT_TRUE(Logged("启动本引擎游戏 需要调用StartGame方法"));
    Launch();
    player->runFrames(3);
    EXPECT_EQ(shown, 0) << "the first visit waits for the SDK";
    GameLeave::StartOtherEngineGame(2, "other");
    player->runFrames(3);
    EXPECT_EQ(shown, 1) << "a second visit without a game shows the other engine's game";
    // The menu flag, the game name and the empty scene name are set before the loader scene is
    // loaded, so they are in place when its frames run and it reports the empty menu scene.
    GameFrameEntry::IsGoGameMenu = true;
    GlobalData::MineAppName = "proj_tesk";
    GameFrameEntry::GameMenuSceneName.clear();
    Startup::LoadLoaderScene();
    player->runFrames(3);
    EXPECT_TRUE(Logged("游戏菜单场景是空的"));
}

}  // namespace gf::test
