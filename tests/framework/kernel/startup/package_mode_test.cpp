// The asset-package mode switched on: a package of the sample content written by the packer in
// each stored form, read through the asset-package module by the load entry, the object pool,
// the window loader and the table reader; patches and tag downloads against a scripted content
// server; load groups.
#include <fstream>
#include <optional>

#include "engine/assets/package.h"
#include "engine/audio/audio.h"
#include "engine/ui/image.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/kernel/pool/normal_pool.h"
#include "framework/kernel/pool/object_pool_manager.h"
#include "framework/kernel/startup/package_links.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/package/new_res_load_helper.h"
#include "framework/resources/package/patch_manager.h"
#include "framework/resources/package/res_load_group.h"
#include "framework/resources/package/yo_resources_module.h"
#include "framework/ui/extension/ui_extension.h"
#include "startup_fixture.h"
#include "tests/common/frames_until.h"
#include "tools/packer/package_writer.h"

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// A content server played by the test: version and manifest texts by file name, downloads
// held until released.
struct ScriptedServer {
    // Keyed by the bare file name, so a test need not know the host or the folders of the address
    // that is asked for.
    std::map<std::string, std::string> texts;
    // Addresses in the order they were asked for, texts and downloads alike; an empty list proves
    // that nothing went to the server.
    std::vector<std::string> requests;
    // The unfinished downloads, each as the step that writes its file and reports success.
    std::vector<std::function<void()>> held;
    bool holdDownloads = false;

    // The two functions point back to this server, so it has to outlive their use; the fixture
    // removes the transport in its destructor.
    std::shared_ptr<eng::pkg::HostTransport> transport() {
        auto t = std::make_shared<eng::pkg::HostTransport>();
        t->fetchText = [this](const std::string& url, double, auto done) {
            requests.push_back(url);
            // Takes what follows the last slash: a request ending in "/DefaultPackage.version"
            // looks up "DefaultPackage.version". If there is no such text, the answer is a failure
            // with "404 DefaultPackage.version", which the patch test looks for in the log.
            auto file = url.substr(url.rfind('/') + 1);
            auto it = texts.find(file);
            if (it == texts.end())
                done(false, "", "404 " + file);
            else
                done(true, it->second, "");
        };
        t->download = [this](const std::string& url, const fs::path& target, double, auto done) {
            requests.push_back(url);
            // Takes the target and the callback by value, because a held download finishes long
            // after this call has returned.
            auto finish = [target, done] {
                // The stream is a temporary, so the file is closed at the end of this statement,
                // before `done` lets anyone read it.
                std::ofstream(target, std::ios::binary) << "downloaded";
                done(true, "");
            };
            if (holdDownloads)
                held.push_back(finish);
            else
                finish();
        };
        return t;
    }
    void Release() {
        // The list is moved out before anything runs, because finishing one download may start the
        // next, and that one is then added to `held` during the loop. Such newcomers wait for
        // another Release, since `holdDownloads` is left as it is.
        auto h = std::move(held);
        held.clear();
        for (auto& f : h) f();
    }
};

// The main scene's start entry with a game start that reads its tables from the package.
class PackageGameStart : public IGameStart {
    ENG_COMPONENT(PackageGameStart)
public:
    // Goes straight on to the loading screen, so the start chain runs without a patch step.
    void InitPatchManager() override { LoadingUIShow(); }
    // Records whether the table could be read from the package, then reports the end of the
    // configuration step. That call is what carries the chain on to StartGame.
    void InitConfig_newRes() override {
        configRead = PackageConfigTable("LanguageConfig").has_value();
        InitConfigOver();
    }
    // The variant for asset bundles. It leaves a mark but does not continue the chain, so a wrong
    // turn shows up in the flag and in a start that does not finish.
    void InitConfig(std::shared_ptr<ResourcesInfo>) override { bundleConfig = true; }
    void StartGame() override { started = true; }
    // Static so that the test can read them without holding the component. They outlive a test, so
    // they are reset before each run.
    static inline bool configRead = false, bundleConfig = false, started = false;
};

