/*
 * Turns asset paths into bundle and asset names, has AssetBundleManager load them, and hands the
 * result to a waiting task or a callback. Assets and templates go through LoadAssetCore, which
 * waits on the manager's operation and checks the kind; scenes go through LoadSceneFromBundle,
 * which polls progress frame by frame. Callback requests run as routines started on UpdateManager,
 * while the awaitable ones are wrapped in StartHot. Prefab loads and callback asset loads share
 * objectCache_, which lasts until Shutdown. Init must come first, because it creates the manager
 * and loads the manifest.
 */
#include "framework/resources/asset_bundle_module.h"
#include "engine/assets/paths.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/core/scenes.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/hot_task.h"
#include "framework/resources/resources_module.h"

namespace gf {

namespace {

// Splits on the forward slash alone: "UI/ConfirmUI" gives "ConfirmUI", "ConfirmUI" comes back
// whole, and "UI/" gives an empty string.
std::string lastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size test has to come first. With a suffix longer than s, the unsigned subtraction would
// wrap to a huge offset and substr would throw.
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

// The path must already carry its type ending, such as the ".mat" LoadMaterial adds, since just
// the bundle extension is appended here.
std::string AssetbundleModule::AssetBundleName(const std::string& bundlePath) {
    return ToLowerName(bundlePath) + std::string(eng::paths::kBundleExtension);
}

// The template suffix is joined on before ToLowerName and the bundle extension after it, so the
// suffix is converted together with the path and the extension is used as it stands.
std::string AssetbundleModule::PrefabBundleName(const std::string& path) {
    return ToLowerName(path + std::string(eng::paths::kTemplateSuffix)) +
           std::string(eng::paths::kBundleExtension);
}

std::string AssetbundleModule::PrefabAssetName(const std::string& path,
                                               const std::string& assetName) {
    return assetName.empty() ? lastSegment(path) : assetName;
}

// The ending is tested before the extension is added, so it does not appear twice when
// kSceneSuffix already ends with it.
std::string AssetbundleModule::SceneBundleName(const std::string& scenePath) {
    std::string name = "scene/" + ToLowerName(scenePath) + std::string(eng::paths::kSceneSuffix);
    if (!endsWith(name, eng::paths::kBundleExtension)) name += eng::paths::kBundleExtension;
    return name;
}

// Unlike the bundle name, the level name keeps its letter case: "Battle/Arena01" gives "Arena01".
std::string AssetbundleModule::SceneLevelName(const std::string& scenePath) {
    return lastSegment(scenePath);
}

// Once initialised, a repeated call just runs InitCallBack again and does not reload the manifest.
// Shutdown resets IsInit, so the next Init goes through the full start again.
void AssetbundleModule::Init(const Args&) {
    if (IsInit) {
        if (InitCallBack) InitCallBack();
        return;
    }
    // The manager has to exist before the routine below starts, because the routine's first step
    // is LoadManifest.
    AssetBundleManager::Initialize();
    spriteCache_.clear();
    textureCache_.clear();
    UpdateManager::StartRoutine(ManifestInitRoutine());
}

eng::Routine AssetbundleModule::ManifestInitRoutine() {
    auto op = AssetBundleManager::LoadManifest(AppSetting::MineGameName());
    co_await eng::wait::op(op);
    // The flag turns true two frame waits before InitCallBack runs. Code that needs the stored
    // manifest should wait for the callback and not test IsInit.
    IsInit = true;
    co_await eng::wait::nextFrame();
    // By now the manager's own pass has stored the manifest.
    co_await eng::wait::nextFrame();
    CLog::AssetBundleLog("AssetbundleModule初始化完成");
    if (InitCallBack) InitCallBack();
}

void AssetbundleModule::Shutdown() {
    // The caches let go of their assets before the manager shuts down. Assets a caller still holds
    // through its own shared pointer are not affected.
    spriteCache_.clear();
    textureCache_.clear();
    objectCache_.clear();
    AssetBundleManager::Shutdown();
    IsInit = false;
}

std::shared_ptr<eng::Asset> AssetbundleModule::GetCachedObject(const std::string& key) const {
    auto it = objectCache_.find(key);
    return it == objectCache_.end() ? nullptr : it->second;
}

void AssetbundleModule::CacheObject(const std::string& key, std::shared_ptr<eng::Asset> object) {
    objectCache_[key] = std::move(object);
}

eng::Task<std::shared_ptr<eng::Asset>> AssetbundleModule::LoadAssetCore(std::string bundleName,
                                                                        std::string assetName,
                                                                        std::string kind) {
    auto op = AssetBundleManager::LoadAssetAsync(bundleName, assetName, kind);
    co_await eng::wait::op(op);
    auto asset = op->GetAssetRaw();
    // An asset of another kind is treated as a failed load: it becomes null and is logged below,
    // so callers have one case to handle.
    if (asset && asset->kind() != kind) asset = nullptr;
    if (!asset) CLog::Error("加载资源失败:" + bundleName + "  AssName:" + assetName);
    co_return asset;
}

eng::Task<std::shared_ptr<eng::Asset>> AssetbundleModule::LoadAssetRaw(
    const std::string& bundlePath, const std::string& assetName, std::string_view kind) {
    // The name and kind are turned into owned strings before the coroutine begins, so the caller's
    // arguments need not outlive this call. This route neither reads nor fills objectCache_,
    // unlike the callback form.
    return StartHot(LoadAssetCore(AssetBundleName(bundlePath), assetName, std::string(kind)));
}

void AssetbundleModule::SynLoadAssetRaw(const std::string& bundlePath, const std::string& assetName,
                                        std::string_view kind,
                                        std::function<void(std::shared_ptr<eng::Asset>)> callback) {
    UpdateManager::StartRoutine(SynAssetRoutine(AssetBundleName(bundlePath), assetName,
                                                std::string(kind), std::move(callback)));
}

eng::Routine AssetbundleModule::SynAssetRoutine(
    std::string bundleName, std::string assetName, std::string kind,
    std::function<void(std::shared_ptr<eng::Asset>)> callback) {
    std::string key = bundleName + assetName;
    // A hit returns without asking the manager, so it adds no bundle reference; match releases to
    // real loads, not to requests. The key leaves out the kind, so asking for a cached asset as
    // another kind yields null.
    if (auto cached = GetCachedObject(key)) {
        if (callback) callback(cached->kind() == kind ? cached : nullptr);
        co_return;
    }
    auto asset = co_await LoadAssetCore(bundleName, assetName, kind);
    // A failed load stores null here. GetCachedObject returns null for that entry just as for an
    // absent one, so the next request tries the load again.
    CacheObject(key, asset);
    if (callback) callback(asset);
}

eng::Task<eng::Ref<eng::Object>> AssetbundleModule::PrefabTask(std::string path,
                                                               std::string assetName) {
    // The default name must be filled in before the key is built. Otherwise a request with no name
    // and one that spells out the last path segment would be cached apart.
    assetName = PrefabAssetName(path, assetName);
    std::string bundleName = PrefabBundleName(path);
    std::string key = bundleName + assetName;
    auto object = GetCachedObject(key);
    if (!object) {
        object =
            co_await LoadAssetCore(bundleName, assetName, std::string(eng::TemplateAsset::kKind));
        CacheObject(key, object);
    }
    // The kind is checked again because a cached object may have been stored by a request for
    // another kind, and the static_cast below relies on it.
    if (!object || object->kind() != eng::TemplateAsset::kKind)
        throw std::runtime_error("no template " + assetName + " in " + bundleName);
    std::string error;
    // The cached template is shared and each request gets its own instance of it, so changing one
    // copy leaves later ones as the template defines them.
    auto copy = eng::instantiate(static_cast<eng::TemplateAsset&>(*object),
                                 eng::InstantiateOptions{}, &error);
    if (!copy) throw std::runtime_error(error);
    co_return copy;
}

eng::Task<eng::Ref<eng::Object>> AssetbundleModule::LoadPrefab(const std::string& path,
                                                               const std::string& assetName) {
    return StartHot(PrefabTask(path, assetName));
}

void AssetbundleModule::SynLoadPrefab(const std::string& path,
                                      std::function<void(eng::Ref<eng::Object>)> callback,
                                      const std::string& assetName) {
    UpdateManager::StartRoutine(SynPrefabRoutine(path, assetName, std::move(callback)));
}

eng::Routine AssetbundleModule::SynPrefabRoutine(
    std::string path, std::string assetName, std::function<void(eng::Ref<eng::Object>)> callback) {
    eng::Ref<eng::Object> copy;
    // Just the load is inside the try. An exception thrown by the callback itself is not caught
    // here.
    try {
        copy = co_await PrefabTask(path, assetName);
    } catch (const std::exception& e) {
        // No template, no copy: the callback is not called.
        eng::log::error(e.what());
        co_return;
    }
    if (callback) callback(copy);
}

eng::Task<std::shared_ptr<eng::Material>> AssetbundleModule::LoadMaterial(const std::string& path) {
    // The asset name comes from the bare path, before the ending is added: "UI/Glow" asks for
    // asset "Glow" with bundle path "Materials/UI/Glow.mat".
    return LoadAsset<eng::Material>("Materials/" + path + ".mat", lastSegment(path));
}

void AssetbundleModule::SynLoadMaterial(
    const std::string& path, std::function<void(std::shared_ptr<eng::Material>)> callback) {
    SynLoadAsset<eng::Material>("Materials/" + path + ".mat", lastSegment(path),
                                std::move(callback));
}

eng::Task<std::shared_ptr<eng::SpriteAtlas>> AssetbundleModule::LoadSpriteAtlas(
    const std::string& path) {
    return LoadAsset<eng::SpriteAtlas>("UIAtlas/" + path + ".spriteatlas", lastSegment(path));
}

void AssetbundleModule::SynLoadSpriteAtlas(
    const std::string& path, std::function<void(std::shared_ptr<eng::SpriteAtlas>)> callback) {
    SynLoadAsset<eng::SpriteAtlas>("UIAtlas/" + path + ".spriteatlas", lastSegment(path),
                                   std::move(callback));
}

eng::Task<void> AssetbundleModule::LoadSceneFromBundle(std::string bundleName,
                                                       std::string levelName, bool additive,
                                                       std::function<void(float)> progress) {
    double start = eng::player().realtime();
    auto op = AssetBundleManager::LoadLevelAsync(bundleName, levelName, additive);
    while (op->Progress() < 1.f) {
        co_await eng::wait::endOfFrame();
        if (progress) progress(op->Progress());
        // Ends the wait for an operation that finishes while its progress is still below 1; the
        // loop condition alone would keep waiting.
        if (op->IsDone()) break;
    }
    // Covers that early exit and a load already at 1 on entry. With readings of 0.4, 0.9 and 1,
    // the listener receives 0.4, 0.9, 1 and then 1 again, so it must accept a repeated final
    // value.
    if (progress) progress(1.f);
    double seconds = eng::player().realtime() - start;
    eng::log::info("Finished loading scene " + levelName + " in " + fmt::format("{:.3f}", seconds) +
                   " seconds");
    eng::log::info("当前场景 " + eng::scenes().active().name());
}

eng::Task<void> AssetbundleModule::LoadScene(const std::string& scenePath, bool additive,
                                             std::function<void(float)> progress) {
    return StartHot(LoadSceneFromBundle(SceneBundleName(scenePath), SceneLevelName(scenePath),
                                        additive, std::move(progress)));
}

void AssetbundleModule::SynLoadScene(const std::string& scenePath, bool additive,
                                     std::function<void(const std::string&)> completed,
                                     std::function<void(float)> progress) {
    UpdateManager::StartRoutine(
        SynSceneRoutine(scenePath, additive, std::move(completed), std::move(progress)));
}

eng::Routine AssetbundleModule::SynSceneRoutine(std::string scenePath, bool additive,
                                                std::function<void(const std::string&)> completed,
                                                std::function<void(float)> progress) {
    co_await LoadSceneFromBundle(SceneBundleName(scenePath), SceneLevelName(scenePath), additive,
                                 std::move(progress));
    // The name passed is that of the scene active now, not the requested level, so after an
    // additive load the two may differ.
    if (completed) completed(eng::scenes().active().name());
}

// Filled through AddSprite alone; loading an atlas puts nothing here. A miss returns null and adds
// no entry.
std::shared_ptr<eng::Sprite> AssetbundleModule::GetSprite(const std::string& name) const {
    auto it = spriteCache_.find(name);
    return it == spriteCache_.end() ? nullptr : it->second;
}

void AssetbundleModule::AddSprite(const std::string& name, std::shared_ptr<eng::Sprite> sprite) {
    spriteCache_[name] = std::move(sprite);
}

std::shared_ptr<eng::Texture> AssetbundleModule::GetTexture2D(const std::string& name) const {
    auto it = textureCache_.find(name);
    return it == textureCache_.end() ? nullptr : it->second;
}

// Stores the texture and returns nothing, in spite of the name. An earlier texture under the same
// name is replaced.
void AssetbundleModule::AddGetTexture2D(const std::string& name,
                                        std::shared_ptr<eng::Texture> texture) {
    textureCache_[name] = std::move(texture);
}

}  // namespace gf
