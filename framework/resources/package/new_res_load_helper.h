// Loads of the asset-package mode by short path. Every guarded operation refuses, with one
// error line and no load, unless AppSetting::UseNewRes is set; callers of both modes choose
// between this and ResLoadHelper themselves.
//
//   gf::NewResLoadHelper::LoadPrefab("Card", [](std::shared_ptr<gf::YOAssetHandle> h) { ... });
//   auto atlas = co_await gf::NewResLoadHelper::LoadSpriteAtlasAsync("Common");
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/types.h"
#include "framework/resources/package/yo_resources_module.h"

namespace gf {

class NewResLoadHelper {
public:
    using Complete = YOResourcesModule::HandleCallback;

    // True in the asset-package mode; otherwise one error line.
    static bool CheckUseNewRes();

    static std::shared_ptr<YOAssetHandle> LoadAsset(const std::string& path, Complete onComplete,
                                                    Args args = Args());
    static std::shared_ptr<YOAssetHandle> LoadPrefab(const std::string& path, Complete onComplete,
                                                     Args args = Args());
    static std::shared_ptr<YOAssetHandle> LoadPrefabOri(const std::string& path,
                                                        Complete onComplete, Args args = Args());
    static std::shared_ptr<YOAssetHandle> LoadAllAssets(const std::string& location,
                                                        Complete onComplete);
    static std::shared_ptr<YOAssetHandle> LoadMaterial(const std::string& path, Complete onComplete,
                                                       Args args = Args());
    static void LoadTexture(const std::string& path, Complete onComplete, Args args = Args());
    static eng::Task<std::shared_ptr<YOAssetHandle>> LoadTextureAsync(std::string location);
    static eng::Task<std::shared_ptr<YOAssetHandle>> LoadSpriteAtlasAsync(std::string uiAtlasName);
    // callBack must be given; it receives the atlas (null when the load gave none).
    static std::shared_ptr<YOAssetHandle> LoadSpriteAtlas(
        const std::string& uiAtlasName,
        std::function<void(std::shared_ptr<eng::SpriteAtlas>)> callBack);
    static std::shared_ptr<YOSceneHandle> LoadScene(
        const std::string& sceneName, YOResourcesModule::SceneCallback onComplete,
        bool isAdditive = false, YOResourcesModule::LoadProgressHandler onProgress = {});
    static void UnloadUnusedAssets();
    template <class T>
    static eng::Task<std::shared_ptr<YOAssetHandle>> LoadAssetAsync(std::string location) {
        if (!CheckUseNewRes()) co_return nullptr;
        co_return co_await Module().LoadAssetAsync<T>(location);
    }
    template <class T>
    static std::shared_ptr<YOAssetHandle> LoadAssetSync(const std::string& location) {
        return Module().LoadAssetSync<T>(location);
    }

private:
    static YOResourcesModule& Module();
};

}  // namespace gf