// Runs each test against a package in the stored form named by the parameter. The package is
// written into a folder of its own and read by a fresh player. The mode switch, the hooks and the
// transport are global, so the destructor takes them back one by one.
class PackageModeOn : public StartupTest, public ::testing::WithParamInterface<std::string> {
protected:
    PackageModeOn() {
        packer::PackageOptions o;
        o.contentDir = GF_CONTENT_DIR;
        o.outDir = content;
        o.form = Form();
        auto r = packer::writePackage(o);
        EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
        // The new player sees this folder alone, so the built-in bundle has to lie beside the
        // package.
        fs::copy_file(fs::path(GF_CONTENT_DIR) / "builtin.bundle", content / "builtin.bundle",
                      fs::copy_options::overwrite_existing);
        // A player over the folder holding the package, set up as the fixture's.
        player.reset();
        // The fixture's player was destroyed first; assigning over it directly would have built
        // the second one while the first was still alive.
        player = std::make_unique<eng::Player>(eng::PlayerOptions{
            .headless = true, .contentDir = content, .persistentDir = dir, .logToFile = false});
        auto& reg = player->components();
        eng::registerRenderComponents(reg);
        eng::registerUiComponents(reg);
        eng::registerAudioComponents(reg);
        RegisterUIWindowComponents(reg);
        RegisterUIWidgetComponents(reg);
        RegisterStartupComponents(reg);
        // Registered like the framework's own components, so that the start chain test can add it
        // to an object.
        reg.add<PackageGameStart>();
        eng::startRenderer(*player, {.headless = true, .width = 540, .height = 960});
        eng::startInput(*player);
        eng::startUi(*player);
        eng::Assets::install(*player);
        // The switch that sends loads to the package module. It is set before any module starts,
        // and the destructor turns it off for the tests that follow.
        AppSetting::UseNewRes = true;
        // Fixed answers for the three parts of the host server address: domain, package name and
        // install version, joined by slashes. The patch test checks the result in the log.
        YOResourcesModule::SetHooks(
            {.cdnDomainByTeam = [](TeamType) { return "https://cdn.test/Team3"; },
             .packageName = [] { return "com.test.game"; },
             .installVersion = [] { return "1.0.0"; }});
        eng::pkg::Package::setHostTransport(server.transport());
    }
    ~PackageModeOn() override {
        // Taken down from the users to what they use: the modules first, then the package system,
        // then the transport and the hooks. The player goes before the folder it reads from is
        // deleted.
        GameFrameEntry::Shutdown();
        eng::pkg::PackageSystem::destroy();
        eng::pkg::Package::setHostTransport(nullptr);
        YOResourcesModule::SetHooks({});
        AppSetting::UseNewRes = false;
        player.reset();
        fs::remove_all(content);
    }
    std::string Form() const { return GetParam(); }
    YOResourcesModule& StartModule(eng::pkg::PlayMode mode) {
        auto& yo = GameFrameEntry::GetModule<YOResourcesModule>();
        bool done = false;
        // The play mode travels as an int in the arguments. Initialisation may take several
        // frames, so the callback is awaited before IsInit is checked and the module is handed
        // out.
        GameFrameEntry::Initialize(
            yo, [&] { done = true; }, Args::Of(static_cast<int>(mode), 0));
        RunUntil([&] { return done; });
        EXPECT_TRUE(yo.IsInit) << Joined();
        return yo;
    }
    // Loads finish on a worker, in real time.
    bool RunUntil(const std::function<bool()>& ready) {
        return ::test::FramesUntil([this] { player->runFrames(1); }, ready);
    }
    // The first location of the package's manifest with that prefix and suffix, other than
    // `not`.
    std::string FindLocation(const std::string& prefix, const std::string& suffix,
                             const std::string& notThis = {}) {
        // Reads the manifest as the packer wrote it, so the tests use locations that really exist
        // in the package instead of fixed names.
        std::ifstream in(content / "Android" / "ResPackage" / "DefaultPackage.manifest");
        std::string text((std::istreambuf_iterator<char>(in)), {}), error;
        auto j = nlohmann::json::parse(text);
        // The last condition keeps to direct children of the prefix. With "uiatlas/" the search
        // for a slash starts at character 8, so "uiatlas/main.spriteatlas" is taken and
        // "uiatlas/common/main.spriteatlas" is passed over.
        for (auto& [location, a] : j["assets"].items())
            if (location.starts_with(prefix) && location.ends_with(suffix) && location != notThis &&
                location.find('/', prefix.size()) == std::string::npos)
                return location;
        // Empty when nothing matches; the callers test for that before they cut the location
        // apart.
        return {};
    }
    std::string Joined() const {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }

    fs::path content = fs::path(dir) / "content";
    ScriptedServer server;
};

