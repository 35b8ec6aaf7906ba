/*
 * Checks the registry behind GameFrameEntry: when modules are created, in which order they start,
 * tick and shut down, and what misuse raises. Small Probe modules stand for real ones and write
 * their calls into one global list, which the tests compare as a whole. A module is made on its
 * first request, placed by priority and then initialised and started. The registry lasts for the
 * whole process, and its started state affects what a request does, so the tests take care of what
 * earlier ones left behind.
 */
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_exception.h"
#include "kernel_fixture.h"

namespace gf::test {

// Shared by the probes, so that the order of calls between modules can be seen. The fixture
// empties it for each test.
std::vector<std::string> gCalls;

// A module that records what happens to it. The priority is a template parameter, so each class
// below differs in its type, by which the registry finds it, and in its place in the list.
template <int P>
class Probe : public GameFrameModule {
public:
    int Priority() const override { return P; }
    void Init(const Args& args) override {
        initArgs = args.Size();
        // Reports completion at once, within the Initialize call. The tests rely on this when they
        // check IsInit or a callback straight afterwards.
        InitDone();
    }
    void OnStart() override { gCalls.push_back(Name() + ":start"); }
    void OnUpdate(float dt, float udt) override {
        gCalls.push_back(Name() + ":update");
        // Kept so that a test can tell the scaled from the unscaled time of the last tick.
        lastDt = dt;
        lastUnscaled = udt;
    }
    void Shutdown() override {
        gCalls.push_back(Name() + ":shutdown");
        // Shutdown undoes the initialisation, so a module's flag again says whether there is
        // anything to shut down.
        IsInit = false;
    }
    // Takes the name from the object's dynamic type, which gives "TimeModule" and not the name of
    // the Probe base.
    std::string Name() const { return std::string(ShortTypeName(TypeNameOf(*this))); }
    std::size_t initArgs = 0;
    float lastDt = 0, lastUnscaled = 0;
};

// Higher numbers come first in the list. LangModule and OtherLangModule share 30 on purpose, to
// show what decides between equals.
class VersionMondule : public Probe<130> {};
class TimeModule : public Probe<60> {};
class UIModule : public Probe<40> {};
class LangModule : public Probe<30> {};
class OtherLangModule : public Probe<30> {};
// Stays uninitialised even after Initialize, because it leaves out InitDone, so a shutdown must
// pass it over.
class NeverInit : public Probe<20> {
public:
    void Init(const Args&) override {}  // never reports completion
};
// Can't be instantiated because of Extra, but lies in the right namespace, so a request for it
// gets as far as creation and fails there.
class AbstractModule : public GameFrameModule {
public:
    virtual void Extra() = 0;
};

}  // namespace gf::test

namespace gf {
// Stands in for the real resources module, which GameFrameEntry reaches by its name.
class ResourcesModule : public test::Probe<119> {};
}  // namespace gf

namespace gf::test {

// The registry's list as short type names, first module first.
std::vector<std::string> ListOrder() {
    std::vector<std::string> out;
    for (auto& m : GameFrameEntry::GetAllModule()) out.emplace_back(ShortTypeName(TypeNameOf(*m)));
    return out;
}

}  // namespace gf::test

namespace outside {
// A complete module outside the gf namespace. It shows that the namespace decides, since deriving
// from GameFrameModule is not enough.
class NotFramework : public gf::GameFrameModule {
public:
    void Init(const gf::Args&) override {}
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void Shutdown() override {}
};
}  // namespace outside

