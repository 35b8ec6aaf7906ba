#include "framework/resources/load_helper.h"

#include <climits>
#include <stdexcept>

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/core/update_manager.h"
#include "framework/resources/hot_task.h"
#include "framework/resources/resources_info.h"

namespace gf {

AssetbundleModule& LoadHelper::Module() {
    return GameFrameEntry::GetModule<AssetbundleModule>();
}

int LoadHelper::NextLoadId() {
    int next = loadIdCounter >= INT_MAX - 1 ? 0 : loadIdCounter + 1;
    loadIdCounter = next;
    return next;
}

std::string LoadHelper::LastComponent(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LoadHelper::AssetNameFor(const std::string& path, const std::string& assetName) {
    if (!assetName.empty()) return assetName;
    std::string last = LastComponent(path);
    return last.substr(0, last.find('.'));
}

eng::Task<eng::Ref<eng::Object>> LoadHelper::LoadPrefab(const std::string& prefabsName) {
    return Module().LoadPrefab("Prefabs/" + prefabsName);
}

void LoadHelper::LoadPrefab(const std::string& prefabsName,
                            Callback<eng::Ref<eng::Object>> callBack, IdCallback loadTakId) {
    int id = NextLoadId();
    if (loadTakId) loadTakId(id);
    Module().SynLoadPrefab("Prefabs/" + prefabsName, [callBack, id](eng::Ref<eng::Object> o) {
        if (callBack) callBack(id, o);
    });
}

eng::Task<eng::Ref<eng::Object>> LoadHelper::LoadModelPrefab(const std::string& prefabsName) {
    return Module().LoadPrefab("Model/" + prefabsName);
}

void LoadHelper::LoadModelPrefab(const std::string& prefabsName,
                                 Callback<eng::Ref<eng::Object>> callBack, IdCallback loadTakId) {
    int id = NextLoadId();
    if (loadTakId) loadTakId(id);
    Module().SynLoadPrefab("Model/" + prefabsName, [callBack, id](eng::Ref<eng::Object> o) {
        if (callBack) callBack(id, o);
    });
}

eng::Task<std::shared_ptr<eng::Texture>> LoadHelper::LoadTexture(
    const std::string& assetBundleName) {
    return Module().LoadAsset<eng::Texture>("Textures/" + assetBundleName + ".png",
                                            LastComponent(assetBundleName));
}

void LoadHelper::LoadTexture(const std::string& assetBundleName,
                             Callback<std::shared_ptr<eng::Texture>> callBack,
                             IdCallback loadTakId) {
    int id = NextLoadId();
    if (loadTakId) loadTakId(id);
    Module().SynLoadAsset<eng::Texture>("Textures/" + assetBundleName + ".png",
                                        LastComponent(assetBundleName),
                                        [callBack, id](std::shared_ptr<eng::Texture> t) {
                                            if (callBack) callBack(id, std::move(t));
                                        });
}

eng::Task<std::shared_ptr<eng::Sprite>> LoadHelper::SpriteTask(std::string key, std::string bundle,
                                                               std::string asset) {
    if (auto cached = Module().GetSprite(key)) co_return cached;
    auto texture = co_await Module().LoadAsset<eng::Texture>(bundle, asset);
    if (!texture) throw std::runtime_error("no texture " + asset + " in " + bundle);
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = texture->name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    sprite->pivot = {0, 0};
    Module().AddSprite(key, sprite);
    co_return sprite;
}

eng::Task<std::shared_ptr<eng::Sprite>> LoadHelper::LoadSprite(const std::string& assetBundleName) {
    return StartHot(SpriteTask(assetBundleName, "Textures/" + assetBundleName + ".png",
                               LastComponent(assetBundleName)));
}

eng::Task<std::shared_ptr<eng::Sprite>> LoadHelper::LoadSpriteForAll(
    const std::string& assetBundleName) {
    std::string last = LastComponent(assetBundleName);
    auto dot = last.rfind('.');
    if (dot == std::string::npos) {
        eng::TaskSource<std::shared_ptr<eng::Sprite>> failed;
        failed.fail(
            std::make_exception_ptr(std::invalid_argument("no extension in " + assetBundleName)));
        return failed.task();
    }
    return StartHot(SpriteTask(assetBundleName, assetBundleName, last.substr(0, dot)));
}

eng::Task<std::shared_ptr<eng::Texture>> LoadHelper::AtlasTextureTask(std::string uiAtlas,
                                                                      std::string spriteName) {
    if (auto cached = Module().GetTexture2D(spriteName)) co_return cached;
    auto atlas = co_await Module().LoadSpriteAtlas(uiAtlas);
    if (!atlas) co_return nullptr;
    auto sprite = atlas->getSprite(spriteName);
    if (!sprite || !sprite->texture)
        throw std::runtime_error("no sprite " + spriteName + " in atlas " + uiAtlas);
    auto texture = CutTexture(*sprite->texture, sprite->rect, spriteName);
    Module().AddGetTexture2D(spriteName, texture);
    co_return texture;
}

eng::Task<std::shared_ptr<eng::Texture>> LoadHelper::LoadTexture2DForAtlas(
    const std::string& uiAtlas, const std::string& spriteName) {
    return StartHot(AtlasTextureTask(uiAtlas, spriteName));
}

eng::Task<std::shared_ptr<eng::AudioClip>> LoadHelper::LoadSound(
    const std::string& assetBundleName) {
    return Module().LoadAsset<eng::AudioClip>(assetBundleName, AssetNameFor(assetBundleName, {}));
}

eng::Task<void> LoadHelper::LoadScene(const std::string& sceneName, bool isAdditive,
                                      std::function<void(float)> cbProgress) {
    return Module().LoadScene(sceneName, isAdditive, std::move(cbProgress));
}

eng::Routine LoadHelper::SceneRoutine(std::string sceneName, int id, IdCallback callBack,
                                      bool isAdditive, std::function<void(float)> cbProgress) {
    co_await Module().LoadScene(sceneName, isAdditive, std::move(cbProgress));
    if (callBack) callBack(id);
}

void LoadHelper::LoadScene(const std::string& sceneName, IdCallback callBack, IdCallback loadTakId,
                           bool isAdditive, std::function<void(float)> cbProgress) {
    int id = NextLoadId();
    if (loadTakId) loadTakId(id);
    UpdateManager::StartRoutine(
        SceneRoutine(sceneName, id, std::move(callBack), isAdditive, std::move(cbProgress)));
}

}  // namespace gf