TEST_P(PackageModeOn, TemplateAtlasTableAndSceneComeFromThePackage) {
    auto& yo = StartModule(eng::pkg::PlayMode::Offline);
    EXPECT_EQ(yo.Priority(), 0);
    // The bundle name is the asset path in lower case with the slash turned into an underscore and
    // ".pkg" added.
    EXPECT_EQ(yo.GetBundleName("UI/UIRoot.prefab"), "ui_uiroot.prefab.pkg");

    std::shared_ptr<YOAssetHandle> root;
    // Returns the handle at once and calls back when the load is done. The caller passes neither
    // extension nor lower case; the location checked below, "ui/uiroot.prefab", shows that the
    // helper supplies both.
    auto handle = NewResLoadHelper::LoadPrefabOri(
        "UI/UIRoot", [&](std::shared_ptr<YOAssetHandle> h) { root = h; }, Args::Of(7));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->GetArg<int>(0), 7) << "the caller's arguments ride on the handle";
    ASSERT_TRUE(RunUntil([&] { return root != nullptr; })) << Joined();
    EXPECT_EQ(yo.LastLocation(), "ui/uiroot.prefab");
    auto copy = root->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "UIRoot");

    std::string atlasLocation = FindLocation("uiatlas/", ".spriteatlas");
    ASSERT_FALSE(atlasLocation.empty());
    std::shared_ptr<eng::SpriteAtlas> atlas;
    // A flag apart from the result, so a load that fails with null ends the wait at once and is
    // then caught by the check on `atlas`.
    bool atlasDone = false;
    // Cuts the location back to the name a caller would pass: 8 is the length of "uiatlas/", 12
    // that of ".spriteatlas". For "uiatlas/main.spriteatlas", 24 characters long, 24 - 8 - 12 = 4
    // are left: "main".
    std::string atlasName = atlasLocation.substr(8, atlasLocation.size() - 8 - 12);
    NewResLoadHelper::LoadSpriteAtlas(atlasName, [&](std::shared_ptr<eng::SpriteAtlas> a) {
        atlas = a;
        atlasDone = true;
    });
    ASSERT_TRUE(RunUntil([&] { return atlasDone; })) << Joined();
    EXPECT_TRUE(atlas) << atlasLocation;

    // The table is read within the call, without frames. A table that is not in the package gives
    // an empty result, not an error.
    auto table = PackageConfigTable("LanguageConfig");
    ASSERT_TRUE(table) << Joined();
    EXPECT_NE(table->find('['), std::string::npos);
    EXPECT_FALSE(PackageConfigTable("NoSuchTable"));

    // The sample scene: its components are all the framework's own.
    std::string sceneLocation = FindLocation("scene/samplescene", ".scene");
    // Checked when the content holds the scene, and skipped without failing when it does not.
    if (!sceneLocation.empty()) {
        std::shared_ptr<YOSceneHandle> scene;
        // Here "scene/" and ".scene" are 6 characters each, so "scene/samplescene.scene" with its
        // 23 leaves 23 - 12 = 11: "samplescene".
        NewResLoadHelper::LoadScene(sceneLocation.substr(6, sceneLocation.size() - 12),
                                    [&](std::shared_ptr<YOSceneHandle> s) { scene = s; });
        ASSERT_TRUE(RunUntil([&] { return scene != nullptr; })) << Joined();
        // Receiving a handle is not yet success, so its state is checked before the scene is taken
        // from it.
        EXPECT_TRUE(scene->Succeeded()) << sceneLocation << ": " << scene->Error();
        EXPECT_TRUE(scene->Scene());
    }
}