namespace gf::test {

class ModuleRegistryTest : public KernelTest {
protected:
    // The base constructor has already shut down modules from an earlier test, and those shutdowns
    // are in the list as well.
    ModuleRegistryTest() { gCalls.clear(); }
};

// Runs first in this binary: the registry is process-wide and Start is never undone.
TEST_F(ModuleRegistryTest, UpdateBeforeStartTicksNothing) {
    // Once some test has called Start this state can't be brought back, so the test is skipped
    // when it does not run first.
    if (GameFrameEntry::IsStarted()) GTEST_SKIP() << "another test started the registry first";
    GameFrameEntry::GetModule<TimeModule>();
    GameFrameEntry::Update(0.1f, 0.1f);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(ModuleRegistryTest, ListFollowsPriorityThenCreationOrder) {
    // Asked for out of order on purpose. The priorities 40, 130, 60 and 119 must come out as 130,
    // 119, 60 and 40.
    GameFrameEntry::GetModule<UIModule>();
    GameFrameEntry::GetModule<VersionMondule>();
    GameFrameEntry::GetModule<TimeModule>();
    GameFrameEntry::GetModule<ResourcesModule>();
    EXPECT_EQ(ListOrder(), (std::vector<std::string>{"VersionMondule", "ResourcesModule",
                                                     "TimeModule", "UIModule"}));
    GameFrameEntry::GetModule<LangModule>();
    GameFrameEntry::GetModule<OtherLangModule>();  // equal priority: behind the first
    EXPECT_EQ(ListOrder().back(), "OtherLangModule");
    EXPECT_TRUE(Logged("创建模块===UIModule"));
    // Asking again answers the same module and creates nothing.
    auto& ui = GameFrameEntry::GetModule<UIModule>();
    EXPECT_EQ(&ui, &GameFrameEntry::GetModule<UIModule>());
    // Four modules and the two language modules; the repeated requests added none.
    EXPECT_EQ(ListOrder().size(), 6u);
}

TEST_F(ModuleRegistryTest, HaveModuleNeverCreates) {
    // A lookup without side effects: it answers null for a missing module, and the list stays
    // empty.
    EXPECT_EQ(GameFrameEntry::HaveModule<TimeModule>(), nullptr);
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
    auto& time = GameFrameEntry::GetModule<TimeModule>();
    EXPECT_EQ(GameFrameEntry::HaveModule<TimeModule>(), &time);
    // By full name, the same module.
    EXPECT_EQ(&GameFrameEntry::GetModule("gf::test::TimeModule"), &time);
}

TEST_F(ModuleRegistryTest, MisuseRaisesTheFixedMessages) {
    // Returns the text of the exception, or a fixed text when nothing was raised, so a missing
    // exception shows up as a failed comparison.
    auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const GameFrameException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message([] { GameFrameEntry::GetModule<outside::NotFramework>(); }),
              "You must get a Game Frame module, but 'outside::NotFramework' is not.");
    // The namespace is checked here too, so a wrong type raises an error and is not answered with
    // null as a missing module would be.
    EXPECT_EQ(message([] { GameFrameEntry::HaveModule<outside::NotFramework>(); }),
              "You must get a Game Frame module, but 'outside::NotFramework' is not.");
    EXPECT_EQ(message([] { GameFrameEntry::ShutdownModule<outside::NotFramework>(); }),
              "You must get a Game Frame module, but 'outside::NotFramework' is not.");
    EXPECT_EQ(message([] { GameFrameEntry::GetModule("gf::NoSuchModule"); }),
              "Can not find Game Frame module type 'gf::NoSuchModule'.");
    EXPECT_EQ(message([] { GameFrameEntry::GetModule<AbstractModule>(); }),
              "Can not create module 'gf::test::AbstractModule'.");
    // None of the failed requests may leave an entry behind.
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
}

// The list order is VersionMondule, TimeModule, UIModule, NeverInit. Shutdown walks it from the
// end, so modules of high priority, which start first, go last. NeverInit gets a warning in place
// of the call but still leaves the list.
TEST_F(ModuleRegistryTest, ShutdownRunsInReverseAndWarnsForUninitialised) {
    for (GameFrameModule* m : std::vector<GameFrameModule*>{
             &GameFrameEntry::GetModule<UIModule>(), &GameFrameEntry::GetModule<VersionMondule>(),
             &GameFrameEntry::GetModule<TimeModule>()})
        GameFrameEntry::Initialize(*m);
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<NeverInit>());
    // Disposable actions are never cleared: this one outlives the test.
    auto disposed = std::make_shared<int>(0);
    // The action shares ownership of the counter, so it can still run when later tests shut the
    // framework down.
    GameFrameEntry::AddDisposableAction([disposed] { ++*disposed; });
    int hook = 0;
    GameFrameEntry::SetShutdownHook("test", [&] { ++hook; });

