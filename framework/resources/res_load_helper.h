// Handle-style loads in the bundle-manifest mode: a short path becomes a bundle path and goes
// to the resources module, whose answer is a ResourcesInfo (none for a failed load). Sprite
// atlases go to the bundle module. In the asset-package mode every call is refused with an
// error line.
//
//   gf::ResLoadHelper::LoadAsset("data/config", [](std::shared_ptr<gf::ResourcesInfo> info) {...});
//   gf::ResLoadHelper::LoadPrefab("UI/ConfirmUI", onLoaded);   // bundle
//   prefabs/ui/confirmui.prefab.bundle
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/types.h"
#include "engine/core/task.h"
#include "framework/kernel/core/args.h"
#include "framework/resources/res_loader.h"

namespace gf {

class ResLoadHelper {
public:
    static std::shared_ptr<ResLoader> LoadAsset(const std::string& path,
                                                LoadAssetCompleteHandler onComplete,
                                                Args args = Args());
    static void LoadAssetNow(const std::string& path, LoadAssetCompleteHandler onComplete,
                             Args args = Args());
    static void LoadAssetNoExtName(const std::string& path, LoadAssetCompleteHandler onComplete,
                                   Args args = Args());
    static void LoadPrefab(const std::string& path, LoadAssetCompleteHandler onComplete,
                           Args args = Args());
    static void LoadPrefabOri(const std::string& path, LoadAssetCompleteHandler onComplete,
                              Args args = Args());
    static void LoadModelPrefab(const std::string& path, LoadAssetCompleteHandler onComplete,
                                Args args = Args());
    static void LoadTexture(const std::string& path, LoadAssetCompleteHandler onComplete,
                            Args args = Args());
    static void LoadMaterial(const std::string& path, LoadAssetCompleteHandler onComplete,
                             Args args = Args());
    static void LoadScene(const std::string& sceneName, LoadAssetCompleteHandler onComplete,
                          bool isAdditive, LoadProgressHandler onProgress = {});
    static void LoadSpriteAtlas(const std::string& uiAtlasName,
                                std::function<void(std::shared_ptr<eng::SpriteAtlas>)> callBack);
    static eng::Task<std::shared_ptr<eng::SpriteAtlas>> LoadSpriteAtlasAsync(
        const std::string& uiAtlasName);

    // True in the bundle-manifest mode; otherwise writes the refusal line.
    static bool CheckUseOldRes();
};

}  // namespace gf
