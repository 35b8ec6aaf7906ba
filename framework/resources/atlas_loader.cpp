/*
 * Listens for atlas requests while enabled and answers them from bundles. OnAtlasRequested looks
 * in the loaded bundle first; if the atlas is not there and isAutoLoaderAtlas is on, it keeps the
 * answer under the tag and starts a load. OnAtlasReloaded later finds that answer by the loaded
 * atlas's own tag. With AppSetting::UseNewRes on, the component does not subscribe.
 */
#include "framework/resources/atlas_loader.h"
#include "engine/assets/paths.h"

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/res_load_helper.h"
#include "framework/resources/resources_module.h"

namespace gf {

void AtlasLoader::onEnable() {
    if (AppSetting::UseNewRes) return;
    eng::Ref<AtlasLoader> self(this);
    subscription_ =
        eng::AtlasRequests::of(eng::player())
            .subscribe([self](const std::string& tag, eng::AtlasRequests::Answer answer) {
                if (auto* loader = self.get()) loader->OnAtlasRequested(tag, std::move(answer));
            });
}

void AtlasLoader::onDisable() {
    if (AppSetting::UseNewRes || !subscription_) return;
    eng::AtlasRequests::of(eng::player()).unsubscribe(subscription_);
    subscription_ = 0;
}

void AtlasLoader::OnAtlasRequested(const std::string& tag, eng::AtlasRequests::Answer answer) {
    if (IsDisabled) return;
    CLog::AssetBundleLog("RequestAtlas:" + tag);
    auto atlas = TryGetLoadedAtlas(eng::paths::atlasBundle(tag), tag);
    // With reloading off, a missing atlas is answered at once with null, so the requester is not
    // left waiting.
    if (atlas || !isAutoLoaderAtlas) {
        if (answer) answer(atlas);
        return;
    }
    // Stored before the load starts, so that OnAtlasReloaded finds it even if the load ends at
    // once.
    pendingCallbacks_[tag] = std::move(answer);
    CLog::Log(tag + "图集未找到，重新加载");
    // The load may end after this component is destroyed; the Ref then gives null and the result
    // is dropped.
    eng::Ref<AtlasLoader> self(this);
    ResLoadHelper::LoadAsset("UIAtlas/" + tag + ".spriteatlas",
                             [self](std::shared_ptr<ResourcesInfo> handle) {
                                 if (auto* loader = self.get())
                                     loader->OnAtlasReloaded(std::move(handle));
                             });
}

std::shared_ptr<eng::SpriteAtlas> AtlasLoader::TryGetLoadedAtlas(const std::string& bundleName,
                                                                 const std::string& assetName) {
    auto loaded = AssetBundleManager::GetLoadedAssetBundle(bundleName);
    if (!loaded) {
        CLog::AssetBundleLog("图集资源包未加载：" + bundleName);
        return nullptr;
    }
    std::shared_ptr<eng::SpriteAtlas> atlas;
    if (loaded->m_AssetBundle) atlas = loaded->m_AssetBundle->load<eng::SpriteAtlas>(assetName);
    if (!atlas) CLog::AssetBundleLog("图集资源加载失败：" + assetName);
    return atlas;
}

void AtlasLoader::OnAtlasReloaded(std::shared_ptr<ResourcesInfo> handle) {
    auto main = handle ? handle->mainObject() : nullptr;
    if (!main || main->kind() != eng::SpriteAtlas::kKind) {
        CLog::Warning("图集加载失败");
        return;
    }
    auto atlas = std::static_pointer_cast<eng::SpriteAtlas>(main);
    CLog::Log("图集重新加载成功：" + atlas->name);
    // Answers are keyed by the requested tag. An atlas without a tag is looked up by name, so one
    // named "icons" finds the answer to a request for "icons".
    auto it = pendingCallbacks_.find(atlas->tag.empty() ? atlas->name : atlas->tag);
    if (it != pendingCallbacks_.end() && it->second) it->second(atlas);
}

}  // namespace gf
