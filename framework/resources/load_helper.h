// Short-path loads through the bundle module, as tasks or with callbacks and load IDs.
//
//   auto ui = co_await gf::LoadHelper::LoadPrefab("UI/ConfirmUI");           // a fresh copy
//   gf::LoadHelper::LoadTexture("bg/sky", [](int id, std::shared_ptr<eng::Texture> t) {...},
//                               [](int id) { pending = id; });               // ID before loading
//
// A callback-style load hands its ID to the ID callback before it returns; the result callback
// follows with the same ID whenever the bundle module answers. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/types.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "framework/resources/asset_bundle_module.h"

namespace gf {

class LoadHelper {
public:
    using IdCallback = std::function<void(int)>;
    template <class T>
    using Callback = std::function<void(int, T)>;

    static eng::Task<eng::Ref<eng::Object>> LoadPrefab(const std::string& prefabsName);
    static void LoadPrefab(const std::string& prefabsName, Callback<eng::Ref<eng::Object>> callBack,
                           IdCallback loadTakId = {});
    static eng::Task<eng::Ref<eng::Object>> LoadModelPrefab(const std::string& prefabsName);
    static void LoadModelPrefab(const std::string& prefabsName,
                                Callback<eng::Ref<eng::Object>> callBack,
                                IdCallback loadTakId = {});

    static eng::Task<std::shared_ptr<eng::Texture>> LoadTexture(const std::string& assetBundleName);
    static void LoadTexture(const std::string& assetBundleName,
                            Callback<std::shared_ptr<eng::Texture>> callBack,
                            IdCallback loadTakId = {});
    static eng::Task<std::shared_ptr<eng::Sprite>> LoadSprite(const std::string& assetBundleName);
    static eng::Task<std::shared_ptr<eng::Sprite>> LoadSpriteForAll(
        const std::string& assetBundleName);
    static eng::Task<std::shared_ptr<eng::Texture>> LoadTexture2DForAtlas(
        const std::string& uiAtlas, const std::string& spriteName);
    static eng::Task<std::shared_ptr<eng::AudioClip>> LoadSound(const std::string& assetBundleName);

    static eng::Task<void> LoadScene(const std::string& sceneName, bool isAdditive = false,
                                     std::function<void(float)> cbProgress = {});
    static void LoadScene(const std::string& sceneName, IdCallback callBack, IdCallback loadTakId,
                          bool isAdditive, std::function<void(float)> cbProgress = {});

    template <class T>
    static eng::Task<std::shared_ptr<T>> LoadAsset(const std::string& assetBundleName,
                                                   const std::string& assetName = {}) {
        return Module().LoadAsset<T>(assetBundleName, AssetNameFor(assetBundleName, assetName));
    }
    template <class T>
    static void LoadAsset(const std::string& assetBundleName, Callback<std::shared_ptr<T>> callBack,
                          IdCallback loadTakId = {}, const std::string& assetName = {}) {
        int id = NextLoadId();
        if (loadTakId) loadTakId(id);
        Module().SynLoadAsset<T>(assetBundleName, AssetNameFor(assetBundleName, assetName),
                                 [callBack, id](std::shared_ptr<T> a) {
                                     if (callBack) callBack(id, std::move(a));
                                 });
    }

    // 1, 2, ..., 2147483646, then 0, 1, ...
    static int NextLoadId();
    static void SetLastLoadId(int id) { loadIdCounter = id; }
    // The part of the last path component before its first "." (the whole component without one).
    static std::string AssetNameFor(const std::string& path, const std::string& assetName);
    static std::string LastComponent(const std::string& path);

private:
    static AssetbundleModule& Module();
    static eng::Task<std::shared_ptr<eng::Sprite>> SpriteTask(std::string key, std::string bundle,
                                                              std::string asset);
    static eng::Task<std::shared_ptr<eng::Texture>> AtlasTextureTask(std::string uiAtlas,
                                                                     std::string spriteName);
    static eng::Routine SceneRoutine(std::string sceneName, int id, IdCallback callBack,
                                     bool isAdditive, std::function<void(float)> cbProgress);
    static inline int loadIdCounter = 0;
};

}  // namespace gf
