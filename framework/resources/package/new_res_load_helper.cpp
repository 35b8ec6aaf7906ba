#include "framework/resources/package/new_res_load_helper.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"

namespace gf {

YOResourcesModule& NewResLoadHelper::Module() {
    return GameFrameEntry::GetModule<YOResourcesModule>();
}

bool NewResLoadHelper::CheckUseNewRes() {
    if (AppSetting::UseNewRes) return true;
    CLog::Error("当前使用的是旧资源加载，请使用ResLoadHelper");
    return false;
}

std::shared_ptr<YOAssetHandle> NewResLoadHelper::LoadAsset(const std::string& path,
                                                           Complete onComplete, Args args) {
    if (!CheckUseNewRes()) return nullptr;
    return Module().LoadAsset(path, std::move(onComplete), std::move(args));
}

std::shared_ptr<YOAssetHandle> NewResLoadHelper::LoadPrefab(const std::string& path,
                                                            Complete onComplete, Args args) {
    if (!CheckUseNewRes()) return nullptr;
    return LoadPrefabOri("Prefabs/" + path, std::move(onComplete), std::move(args));
}

std::shared_ptr<YOAssetHandle> NewResLoadHelper::LoadPrefabOri(const std::string& path,
                                                               Complete onComplete, Args args) {
    if (!CheckUseNewRes()) return nullptr;
    return Module().LoadPrefab(path, std::move(onComplete), std::move(args));
}

std::shared_ptr<YOAssetHandle> NewResLoadHelper::LoadAllAssets(const std::string& location,
                                                               Complete onComplete) {
    if (!CheckUseNewRes()) return nullptr;
    return Module().LoadAllAssets(location, std::move(onComplete));
}

std::shared_ptr<YOAssetHandle> NewResLoadHelper::LoadMaterial(const std::string& path,
                                                              Complete onComplete, Args args) {
    if (!CheckUseNewRes()) return nullptr;
    return Module().LoadAsset("Materials/" + path + ".mat", std::move(onComplete), std::move(args));
}

void NewResLoadHelper::LoadTexture(const std::string& path, Complete onComplete, Args args) {
    if (!CheckUseNewRes()) return;
    Module().LoadAsset("Textures/" + path, std::move(onComplete), std::move(args));
}

eng::Task<std::shared_ptr<YOAssetHandle>> NewResLoadHelper::LoadTextureAsync(std::string location) {
    if (!CheckUseNewRes()) co_return nullptr;
    co_return co_await Module().LoadAssetAsync<eng::Texture>("Textures/" + location + ".png");
}

eng::Task<std::shared_ptr<YOAssetHandle>> NewResLoadHelper::LoadSpriteAtlasAsync(
    std::string uiAtlasName) {
    if (!CheckUseNewRes()) co_return nullptr;
    co_return co_await Module().LoadAssetAsync<eng::SpriteAtlas>(
        eng::pkg::lowerAscii("UIAtlas/" + uiAtlasName + ".spriteatlas"));
}

std::shared_ptr<YOAssetHandle> NewResLoadHelper::LoadSpriteAtlas(
    const std::string& uiAtlasName,
    std::function<void(std::shared_ptr<eng::SpriteAtlas>)> callBack) {
    if (!CheckUseNewRes()) return nullptr;
    return Module().LoadSpriteAtlas(uiAtlasName, [callBack](std::shared_ptr<YOAssetHandle> h) {
        auto atlas = std::dynamic_pointer_cast<eng::SpriteAtlas>(h ? h->mainObject() : nullptr);
        if (callBack) callBack(atlas);
    });
}

std::shared_ptr<YOSceneHandle> NewResLoadHelper::LoadScene(
    const std::string& sceneName, YOResourcesModule::SceneCallback onComplete, bool isAdditive,
    YOResourcesModule::LoadProgressHandler onProgress) {
    if (!CheckUseNewRes()) return nullptr;
    return Module().LoadScene(sceneName, std::move(onComplete), isAdditive, std::move(onProgress));
}

void NewResLoadHelper::UnloadUnusedAssets() {
    Module().UnloadUnusedAssets();
}

}  // namespace gf