TEST_P(PackageModeOn, PoolAndWindowLoaderUseTheModule) {
    StartModule(eng::pkg::PlayMode::Offline);
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<ObjectPoolManager>());
    auto root = eng::Object::create("PoolRoot");
    // The last argument of CreateObjectPool picks the pool's load branch. Both have to work in
    // package mode, and the trace names the one that failed.
    for (bool useNewRes : {false, true}) {
        SCOPED_TRACE(useNewRes);
        NormalPool pool;
        pool.CreateObjectPool(useNewRes ? "New" : "Old", 10, 10.0f, root.get(), useNewRes);
        eng::Object* first = nullptr;
        pool.Spawn("UI/UIRoot", [&](eng::Object* o) { first = o; });
        ASSERT_TRUE(RunUntil([&] { return first != nullptr; })) << Joined();
        if (useNewRes) {
            eng::Object* second = nullptr;
            // The first copy is still in use, so a second one has to be made. No frame runs before
            // the check, which leaves the cached handle as its source.
            pool.Spawn("UI/UIRoot", [&](eng::Object* o) { second = o; });
            EXPECT_NE(second, nullptr) << "from the cached handle, at once";
        }
        // A missing template is answered with silence, not with null, so the test lets a few
        // frames pass and then checks that nothing was called.
        int none = 0;
        pool.Spawn("UI/Missing", [&](eng::Object*) { ++none; });
        player->runFrames(3);
        EXPECT_EQ(none, 0);
        pool.DestroyObjectPool();
    }
    PackageUILoader loader;
    std::shared_ptr<UITemplate> record;
    bool done = false;
    loader.LoadPrefab("UI/UIRoot", [&](std::shared_ptr<UITemplate> r) {
        record = r;
        done = true;
    });
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Name(), "UIRoot");
    // A second window of the same template before the first has given its handle back: each
    // release gives back one handle, the other window's stays.
    bool again = false;
    loader.LoadPrefab("UI/UIRoot", [&](std::shared_ptr<UITemplate> r) { again = r != nullptr; });
    ASSERT_TRUE(RunUntil([&] { return again; }));
    EXPECT_EQ(loader.Held("UI/UIRoot"), 2);
    // The release takes the path with its extension and Held without it, yet both mean the same
    // entry. The count goes 2, 1, 0 and stays at 0 on a release too many, so an unmatched one
    // cannot push it below zero.
    loader.UnloadUnusedBundle("UI/UIRoot.prefab");
    EXPECT_EQ(loader.Held("UI/UIRoot"), 1);
    loader.UnloadUnusedBundle("UI/UIRoot.prefab");
    EXPECT_EQ(loader.Held("UI/UIRoot"), 0);
    loader.UnloadUnusedBundle("UI/UIRoot.prefab");
    EXPECT_EQ(loader.Held("UI/UIRoot"), 0);
}

TEST_P(PackageModeOn, LoadGroupsCountEachPathOnceAndFinish) {
    StartModule(eng::pkg::PlayMode::Offline);
    std::vector<float> progress;
    auto group = std::make_shared<ResLoadGroup>([&](float p) { progress.push_back(p); });
    // Four calls make three members: the first two paths differ in letter case alone and fall
    // together. The last one does not exist, yet it has to count as finished, or the group would
    // wait for ever.
    group->AddResLoad("UI/UIRoot.prefab");
    group->AddResLoad("ui/uiroot.PREFAB");
    group->AddResLoad("Data/Config/LanguageConfig");
    group->AddResLoad("no/such/asset");
    EXPECT_EQ(group->LoadDict().size(), 3u);
    bool finished = false;
    // The lambda captures nothing and takes what it needs as parameters. Those live in the
    // coroutine's own frame, so it does no harm that the lambda itself is a temporary gone after
    // this statement. `finished` is a reference to a local that outlasts the wait.
    UpdateManager::StartRoutine([](std::shared_ptr<ResLoadGroup> g, bool& f) -> eng::Routine {
        co_await g->WaiteComplete();
        f = true;
    }(group, finished));
    ASSERT_TRUE(RunUntil([&] { return finished; }));
    ASSERT_EQ(progress.size(), 3u) << "once per member, the failed one included";
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // Without members there is no load whose end could wake the waiter, so the wait has to see by
    // itself that it is complete. The null progress callback must be tolerated as well.
    ResLoadGroup empty(nullptr);
    bool emptyDone = false;
    UpdateManager::StartRoutine([](ResLoadGroup& g, bool& f) -> eng::Routine {
        co_await g.WaiteComplete();
        f = true;
    }(empty, emptyDone));
    player->runFrames(1);
    EXPECT_TRUE(emptyDone);
}

// Runs the real start entry from its first step to StartGame. With the package mode on, the chain
// has to create the package module, read its configuration through the package variant and leave
// the asset-bundle module alone.
TEST_P(PackageModeOn, TheStartChainTakesTheAssetPackageModule) {
    // The flags are static and still hold the values of the previous form's run.
    PackageGameStart::configRead = PackageGameStart::bundleConfig = PackageGameStart::started =
        false;
    auto main = eng::Object::create("GameStart");
    main->add<PackageGameStart>();
    main->add<GameStartEntry>();
    ASSERT_TRUE(RunUntil([] { return PackageGameStart::started; })) << Joined();
    // Asks with HaveModule, which answers null for a module that was not made. GetModule makes one
    // on demand and would hide the difference.
    auto* yo = GameFrameEntry::HaveModule<YOResourcesModule>();
    ASSERT_NE(yo, nullptr);
    EXPECT_EQ(yo->PlayMode(), eng::pkg::PlayMode::Host) << "start-up asks for the host mode";
    EXPECT_TRUE(yo->IsInit);
    EXPECT_EQ(GameFrameEntry::HaveModule<AssetbundleModule>(), nullptr);
    EXPECT_TRUE(PackageGameStart::configRead);
    EXPECT_TRUE(ConfigRead::TableText("LanguageConfig", false, true)) << "the table reader too";
    EXPECT_FALSE(PackageGameStart::bundleConfig);
    EXPECT_TRUE(GameFrameEntry::GetModule<UIModule>().IsInit) << "the root came from the package";
}

