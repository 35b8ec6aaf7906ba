/*
 * Runs CheckUseOldRes before it touches a module, so a refused call has no effect beyond the log
 * line and its handler is never invoked. Accepted calls only shape the path, some adding a folder
 * prefix or an extension, and leave the bundle naming to the module. The class keeps no state:
 * handlers and arguments are moved on to the module, whose loaders do the waiting and call back.
 */
#include "framework/resources/res_load_helper.h"

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_module.h"

namespace gf {

namespace {
ResourcesModule& resources() {
    return GameFrameEntry::GetModule<ResourcesModule>();
}
}  // namespace

bool ResLoadHelper::CheckUseOldRes() {
    if (!AppSetting::UseNewRes) return true;
    CLog::Error("当前使用的是新资源加载，请使用NewResLoadHelper");
    return false;
}

// Returns null when refused, so a caller that keeps the loader must test it. Otherwise the loader
// may be shared with earlier requests for the same bundle.
std::shared_ptr<ResLoader> ResLoadHelper::LoadAsset(const std::string& path,
                                                    LoadAssetCompleteHandler onComplete,
                                                    Args args) {
    if (!CheckUseOldRes()) return nullptr;
    return resources().LoadAsset(path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadAssetNow(const std::string& path, LoadAssetCompleteHandler onComplete,
                                 Args args) {
    if (!CheckUseOldRes()) return;
    resources().LoadAssetNow(path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadAssetNoExtName(const std::string& path, LoadAssetCompleteHandler onComplete,
                                       Args args) {
    if (!CheckUseOldRes()) return;
    resources().LoadAssetNoExtName(path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadPrefab(const std::string& path, LoadAssetCompleteHandler onComplete,
                               Args args) {
    if (!CheckUseOldRes()) return;
    // "UI/ConfirmUI" is passed on as "Prefabs/UI/ConfirmUI"; LoadPrefabOri takes the path without
    // adding a folder.
    LoadPrefabOri("Prefabs/" + path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadPrefabOri(const std::string& path, LoadAssetCompleteHandler onComplete,
                                  Args args) {
    if (!CheckUseOldRes()) return;
    resources().LoadPrefab(path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadModelPrefab(const std::string& path, LoadAssetCompleteHandler onComplete,
                                    Args args) {
    if (!CheckUseOldRes()) return;
    // "Model/" stands in place of "Prefabs/", not below it, so this goes to the module directly
    // and not through LoadPrefab.
    resources().LoadPrefab("Model/" + path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadTexture(const std::string& path, LoadAssetCompleteHandler onComplete,
                                Args args) {
    if (!CheckUseOldRes()) return;
    resources().LoadAsset("Textures/" + path, std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadMaterial(const std::string& path, LoadAssetCompleteHandler onComplete,
                                 Args args) {
    if (!CheckUseOldRes()) return;
    // Callers pass "Stone", not "Stone.mat", because the extension is added here; LoadTexture adds
    // none.
    resources().LoadAsset("Materials/" + path + ".mat", std::move(onComplete), std::move(args));
}

void ResLoadHelper::LoadScene(const std::string& sceneName, LoadAssetCompleteHandler onComplete,
                              bool isAdditive, LoadProgressHandler onProgress) {
    if (!CheckUseOldRes()) return;
    resources().LoadScene(sceneName, std::move(onComplete), isAdditive, std::move(onProgress));
}

void ResLoadHelper::LoadSpriteAtlas(
    const std::string& uiAtlasName,
    std::function<void(std::shared_ptr<eng::SpriteAtlas>)> callBack) {
    if (!CheckUseOldRes()) return;
    GameFrameEntry::GetModule<AssetbundleModule>().SynLoadSpriteAtlas(uiAtlasName,
                                                                      std::move(callBack));
}

eng::Task<std::shared_ptr<eng::SpriteAtlas>> ResLoadHelper::LoadSpriteAtlasAsync(
    const std::string& uiAtlasName) {
    if (!CheckUseOldRes()) {
        // A refused call still returns a task, already finished with null, so a caller waiting on
        // it resumes instead of hanging.
        eng::TaskSource<std::shared_ptr<eng::SpriteAtlas>> none;
        none.set(nullptr);
        return none.task();
    }
    // The bundle path keeps the folders while the asset name is only the last part: "ui/Main"
    // gives "UIAtlas/ui/Main.spriteatlas" and "Main". Without a slash the whole name serves for
    // both.
    auto slash = uiAtlasName.rfind('/');
    std::string asset = slash == std::string::npos ? uiAtlasName : uiAtlasName.substr(slash + 1);
    return GameFrameEntry::GetModule<AssetbundleModule>().LoadAsset<eng::SpriteAtlas>(
        "UIAtlas/" + uiAtlasName + ".spriteatlas", asset);
}

}  // namespace gf
