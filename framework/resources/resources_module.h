// Assets by path in the bundle-manifest mode: one loader per bundle, queued and started while
// loading slots are free (100), answered with a ResourcesInfo in a later frame.
//
//   auto& res = gf::GameFrameEntry::GetModule<gf::ResourcesModule>();
//   res.LoadPrefab("UI/Common/ConfirmUI", [](std::shared_ptr<gf::ResourcesInfo> info) {
//       if (info) info->Instantiate(true);
//   });
//   res.UnloadUnusedBundle(info);       // the bundle is freed 60 s after its last release
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/resources/patch_manifest.h"
#include "framework/resources/res_loader.h"

namespace gf {

class AssetBundleManager;

// Hosts the resources module's routines on a persistent object.
class ResourcesMono : public eng::Component {
    ENG_COMPONENT(ResourcesMono)
};

class ResourcesModule : public GameFrameModule {
public:
    static constexpr int kSlots = 100;

    int Priority() const override { return 119; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Shutdown() override;

    std::shared_ptr<ResLoader> LoadAsset(const std::string& path, LoadAssetCompleteHandler callback,
                                         Args args = Args());
    std::shared_ptr<ResLoader> LoadPrefab(const std::string& path,
                                          LoadAssetCompleteHandler callback, Args args = Args());
    std::shared_ptr<ResLoader> LoadAssetNoExtName(const std::string& path,
                                                  LoadAssetCompleteHandler callback,
                                                  Args args = Args());
    // Starts at once, outside the slot count; a complete loader answers during the call.
    std::shared_ptr<ResLoader> LoadAssetNow(const std::string& path,
                                            LoadAssetCompleteHandler callback, Args args = Args());
    std::shared_ptr<ResLoader> LoadScene(const std::string& sceneName,
                                         LoadAssetCompleteHandler callback, bool additive,
                                         LoadProgressHandler progress = {});

    std::shared_ptr<ResourcesInfo> GetBundleInfo(const std::string& bundleName) const;
    void UnloadUnusedBundle(const std::shared_ptr<ResourcesInfo>& info);
    void UnloadUnusedBundle(const std::string& path);
    void UnloadAtlasForce(const std::string& atlasName);
    void UnloadAllAssetBundle(std::vector<std::string> keep);
    bool CheckLocalAssetHave(const std::string& path);
    // A download task id for a bundle that is not on the device, or -1.
    int DownloadAsset(const std::string& path, int priority);
    void ChangeDownloadPriority(int taskId, int priority);

    virtual std::shared_ptr<ResLoader> CreateLoader(int kind);

    // Called by the loaders.
    void Enqueue(std::shared_ptr<ResLoader> loader);
    std::shared_ptr<ResourcesInfo> MakeRecord(ResLoader& loader,
                                              std::shared_ptr<eng::Bundle> bundle);
    void LoaderFinished(ResLoader& loader);
    void LoaderFailed(ResLoader& loader);
    eng::Component* Host() const;

    std::shared_ptr<IBundleServices> bundleServices;

    // For inspection and tests.
    int FreeSlots() const { return freeSlots_; }
    std::size_t PendingCount() const { return pending_.size(); }
    std::size_t LoadedCount() const { return loaded_.size(); }
    bool Busy() const { return busy_; }

private:
    std::shared_ptr<ResLoader> GetLoader(const std::string& bundleName, int kind);
    std::shared_ptr<ResLoader> Request(const std::string& bundleName,
                                       LoadAssetCompleteHandler callback, Args args);
    void Dispatch();
    void SlotRelease(ResLoader& loader);
    void Unload(const std::shared_ptr<ResourcesInfo>& info);
    void Clear();
    // Stops every load in flight and empties the queues.
    void StopLoading();

    eng::Ref<ResourcesMono> host_;
    int freeSlots_ = kSlots;
    bool busy_ = false;
    std::deque<std::shared_ptr<ResLoader>> pending_;
    std::vector<std::shared_ptr<ResLoader>> requested_;
    std::vector<std::shared_ptr<ResLoader>> running_;
    std::map<std::string, std::shared_ptr<ResLoader>> loaders_;
    std::map<std::string, std::shared_ptr<ResourcesInfo>> loaded_;
};

// Lower case, as bundle names are.
std::string ToLowerName(std::string s);

}  // namespace gf