TEST_P(PackageModeOn, SpriteAndTextureSettersLoadThroughTheModule) {
    StartModule(eng::pkg::PlayMode::Offline);
    std::string location = FindLocation("uiatlas/", ".spriteatlas");
    ASSERT_FALSE(location.empty());
    const std::string atlasName = location.substr(8, location.size() - 8 - 12);
    std::shared_ptr<eng::SpriteAtlas> atlas;
    // The atlas is loaded first just to learn the name of a sprite that it really contains.
    NewResLoadHelper::LoadSpriteAtlas(atlasName, [&](auto a) { atlas = a; });
    ASSERT_TRUE(RunUntil([&] { return atlas != nullptr; }));
    ASSERT_FALSE(atlas->sprites.empty());
    const std::string spriteName = atlas->sprites.begin()->first;

    auto holder = eng::Object::create("Icons");
    auto& a = eng::Object::create("A", holder.get())->add<eng::Image>();
    auto& b = eng::Object::create("B", holder.get())->add<eng::Image>();
    auto& sky = eng::Object::create("Sky", holder.get())->add<eng::Image>();
    auto& raw = eng::Object::create("Raw", holder.get())->add<eng::RawImage>();
    // Four setters, each on its own image: the plain sprite, the variant that returns its handle,
    // a sprite made from a texture, and a raw texture. They return before their loads are done, so
    // the images are awaited together.
    UIExtension::SetSprite(&a, spriteName, atlasName, false);
    auto handle = UIExtension::SetSpriteForNewRes(&b, spriteName, atlasName, false, true);
    EXPECT_TRUE(handle) << "the caller gets the handle";
    UIExtension::SetTexturesSprite(&sky, "Sample/sky", false);
    UIExtension::SetTextures(&raw, "Sample/sky");
    ASSERT_TRUE(RunUntil([&] {
        return a.sprite() && b.sprite() && sky.sprite() && raw.mainTexture();
    })) << Joined();
    EXPECT_EQ(a.sprite()->name, spriteName);
    EXPECT_EQ(sky.sprite()->pivot, (eng::Vec2{0, 0})) << "the whole texture, from its corner";
    EXPECT_EQ(sky.sprite()->name, sky.sprite()->texture->name);
}

