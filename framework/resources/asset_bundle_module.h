// Typed loads by path in the bundle-manifest mode: templates (handed out as fresh copies),
// materials, sprite atlases, any asset kind and scenes. Initialising it creates the bundle
// manager and loads the running game's manifest bundle.
//
//   auto& ab = gf::GameFrameEntry::GetModule<gf::AssetbundleModule>();
//   ab.SynLoadPrefab("Prefabs/UI/ConfirmUI", [](eng::Ref<eng::Object> ui) { ... });
//   auto atlas = co_await ab.LoadSpriteAtlas("Common");        //
//   uiatlas/common.spriteatlas.bundle
//
// Results arrive on the main thread in a later frame. Nothing is released here: the bundles a
// load references stay referenced until released through the bundle manager.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/types.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/template.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/resources/hot_task.h"

namespace gf {

// Failure shows differently by family. A failed asset load delivers null, both to the awaiting
// caller and to the callback. A failed prefab load throws inside its task, and the callback form
// logs the error and skips the callback, so code waiting on SynLoadPrefab must not count on being
// called.
class AssetbundleModule : public GameFrameModule {
public:
    int Priority() const override { return 120; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    void Shutdown() override;

    // An empty assetName means the last segment of path.
    eng::Task<eng::Ref<eng::Object>> LoadPrefab(const std::string& path,
                                                const std::string& assetName = {});
    void SynLoadPrefab(const std::string& path, std::function<void(eng::Ref<eng::Object>)> callback,
                       const std::string& assetName = {});

    // T must derive from eng::Asset and have a static kKind, which both selects the asset and
    // guards the cast. The bundle path includes the type ending but not the bundle extension.
    template <class T>
    eng::Task<std::shared_ptr<T>> LoadAsset(const std::string& bundlePath,
                                            const std::string& assetName) {
        return StartHot(Typed<T>(LoadAssetRaw(bundlePath, assetName, T::kKind)));
    }
    template <class T>
    void SynLoadAsset(const std::string& bundlePath, const std::string& assetName,
                      std::function<void(std::shared_ptr<T>)> callback) {
        // The wrapper lambda is itself a non-empty function, so the routine's own null test passes
        // even when the caller gave no callback. That is why callback is tested again inside.
        SynLoadAssetRaw(bundlePath, assetName, T::kKind, [callback](std::shared_ptr<eng::Asset> a) {
            if (callback)
                callback(a && a->kind() == T::kKind ? std::static_pointer_cast<T>(a) : nullptr);
        });
    }

    // Give the path without the "Materials/" folder and without the ".mat" ending; both are added.
    // The atlas loads below do the same with their own folder and ending.
    eng::Task<std::shared_ptr<eng::Material>> LoadMaterial(const std::string& path);
    void SynLoadMaterial(const std::string& path,
                         std::function<void(std::shared_ptr<eng::Material>)> callback);
    eng::Task<std::shared_ptr<eng::SpriteAtlas>> LoadSpriteAtlas(const std::string& path);
    void SynLoadSpriteAtlas(const std::string& path,
                            std::function<void(std::shared_ptr<eng::SpriteAtlas>)> callback);

    // An empty progress function is allowed, since it is tested before each call.
    eng::Task<void> LoadScene(const std::string& scenePath, bool additive,
                              std::function<void(float)> progress = {});
    void SynLoadScene(const std::string& scenePath, bool additive,
                      std::function<void(const std::string&)> completed,
                      std::function<void(float)> progress = {});

    std::shared_ptr<eng::Sprite> GetSprite(const std::string& name) const;
    void AddSprite(const std::string& name, std::shared_ptr<eng::Sprite> sprite);
    std::shared_ptr<eng::Texture> GetTexture2D(const std::string& name) const;
    void AddGetTexture2D(const std::string& name, std::shared_ptr<eng::Texture> texture);

    // The names a path maps to.
    static std::string AssetBundleName(const std::string& bundlePath);
    // Returns the same string the prefab loads hand to AssetBundleManager, so it is the name to
    // use when releasing that bundle there. AssetBundleName and SceneBundleName play this part for
    // assets and scenes.
    static std::string PrefabBundleName(const std::string& path);
    static std::string PrefabAssetName(const std::string& path, const std::string& assetName);
    static std::string SceneBundleName(const std::string& scenePath);
    static std::string SceneLevelName(const std::string& scenePath);

    // Untyped forms behind the templates above.
    eng::Task<std::shared_ptr<eng::Asset>> LoadAssetRaw(const std::string& bundlePath,
                                                        const std::string& assetName,
                                                        std::string_view kind);
    void SynLoadAssetRaw(const std::string& bundlePath, const std::string& assetName,
                         std::string_view kind,
                         std::function<void(std::shared_ptr<eng::Asset>)> callback);

private:
    // Taking the task by value and moving it into the await keeps it owned by this coroutine while
    // it is suspended. A null or wrong-kind asset becomes a null T.
    template <class T>
    static eng::Task<std::shared_ptr<T>> Typed(eng::Task<std::shared_ptr<eng::Asset>> task) {
        auto a = co_await std::move(task);
        co_return a && a->kind() == T::kKind ? std::static_pointer_cast<T>(a) : nullptr;
    }
    // The coroutines from here on take their strings by value, so each frame owns its text across
    // suspensions; a reference could dangle once the starting call returned. Those that fill
    // objectCache_ after a wait also need the module to be still alive then.
    eng::Task<std::shared_ptr<eng::Asset>> LoadAssetCore(std::string bundleName,
                                                         std::string assetName, std::string kind);
    eng::Task<eng::Ref<eng::Object>> PrefabTask(std::string path, std::string assetName);
    eng::Task<void> LoadSceneFromBundle(std::string bundleName, std::string levelName,
                                        bool additive, std::function<void(float)> progress);
    eng::Routine ManifestInitRoutine();
    eng::Routine SynAssetRoutine(std::string bundleName, std::string assetName, std::string kind,
                                 std::function<void(std::shared_ptr<eng::Asset>)> callback);
    eng::Routine SynPrefabRoutine(std::string path, std::string assetName,
                                  std::function<void(eng::Ref<eng::Object>)> callback);
    eng::Routine SynSceneRoutine(std::string scenePath, bool additive,
                                 std::function<void(const std::string&)> completed,
                                 std::function<void(float)> progress);

    std::shared_ptr<eng::Asset> GetCachedObject(const std::string& key) const;
    void CacheObject(const std::string& key, std::shared_ptr<eng::Asset> object);

    // Keyed by bundle name followed directly by asset name. Entries are not removed singly, so an
    // asset stays in memory until Shutdown even if its bundle has been released through the
    // manager.
    std::map<std::string, std::shared_ptr<eng::Asset>> objectCache_;
    // Unlike objectCache_, this map and the next are also cleared by an Init that does the full
    // start, so add sprites and textures after it.
    std::map<std::string, std::shared_ptr<eng::Sprite>> spriteCache_;
    std::map<std::string, std::shared_ptr<eng::Texture>> textureCache_;
};

}  // namespace gf