    GameFrameEntry::Shutdown();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"UIModule:shutdown", "TimeModule:shutdown",
                                                "VersionMondule:shutdown"}));
    EXPECT_TRUE(Logged("NeverInit模块没有初始化，不进行Shutdown操作"));
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
    EXPECT_EQ(*disposed, 1);

    // Twice in a row: nothing to shut down, but hooks and disposable actions run again.
    gCalls.clear();
    GameFrameEntry::Shutdown();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(*disposed, 2);
    EXPECT_EQ(hook, 2);
    // The hook refers to the local counter and stays registered under its name. An empty one
    // replaces it before that variable goes out of scope.
    GameFrameEntry::SetShutdownHook("test", [] {});
    // After a shutdown the next request builds a fresh module.
    EXPECT_FALSE(GameFrameEntry::GetModule<UIModule>().IsInit);
}

TEST_F(ModuleRegistryTest, ShutdownModuleDropsOneModule) {
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<TimeModule>());
    GameFrameEntry::GetModule<UIModule>();
    GameFrameEntry::ShutdownModule<TimeModule>();
    // UIModule was made but not initialised, so it is dropped with a warning and without a
    // Shutdown call. That is why the list below has one entry.
    GameFrameEntry::ShutdownModule<UIModule>();
    GameFrameEntry::ShutdownModule<LangModule>();  // not registered: nothing
    EXPECT_EQ(gCalls, std::vector<std::string>{"TimeModule:shutdown"});
    EXPECT_TRUE(Logged("UIModule模块没有初始化，不进行Shutdown操作"));
    EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
}

TEST_F(ModuleRegistryTest, InitializeStoresCallbackAndPassesArgs) {
    auto& time = GameFrameEntry::GetModule<TimeModule>();
    int done = 0;
    GameFrameEntry::Initialize(
        time, [&] { ++done; }, Args::Of(3, "mode"));
    EXPECT_TRUE(time.IsInit);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(time.initArgs, 2u);
    // The counter stays at 1, so the first callback must not be run by a later Initialize.
    GameFrameEntry::Initialize(time);  // again, without a callback
    EXPECT_EQ(done, 1);
}

// With UseNewRes set the call does nothing. Without it, the resources module alone is ticked,
// although TimeModule is registered and started too.
TEST_F(ModuleRegistryTest, ResourcesModuleUpdateOnlyInBundleManifestMode) {
    auto& res = GameFrameEntry::GetModule<ResourcesModule>();
    GameFrameEntry::GetModule<TimeModule>();
    GameFrameEntry::Start();
    gCalls.clear();
    AppSetting::UseNewRes = true;
    GameFrameEntry::ResourcesModuleUpdate(0.5f, 0.5f);
    EXPECT_TRUE(gCalls.empty());
    AppSetting::UseNewRes = false;
    // Different values for the two times, so that a mix-up would show in lastUnscaled.
    GameFrameEntry::ResourcesModuleUpdate(0.5f, 0.25f);
    EXPECT_EQ(gCalls, std::vector<std::string>{"ResourcesModule:update"});
    EXPECT_EQ(res.lastUnscaled, 0.25f);
}