// Pins the location text that each call hands to the package. Whether the asset exists does not
// matter, since LastLocation is noted when the load is asked for. The expected values differ in
// case, folder and extension from call to call, so bringing one helper into line with another
// would change which asset is looked up.
TEST_P(PackageModeOn, LocationsHandedToThePackage) {
    auto& early = GameFrameEntry::GetModule<YOResourcesModule>();
    // Loading before the module is initialised gives null and a log line, not a crash or a load
    // that waits.
    EXPECT_EQ(early.LoadAssetSync<eng::TextAsset>("data/config/LanguageConfig"), nullptr);
    EXPECT_TRUE(Logged("not Initialize"));
    auto& yo = StartModule(eng::pkg::PlayMode::Offline);
    int again = 0;
    GameFrameEntry::Initialize(
        yo, [&] { ++again; }, Args::Of(2, 0));
    EXPECT_EQ(again, 1) << "a second Init only calls back";
    // Takes any arguments and ignores them, so one lambda fits the callbacks of all the asset
    // types below.
    auto drop = [](auto&&...) {};
    // For the callback forms: the location is read straight after the call, without a frame in
    // between.
    auto last = [&](const std::function<void()>& call) {
        call();
        return yo.LastLocation();
    };
    // For the task forms: a routine awaits the task, and the location is read when it has resumed.
    // The awaited result is dropped, so a failed load still yields its location.
    auto awaited = [&](eng::Task<std::shared_ptr<YOAssetHandle>> t) {
        bool done = false;
        UpdateManager::StartRoutine(
            [](eng::Task<std::shared_ptr<YOAssetHandle>> t, bool& d) -> eng::Routine {
                co_await std::move(t);
                d = true;
            }(std::move(t), done));
        RunUntil([&] { return done; });
        return yo.LastLocation();
    };
    // The callback form gives a lower-case folder and no extension; the task form on the next line
    // keeps "Textures/" as written and adds ".png".
    EXPECT_EQ(last([&] { NewResLoadHelper::LoadTexture("bg/sky", drop); }), "textures/bg/sky");
    EXPECT_EQ(awaited(NewResLoadHelper::LoadTextureAsync("bg/sky")), "Textures/bg/sky.png");
    EXPECT_EQ(awaited(NewResLoadHelper::LoadSpriteAtlasAsync("Common/Main")),
              "uiatlas/common/main.spriteatlas");
    EXPECT_EQ(last([&] { NewResLoadHelper::LoadPrefab("UI/Main", drop); }),
              "prefabs/ui/main.prefab");
    // The same path through the module instead of the helper: the module adds the extension but
    // not the "prefabs/" folder.
    EXPECT_EQ(last([&] { yo.LoadPrefab("UI/Main", drop); }), "ui/main.prefab");
    EXPECT_EQ(last([&] { NewResLoadHelper::LoadMaterial("Glow", drop); }), "materials/glow.mat");
    // Unlike the helper, the module keeps the letter case of an atlas location.
    EXPECT_EQ(last([&] { yo.LoadSpriteAtlas("Common", drop); }), "UIAtlas/Common.spriteatlas");
    EXPECT_EQ(last([&] { NewResLoadHelper::LoadScene("Level/Map", drop); }),
              "scene/level/map.scene");
    EXPECT_EQ(awaited(yo.GetSpriteByTexture("Textures/Icon.png")), "textures/icon.png");
    // A bare name gets the folder and the extension, while the full path above is not extended
    // twice; both end at the same location.
    EXPECT_EQ(awaited(yo.GetSpriteByTexture("Icon")), "textures/icon.png");
    auto none = yo.LoadAsset("UI/Main", nullptr, Args::Of(3));
    ASSERT_TRUE(none) << "a null callback still returns the handle";
    EXPECT_EQ(none->GetArg<int>(0), 3);
    player->runFrames(2);
}

// Each test above runs once for each of these stored forms, so a difference between them shows up
// as a failure of one form alone.
INSTANTIATE_TEST_SUITE_P(Forms, PackageModeOn, ::testing::Values("qev", "stream", "memory"));

class PatchTest : public PackageModeOn {
protected:
    // The next version on the server: the current bundles and one more, tagged "level".
    void PublishVersion(const std::string& version, bool withExtra) {
        // Starts from the manifest on disk, not from the version now active. Each published
        // version thus holds the packed bundles plus at most the one extra, whatever was published
        // before it.
        std::ifstream in(content / "Android" / "ResPackage" / "DefaultPackage.manifest");
        std::string text((std::istreambuf_iterator<char>(in)), {}), error;
        auto m = eng::pkg::PackageManifest::parse(text, error);
        ASSERT_TRUE(m) << error;
        m->version = version;
        if (withExtra) {
            m->addBundle(
                {"extra_levels", "extra_levels.pkg", eng::pkg::LoadMethod::Normal, 10, {"level"}});
            // The asset refers to its bundle by name, so this has to match the name added just
            // above.
            m->addAsset("extra/levels", {"extra_levels", ""});
        }
        // The version text ends with a newline, which the reader has to strip: the manifest is
        // stored as, for example, "DefaultPackage_7.manifest" and would not be found otherwise.
        server.texts["DefaultPackage.version"] = version + "\n";
        server.texts["DefaultPackage_" + version + ".manifest"] = m->format();
    }
    bool RunPatch(PatchProcess process, bool& called) {
        PatchManager patch(process);
        // Writes to a member of the fixture and not to a local, because a V1 patch calls back
        // while its download still runs: the function has returned by then, and progress can still
        // arrive.
        patch.OnDownloadProgressCallback = [this](int, int done, std::int64_t, std::int64_t) {
            downloaded = done;
        };
        patch.StartPatch([&called] { called = true; });
        return RunUntil([&] { return called; });
    }
    int downloaded = 0;
};

