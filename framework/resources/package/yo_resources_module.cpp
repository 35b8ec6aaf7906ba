/*
 * Opens the asset package in the requested play mode and turns framework load calls into package
 * operations. Init starts the package's initialisation, and OnPackageInitialized then sets IsInit,
 * installs the bundle locator and runs InitCallBack. The callback-style asset loads go through
 * Load, which wraps the operation in a handle, and the awaitable ones reach it through
 * AwaitHandle. Before a package exists, asynchronous loads still return a handle, which fails in
 * the next frame, whereas the synchronous load returns null until IsInit is set.
 */
#include "framework/resources/package/yo_resources_module.h"

#include <limits>

#include "engine/assets/service.h"
#include "engine/assets/types.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/global/utils.h"
#include "framework/resources/package/package_services.h"

namespace gf {
namespace {

YOResourcesModule::Hooks& hooks() {
    // Built on first use, so SetHooks works no matter in which order other statics are
    // constructed.
    static YOResourcesModule::Hooks h;
    return h;
}

std::string Lower(const std::string& s) {
    return eng::pkg::lowerAscii(s);
}

}  // namespace

void YOResourcesModule::SetHooks(Hooks h) {
    hooks() = std::move(h);
}

std::filesystem::path YOResourcesModule::BuildinRootDirectory() {
    return eng::app().contentPath() / AppSetting::PlatformName() / "ResPackage";
}

std::string YOResourcesModule::BuildHostServerUrl(TeamType team) {
    // An unset hook counts as an empty string and the slashes stay: answers D, P and 1.2 give
    // "D/P/1.2", no hooks at all give "//".
    auto ask = [](const auto& f, auto... a) { return f ? f(a...) : std::string(); };
    std::string url = ask(hooks().cdnDomainByTeam, team) + "/" + ask(hooks().packageName) + "/" +
                      ask(hooks().installVersion);
    CLog::FrameworkLog("GetHostServerURL==" + url);
    return url;
}

void YOResourcesModule::Init(const Args& args) {
    // A repeated call after success only runs InitCallBack again. A call during a running
    // initialisation returns quietly, because the pending completion will run the callback. After
    // a failure both flags are false, so Init may be called again.
    if (IsInit || initStarted_) {
        if (IsInit && InitCallBack) InitCallBack();
        return;
    }
    playMode_ = static_cast<eng::pkg::PlayMode>(args.Get<int>(0).value_or(0));
    auto team = static_cast<TeamType>(args.Get<int>(1).value_or(0));
    eng::pkg::PackageSystem::initialize();
    eng::pkg::PackageSystem::setOperationSystemMaxTimeSlice(
        std::numeric_limits<std::int64_t>::max());
    // Raised before the operation starts, so that a second Init cannot start another one beside
    // it.
    initStarted_ = true;
    // The completion captures a plain this, so the module must outlive the operation.
    InitPackage(team)->onCompleted([this](eng::pkg::Operation& op) { OnPackageInitialized(op); });
}

std::shared_ptr<eng::pkg::Operation> YOResourcesModule::InitPackage(TeamType team) {
    // A package already registered under this name is reused, for example when Init runs again
    // after a failed attempt. Only a newly created one is made the default here.
    package_ = eng::pkg::PackageSystem::tryGetPackage(PackageName);
    if (!package_) {
        package_ = &eng::pkg::PackageSystem::createPackage(PackageName);
        eng::pkg::PackageSystem::setDefaultPackage(*package_);
    }
    eng::pkg::InitializeParameters p;
    p.mode = playMode_;
    switch (playMode_) {
        case eng::pkg::PlayMode::Host: {
            p.decryption = std::make_shared<BundleDecryptionServices>();
            p.buildinQuery = std::make_shared<GameQueryServices>(package_);
            p.deliveryQuery = std::make_shared<DefaultDeliveryQueryServices>();
            std::string base = BuildHostServerUrl(team);
            p.remote = std::make_shared<PackageRemoteServices>(base, BuildHostServerUrl(team));
            p.buildinRoot = BuildinRootDirectory();
            break;
        }
        case eng::pkg::PlayMode::Offline:
            p.decryption = std::make_shared<BundleDecryptionServices>();
            p.buildinRoot = BuildinRootDirectory();
            break;
        case eng::pkg::PlayMode::EditorSimulate:
            // With the package name "DefaultPackage" this is Simulate/DefaultPackage.manifest
            // under the built-in root. This mode sets neither decryption nor buildinRoot.
            p.simulateManifestPath =
                BuildinRootDirectory() / "Simulate" / (std::string(PackageName) + ".manifest");
            break;
        default:
            break;
    }
    return package_->initialize(std::move(p));
}

void YOResourcesModule::OnPackageInitialized(eng::pkg::Operation& op) {
    // Cleared on either outcome; after a failure this is what lets a later Init through.
    initStarted_ = false;
    if (op.succeeded()) {
        CLog::FrameworkLog("资源包初始化成功");
        // Set before InitCallBack runs, so the callback can already use the synchronous load.
        IsInit = true;
        // References inside loaded assets name content bundles; they come from the package.
        if (auto* assets = eng::Player::hasCurrent() ? eng::player().get<eng::Assets>() : nullptr)
            assets->setLocator([](const std::string& name, std::string& error) {
                // Looked up by name on each call, so the locator holds no pointer to the module or
                // the package and reports an error if the package has gone.
                auto* pkg = eng::pkg::PackageSystem::tryGetPackage(PackageName);
                if (!pkg) {
                    error = "the asset package is gone";
                    return std::shared_ptr<eng::Bundle>();
                }
                std::string location = name;
                // The suffix is 7 characters long: "ui/card.bundle" becomes "ui/card". Names
                // without it pass unchanged.
                if (location.ends_with(".bundle")) location.resize(location.size() - 7);
                return pkg->openBundleAt(location, error);
            });
    } else {
        CLog::Error("资源包初始化失败：", op.error());
    }
    // Runs after a failure too, so a callback that needs the package has to check IsInit.
    if (InitCallBack) InitCallBack();
}

// Common path of the single-asset asynchronous loads. It uses the location exactly as given, so
// any lower-casing or extension must be applied by the caller. An empty kind names no particular
// asset type.
std::shared_ptr<YOAssetHandle> YOResourcesModule::Load(const std::string& location,
                                                       std::string_view kind,
                                                       HandleCallback callback, Args args) {
    lastLocation_ = location;
    std::shared_ptr<eng::pkg::AssetHandle> h;
    if (package_)
        h = package_->loadAssetAsync(location, kind);
    else {
        // Failing through a real operation in the next frame keeps one contract for callers: they
        // get a non-null handle and their callback still runs.
        h = std::make_shared<eng::pkg::AssetHandle>();
        eng::pkg::finishNextFrame(h, false, "the package is not initialised");
    }
    auto handle = std::make_shared<YOAssetHandle>(h);
    handle->SetArgs(std::move(args));  // before the callback can run
    // The lambda shares ownership of the wrapper, so the callback gets the same handle, arguments
    // included, even if the caller dropped the returned pointer.
    if (callback) h->onCompleted([handle, callback](eng::pkg::Operation&) { callback(handle); });
    return handle;
}

std::shared_ptr<YOAssetHandle> YOResourcesModule::LoadAsset(const std::string& path,
                                                            HandleCallback callback, Args args) {
    return Load(Lower(path), {}, std::move(callback), std::move(args));
}

// The extension is added here, so callers leave it out: "Prefabs/Card" loads
// "prefabs/card.prefab".
std::shared_ptr<YOAssetHandle> YOResourcesModule::LoadPrefab(const std::string& path,
                                                             HandleCallback callback, Args args) {
    return Load(Lower(path + ".prefab"), eng::TemplateAsset::kKind, std::move(callback),
                std::move(args));
}

// The handle is not returned, so the callback is the only way to reach the result.
void YOResourcesModule::LoadAssetNoExtName(const std::string& path, HandleCallback callback,
                                           Args args) {
    Load(Lower(path), {}, std::move(callback), std::move(args));
}

std::shared_ptr<YOAssetHandle> YOResourcesModule::LoadSpriteAtlas(const std::string& name,
                                                                  HandleCallback callback,
                                                                  Args args) {
    return Load("UIAtlas/" + name + ".spriteatlas", eng::SpriteAtlas::kKind, std::move(callback),
                std::move(args));
}

std::shared_ptr<YOAssetHandle> YOResourcesModule::LoadAsset(const std::string& path, int,
                                                            HandleCallback callback, Args args) {
    return Load(path, {}, std::move(callback), std::move(args));
}

std::shared_ptr<YOAssetHandle> YOResourcesModule::LoadAllAssets(const std::string& location,
                                                                HandleCallback callback) {
    lastLocation_ = location;
    std::shared_ptr<eng::pkg::AssetHandle> h;
    if (package_)
        h = package_->loadAllAssetsAsync(location);
    else {
        h = std::make_shared<eng::pkg::AssetHandle>();
        eng::pkg::finishNextFrame(h, false, "the package is not initialised");
    }
    auto handle = std::make_shared<YOAssetHandle>(h);
    if (callback) h->onCompleted([handle, callback](eng::pkg::Operation&) { callback(handle); });
    return handle;
}

std::shared_ptr<YOSceneHandle> YOResourcesModule::LoadScene(const std::string& sceneName,
                                                            SceneCallback callback, bool,
                                                            LoadProgressHandler, Args args) {
    // A scene named "Main" becomes "scene/main.scene".
    lastLocation_ = "scene/" + Lower(sceneName) + ".scene";
    std::shared_ptr<eng::pkg::SceneHandle> h;
    if (package_)
        h = package_->loadSceneAsync(lastLocation_, false, 100);
    else {
        h = std::make_shared<eng::pkg::SceneHandle>();
        eng::pkg::finishNextFrame(h, false, "the package is not initialised");
    }
    auto handle = std::make_shared<YOSceneHandle>(h);
    handle->SetArgs(std::move(args));
    if (callback) h->onCompleted([handle, callback](eng::pkg::Operation&) { callback(handle); });
    return handle;
}

std::shared_ptr<YOAssetHandle> YOResourcesModule::LoadAssetSyncRaw(const std::string& path,
                                                                   std::string_view kind) {
    // IsInit is set only after InitPackage has assigned package_, so passing this test also means
    // the pointer below is not null. Callers must check the returned pointer itself, not just
    // Succeeded.
    if (!IsInit) {
        CLog::Error("not Initialize");
        return nullptr;
    }
    lastLocation_ = Lower(path);
    return std::make_shared<YOAssetHandle>(package_->loadAssetSync(lastLocation_, kind));
}

// The strings are taken by value because a coroutine outlives the call expression; references to
// the callers' temporaries would dangle after the first suspension.
eng::Task<std::shared_ptr<YOAssetHandle>> YOResourcesModule::AwaitHandle(std::string location,
                                                                         std::string kind,
                                                                         std::string) {
    auto handle = Load(location, kind, nullptr, Args());
    auto raw = handle->Handle();
    // Waits for the end of the operation, not for success. The handle returned is never null, so
    // callers check Succeeded or mainObject.
    co_await eng::wait::op(raw);
    // Runs only for a template that really loaded, since mainObject is null after a failure.
    if (kind == eng::TemplateAsset::kKind && handle->mainObject()) Utils::ResetShader(nullptr);
    co_return handle;
}

eng::Task<std::shared_ptr<YOAssetHandle>> YOResourcesModule::LoadPrefabAsync(
    const std::string& path, const std::string&) {
    return AwaitHandle(Lower(path + ".prefab"), std::string(eng::TemplateAsset::kKind), path);
}

eng::Task<std::shared_ptr<YOAssetHandle>> YOResourcesModule::GetSpriteByTexture(
    const std::string& path) {
    // A short path gets folder and extension: "Icons/Gold" becomes "textures/icons/gold.png". A
    // path that already contains "Textures/" is taken as complete and must bring its own
    // extension.
    std::string location =
        path.find("Textures/") == std::string::npos ? "Textures/" + path + ".png" : path;
    return AwaitHandle(Lower(location), std::string(eng::Texture::kKind), path);
}

eng::Task<std::shared_ptr<YOAssetHandle>> YOResourcesModule::LoadSpriteAtlasAsync(
    const std::string& uiAtlasName) {
    return AwaitHandle(Lower("UIAtlas/" + uiAtlasName + ".spriteatlas"),
                       std::string(eng::SpriteAtlas::kKind), uiAtlasName);
}

std::string YOResourcesModule::GetBundleName(const std::string& location) const {
    // Each step tolerates null, so a missing package, manifest or bundle ends in an empty string.
    // The location is looked up as given, without lower-casing.
    const eng::pkg::PackageManifest* m = package_ ? package_->activeManifest() : nullptr;
    const eng::pkg::PackageBundle* b = m ? m->bundleOf(location) : nullptr;
    return b ? b->file : std::string();
}

void YOResourcesModule::UnloadUnusedAssets() {
    // Does nothing before the first Init has obtained a package.
    if (package_) package_->unloadUnusedAssets();
}

}  // namespace gf