// A module first asked for once the modules have started gets the life cycle the others got
// (initialised, then started) at once; while a start-up chain is at work, the chain does that.
TEST_F(ModuleRegistryTest, AModuleMadeAfterStartIsInitialisedAndStartedAtOnce) {
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<TimeModule>());
    GameFrameEntry::Start();
    EXPECT_EQ(gCalls, std::vector<std::string>{"TimeModule:start"});
    gCalls.clear();
    auto& ui = GameFrameEntry::GetModule<UIModule>();
    // Nobody called Initialize for this module. Since the registry has started, the request itself
    // has done it, and OnStart has run as well.
    EXPECT_TRUE(ui.IsInit);
    EXPECT_EQ(gCalls, std::vector<std::string>{"UIModule:start"});
    GameFrameEntry::GetModule<UIModule>();  // asked again: nothing runs again
    EXPECT_EQ(gCalls.size(), 1u);
    // A chain takes over until its own Start.
    gCalls.clear();
    // Hands control back to the caller: until the next Start, new modules are merely created. That
    // lets a chain pass its own arguments and callbacks to Initialize.
    GameFrameEntry::BeginStartSequence();
    auto& lang = GameFrameEntry::GetModule<LangModule>();
    EXPECT_FALSE(lang.IsInit);
    EXPECT_TRUE(gCalls.empty());
    GameFrameEntry::Initialize(lang);
    GameFrameEntry::Start();
    // Start runs OnStart for the whole list, so TimeModule and UIModule are started a second time
    // along with the new LangModule.
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"TimeModule:start", "UIModule:start", "LangModule:start"}));
    // After a shutdown the next run's start-up makes its modules again.
    GameFrameEntry::Shutdown();
    gCalls.clear();
    // The registry was started before, yet after a shutdown a requested module waits for
    // Initialize again.
    EXPECT_FALSE(GameFrameEntry::GetModule<TimeModule>().IsInit);
    EXPECT_TRUE(gCalls.empty());
}

// Ticks the modules from a component's update, as the start-up entry does.
class ModuleHost : public eng::Component {
    ENG_COMPONENT(ModuleHost)
protected:
    // Passes both clocks of the engine on once per frame. It goes on doing so after a shutdown, so
    // Update must cope with an empty list.
    void update() override {
        GameFrameEntry::Update(eng::time().deltaTime, eng::time().unscaledDeltaTime);
    }
};

TEST_F(ModuleRegistryTest, HeadlessRunCreatesInitialisesTicksAndTearsDown) {
    auto host = eng::Object::create("GameStartEntry");
    host->add<ModuleHost>();
    host->keepAcrossLoads();

    // Initialise one after the other, each from the previous one's completion callback.
    std::vector<std::string> initialised;
    auto& ui = GameFrameEntry::GetModule<UIModule>();
    auto& time = GameFrameEntry::GetModule<TimeModule>();
    auto& version = GameFrameEntry::GetModule<VersionMondule>();
    // The probes complete inside Initialize, so the three nested callbacks have run by the time
    // this statement ends. Each step is reached just through the one before it, so a callback that
    // fails to run would leave the rest out of the list.
    GameFrameEntry::Initialize(version, [&] {
        initialised.push_back("VersionMondule");
        GameFrameEntry::Initialize(time, [&] {
            initialised.push_back("TimeModule");
            GameFrameEntry::Initialize(ui, [&] { initialised.push_back("UIModule"); });
        });
    });
    EXPECT_EQ(initialised, (std::vector<std::string>{"VersionMondule", "TimeModule", "UIModule"}));

    GameFrameEntry::Start();
    // Applies to the next frame alone. The first frame takes 0.05 and the second is back at 1/60,
    // which is the value that lastDt holds afterwards.
    player->setNextFrameTime(0.05);
    player->frame();
    player->frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{
                          "VersionMondule:start", "TimeModule:start", "UIModule:start",
                          "VersionMondule:update", "TimeModule:update", "UIModule:update",
                          "VersionMondule:update", "TimeModule:update", "UIModule:update"}));
    EXPECT_FLOAT_EQ(ui.lastDt, 1.f / 60.f);

    gCalls.clear();
    GameFrameEntry::Shutdown();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"UIModule:shutdown", "TimeModule:shutdown",
                                                "VersionMondule:shutdown"}));
    // The host object still exists and calls Update, so the unchanged count of three comes from
    // the empty list.
    player->frame();
    EXPECT_EQ(gCalls.size(), 3u);  // an empty list ticks nothing
}

}  // namespace gf::test