// The blocks build on each other and cannot be reordered. After the offline part the module runs
// in host mode, and the active version goes from the packed one to 7, stays at 7 through the V1
// run of 8, and ends at 9.
TEST_P(PatchTest, PatchStepsByPlayModeAndVersion) {
    {
        SCOPED_TRACE("offline: no request");
        StartModule(eng::pkg::PlayMode::Offline);
        bool called = false;
        ASSERT_TRUE(RunPatch(PatchProcess::V2, called));
        EXPECT_TRUE(Logged(" 当前为单机模式跳过热更过程"));
        EXPECT_TRUE(server.requests.empty());
        TagPatchManager tags;
        std::string error;
        bool tagCalled = false;
        tags.ErrorAction = [&](const std::string& e) { error = e; };
        // In offline mode a tag download has nothing it could do: it reports through ErrorAction
        // and does not run the callback.
        tags.StartPatch({"level"}, [&] { tagCalled = true; });
        player->runFrames(2);
        EXPECT_EQ(error, "当前为单机模式 无法使用下载功能");
        EXPECT_FALSE(tagCalled);
    }
    // The play mode is fixed at initialisation, so the module and the package system are both torn
    // down before the host mode starts.
    GameFrameEntry::Shutdown();
    eng::pkg::PackageSystem::destroy();
    auto& yo = StartModule(eng::pkg::PlayMode::Host);
    EXPECT_TRUE(Logged("GetHostServerURL==https://cdn.test/Team3/com.test.game/1.0.0"));
    const std::string current = yo.Package()->getPackageVersion();
    {
        SCOPED_TRACE("no version on the server");
        bool called = false;
        // A server that has no version text does not stop the game: the failure is logged and the
        // patch still calls back.
        ASSERT_TRUE(RunPatch(PatchProcess::V2, called));
        EXPECT_TRUE(Logged("404 DefaultPackage.version"));
    }
    {
        SCOPED_TRACE("same version");
        // Offers the version that is already active, so the patch ends before any manifest is
        // compared.
        PublishVersion(current, false);
        bool called = false;
        ASSERT_TRUE(RunPatch(PatchProcess::V2, called));
        EXPECT_TRUE(Logged("本地版本号超前 跳过热更"));
    }
    {
        SCOPED_TRACE("newer, nothing to download: the manifest switches");
        // A newer number over the same bundles: there is nothing to fetch, but the new manifest
        // still has to become the active one.
        PublishVersion("7", false);
        bool called = false;
        ASSERT_TRUE(RunPatch(PatchProcess::V2, called));
        EXPECT_EQ(yo.Package()->getPackageVersion(), "7");
        EXPECT_EQ(downloaded, 0);
    }
    {
        SCOPED_TRACE("V1 calls back while the download runs");
        PublishVersion("8", true);
        // Stays on for the rest of this test, so from here on a download ends when Release is
        // called.
        server.holdDownloads = true;
        bool called = false;
        ASSERT_TRUE(RunPatch(PatchProcess::V1, called));
        EXPECT_EQ(server.held.size(), 1u) << "still downloading";
        server.Release();
        EXPECT_EQ(yo.Package()->getPackageVersion(), "7") << "V1 does not switch the manifest";
        // The V1 run has left the file in the cache. Without removing it, version 9 would find its
        // extra bundle already there and have nothing to wait for.
        fs::remove(yo.Package()->cacheRoot() / "extra_levels.pkg");
    }
    {
        SCOPED_TRACE("V2 waits for the download, then switches");
        PublishVersion("9", true);
        server.holdDownloads = true;
        bool called = false;
        // Not done through RunPatch, which runs frames until the callback comes: under V2 that
        // cannot happen before the held download is released.
        PatchManager patch(PatchProcess::V2);
        patch.StartPatch([&] { called = true; });
        player->runFrames(3);
        EXPECT_FALSE(called);
        server.Release();
        ASSERT_TRUE(RunUntil([&] { return called; }));
        EXPECT_EQ(yo.Package()->getPackageVersion(), "9");
        EXPECT_TRUE(fs::exists(yo.Package()->cacheRoot() / "extra_levels.pkg"));
    }
}

// As the header's example has it: the caller's manager is gone while the patch runs, and
// another manager with other settings now lives where it did (as a reused stack frame would).
TEST_P(PatchTest, AManagerGoneMidPatchLeavesTheRoutineWhole) {
    auto& yo = StartModule(eng::pkg::PlayMode::Host);
    PublishVersion("5", true);
    server.holdDownloads = true;
    bool called = false, tagsOver = false;
    int progress = 0, foreign = 0;
    // An optional keeps its value in place, so after reset and emplace the second manager lives at
    // the address of the first. A routine that still read its settings through the old manager
    // would now see V1 and the foreign callback, and the checks below would notice.
    std::optional<PatchManager> patch;
    patch.emplace(PatchProcess::V2);
    patch->OnDownloadProgressCallback = [&](int, int done, std::int64_t, std::int64_t) {
        progress = done;
    };
    patch->StartPatch([&] { called = true; });
    patch.reset();
    patch.emplace(PatchProcess::V1);
    patch->OnDownloadProgressCallback = [&](int, int, std::int64_t, std::int64_t) { ++foreign; };
    player->runFrames(3);
    ASSERT_EQ(server.held.size(), 1u);
    // V1 calls back while the download runs, so a routine that had picked up the new manager's
    // process would have set `called` by now.
    EXPECT_FALSE(called) << "still the V2 routine: it waits for the download";
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return called; }));
    // One finished file, reported to the first manager's callback, although that manager was
    // destroyed before the download began to report.
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(yo.Package()->getPackageVersion(), "5");
    patch.reset();

    // The tag download likewise.
    fs::remove(yo.Package()->cacheRoot() / "extra_levels.pkg");
    std::optional<TagPatchManager> tags;
    tags.emplace();
    tags->OnDownloadOverCallback = [&](bool ok) { tagsOver = ok; };
    // The level file was just removed from the cache, so there is something to download. The start
    // callback is left empty, as the end of a tag download is told by the over callback.
    tags->StartPatch({"level"}, {});
    tags.reset();
    tags.emplace();
    tags->OnDownloadOverCallback = [&](bool) { ++foreign; };
    // Waits until the download has really been asked for. Releasing earlier would empty a list
    // with nothing in it, and the download would then stay held.
    ASSERT_TRUE(RunUntil([&] { return !server.held.empty(); }));
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return tagsOver; }));
    EXPECT_EQ(foreign, 0);
}

TEST_P(PatchTest, TagDownloadsInHostMode) {
    auto& yo = StartModule(eng::pkg::PlayMode::Host);
    (void)yo;
    {
        SCOPED_TRACE("no file carries the tags");
        TagPatchManager tags;
        bool called = false, over = false;
        tags.OnDownloadOverCallback = [&](bool) { over = true; };
        // Nothing to download is not an error: the start callback runs and the over callback stays
        // silent, the reverse of the block below.
        tags.StartPatch({"nothing-tagged"}, [&] { called = true; });
        player->runFrames(1);
        EXPECT_TRUE(called);
        EXPECT_FALSE(over);
    }
    {
        SCOPED_TRACE("tagged files download; the end is told by the over callback");
        PublishVersion("3", true);
        bool switched = false;
        PatchManager patch(PatchProcess::V2);
        // A full V2 patch first, because the packed manifest has no "level" tag: the tag is known
        // once version 3 is active.
        patch.StartPatch([&] { switched = true; });
        RunUntil([&] { return switched; });
        // The patch has fetched the extra bundle along with the rest, so it is removed again to
        // give the tag download some work.
        fs::remove(yo.Package()->cacheRoot() / "extra_levels.pkg");
        TagPatchManager tags;
        bool called = false;
        int over = 0;
        // One number covers both the result and the count: a single success gives 1, two give 2,
        // and a failure adds 100. The check for exactly 1 rules out the others.
        tags.OnDownloadOverCallback = [&](bool ok) { over += ok ? 1 : 100; };
        tags.StartPatch({"level"}, [&] { called = true; });
        RunUntil([&] { return over > 0; });
        EXPECT_FALSE(called);
        EXPECT_EQ(over, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PatchTest, ::testing::Values("qev"));

// A class of its own so that it can be given another stored form: the tests of PackageModeOn are
// not run again for a derived fixture, so "plain" applies to the test below alone.
class SimulatedBuild : public PackageModeOn {};

// In this mode the module has to initialise and load a template from a package written in the
// plain form; making a copy proves that the content itself was read, not just its entry.
TEST_P(SimulatedBuild, EditorSimulationReadsTheSimulatedManifest) {
    StartModule(eng::pkg::PlayMode::EditorSimulate);
    std::shared_ptr<YOAssetHandle> root;
    NewResLoadHelper::LoadPrefabOri("UI/UIRoot", [&](auto h) { root = h; });
    ASSERT_TRUE(RunUntil([&] { return root != nullptr; }));
    EXPECT_TRUE(root->Instantiate());
}

INSTANTIATE_TEST_SUITE_P(Forms, SimulatedBuild, ::testing::Values("plain"));

}  // namespace
}  // namespace gf::test
