/*
 * Shares one loader per bundle name between callers and limits how many loads begin at a time. A
 * request adds its handler and puts the loader in requested_; Dispatch, called from OnUpdate,
 * lists it in running_ and starts it, a loader with work to do queues itself in pending_, and free
 * slots let it load. Finished and failed loaders report back, which returns a slot and clears
 * busy_ once nothing is left. loaded_ keeps the records by lower-case name for unloading. Queued
 * loads need OnUpdate to advance; LoadAssetNow goes round the queue.
 */
#include "framework/resources/resources_module.h"
#include "engine/assets/paths.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/download/download_manager.h"
#include "framework/resources/asset_bundle_manager.h"

namespace gf {

std::string ToLowerName(std::string s) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes, hence the cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A repeated call makes no second host but still runs InitCallBack.
void ResourcesModule::Init(const Args&) {
    if (!IsInit) {
        if (!host_) {
            auto o = eng::Object::create("ResourcesMono");
            // Asset load routines run on this object, so it has to outlive a scene change.
            o->keepAcrossLoads();
            host_ = eng::Ref<ResourcesMono>(&o->add<ResourcesMono>());
        }
        IsInit = true;
    }
    if (InitCallBack) InitCallBack();
}

eng::Component* ResourcesModule::Host() const {
    return host_.get();
}

void ResourcesModule::Shutdown() {
    IsInit = false;
    // Clear must come before the host is destroyed, because StopLoading stops the routines through
    // it.
    Clear();
    if (auto* h = host_.get()) eng::destroy(&h->object());
    host_.reset();
}

void ResourcesModule::OnUpdate(float, float) {
    if (AppSetting::UseNewRes || !busy_) return;
    Dispatch();
}

std::shared_ptr<ResLoader> ResourcesModule::CreateLoader(int kind) {
    // Kind 0 is a scene; any other value is an asset.
    if (kind != 0) return std::make_shared<AssetResLoader>();
    return std::make_shared<SceneLoader>();
}

std::shared_ptr<ResLoader> ResourcesModule::GetLoader(const std::string& bundleName, int kind) {
    // The lookup is by name alone, so kind matters only for the first request of a bundle.
    if (auto it = loaders_.find(bundleName); it != loaders_.end()) return it->second;
    auto l = CreateLoader(kind);
    l->module = this;
    l->bundleName = bundleName;
    loaders_[bundleName] = l;
    return l;
}

std::shared_ptr<ResLoader> ResourcesModule::Request(const std::string& bundleName,
                                                    LoadAssetCompleteHandler callback, Args args) {
    auto l = GetLoader(bundleName, 1);
    l->AddHandler(std::move(callback));
    l->args = std::move(args);
    busy_ = true;
    // The loader is listed once, though each call adds its handler: two requests for one bundle in
    // the same frame give one start and two callbacks. Nothing starts here, so even a loaded
    // bundle answers only from a later Dispatch.
    if (std::find(requested_.begin(), requested_.end(), l) == requested_.end())
        requested_.push_back(l);
    return l;
}

std::shared_ptr<ResLoader> ResourcesModule::LoadAsset(const std::string& path,
                                                      LoadAssetCompleteHandler callback,
                                                      Args args) {
    return Request(eng::paths::genericBundle(path), std::move(callback), std::move(args));
}

std::shared_ptr<ResLoader> ResourcesModule::LoadPrefab(const std::string& path,
                                                       LoadAssetCompleteHandler callback,
                                                       Args args) {
    return Request(eng::paths::templateBundle(path), std::move(callback), std::move(args));
}

std::shared_ptr<ResLoader> ResourcesModule::LoadAssetNoExtName(const std::string& path,
                                                               LoadAssetCompleteHandler callback,
                                                               Args args) {
    // Here the lower-cased path is the bundle name itself, with no help from eng::paths.
    return Request(ToLowerName(path), std::move(callback), std::move(args));
}

std::shared_ptr<ResLoader> ResourcesModule::LoadAssetNow(const std::string& path,
                                                         LoadAssetCompleteHandler callback,
                                                         Args args) {
    auto l = GetLoader(eng::paths::genericBundle(path), 1);
    l->AddHandler(std::move(callback));
    l->args = std::move(args);
    l->Start(true);
    // Start(true) does not queue the loader, so the load begins here and takes no slot. A loader
    // that was already finished has run its handlers inside Start and is skipped.
    if (l->state == LoadState::State_Loading) l->LoadBundle();
    return l;
}

std::shared_ptr<ResLoader> ResourcesModule::LoadScene(const std::string& sceneName,
                                                      LoadAssetCompleteHandler callback,
                                                      bool additive, LoadProgressHandler progress) {
    std::string bundle = eng::paths::sceneBundle(sceneName);
    auto l = GetLoader(bundle, 0);
    l->AddHandler(std::move(callback));
    l->AddProgress(std::move(progress));
    if (auto* s = dynamic_cast<SceneLoader*>(l.get())) {
        auto slash = sceneName.rfind('/');
        // The bundle is named from the whole path, but the scene only by its last part:
        // "maps/Town" gives "Town".
        s->sceneName = slash == std::string::npos ? sceneName : sceneName.substr(slash + 1);
        s->additive = additive;
    }
    busy_ = true;
    if (std::find(requested_.begin(), requested_.end(), l) == requested_.end())
        requested_.push_back(l);
    return l;
}

void ResourcesModule::Dispatch() {
    // Emptied before any Start, since a finished loader runs its handlers at once and those may
    // request more; such requests wait for the next Dispatch.
    auto moved = std::move(requested_);
    requested_.clear();
    // The whole batch is listed before the first Start. A loader that completes inside Start calls
    // SlotRelease, which would clear busy_ if the others were not yet in running_.
    for (auto& l : moved)
        if (std::find(running_.begin(), running_.end(), l) == running_.end()) running_.push_back(l);
    for (auto& l : moved) l->Start(false);
    // With 2 free slots and 3 loaders waiting, none of which ends at once, two begin and the third
    // stays at the front for a later Dispatch. Loaders completed while waiting are dropped without
    // using a slot.
    while (freeSlots_ > 0 && !pending_.empty()) {
        auto l = pending_.front();
        pending_.pop_front();
        if (!l->isComplete()) {
            l->LoadBundle();
            --freeSlots_;
        }
    }
}

void ResourcesModule::Enqueue(std::shared_ptr<ResLoader> loader) {
    if (freeSlots_ < 0) freeSlots_ = 0;
    pending_.push_back(std::move(loader));
}

std::shared_ptr<ResourcesInfo> ResourcesModule::MakeRecord(ResLoader& loader,
                                                           std::shared_ptr<eng::Bundle> bundle) {
    // The same lower-case name is the map key and the record's bundleName, which lets Unload erase
    // by the latter. A new record replaces an older one in the map, while handles already given
    // out keep the old one alive.
    auto name = ToLowerName(loader.bundleName);
    auto info = std::make_shared<ResourcesInfo>(std::move(bundle), name);
    loaded_[name] = info;
    return info;
}

void ResourcesModule::SlotRelease(ResLoader& loader) {
    // Every completion gives a slot back, also of loaders that took none; the count is a throttle.
    freeSlots_ = std::min(freeSlots_ + 1, kSlots);
    std::erase_if(running_, [&](auto& l) { return l.get() == &loader; });
    // pending_ needs no test: a loader waiting there also stays in running_ until it reports back.
    if (running_.empty() && requested_.empty()) busy_ = false;
}

void ResourcesModule::LoaderFinished(ResLoader& loader) {
    SlotRelease(loader);
}

void ResourcesModule::LoaderFailed(ResLoader& loader) {
    eng::log::warning("Cant load AB : ", loader.bundleName);
    SlotRelease(loader);
}

std::shared_ptr<ResourcesInfo> ResourcesModule::GetBundleInfo(const std::string& bundleName) const {
    // The text must match exactly, and records carry lower-case names, so a name with capitals
    // finds nothing.
    for (auto& [name, info] : loaded_)
        if (info->bundleName == bundleName) return info;
    return nullptr;
}

void ResourcesModule::Unload(const std::shared_ptr<ResourcesInfo>& info) {
    // A caller may still hold a handle that was unloaded earlier. Going on would erase a newer
    // record stored under the same name.
    if (info->unloaded) {
        CLog::Warning("卸载资源失败,资源已经被释放了[" + info->bundleName + "]");
        return;
    }
    // A copy, because info may refer to the map's own element; erasing it could destroy the record
    // along with the string used as the key.
    std::string name = info->bundleName;
    // Passing true runs the hook set by AssetResLoader::Complete, which resets the loader and has
    // AssetBundleManager unload the bundle.
    info->Unload(true);
    loaded_.erase(name);
}

void ResourcesModule::UnloadUnusedBundle(const std::shared_ptr<ResourcesInfo>& info) {
    if (!info) return;
    CLog::AssetBundleLog("准备卸载资源：[" + info->bundleName + "]");
    Unload(info);
}

void ResourcesModule::UnloadUnusedBundle(const std::string& path) {
    auto name = eng::paths::genericBundle(path);
    auto it = loaded_.find(name);
    if (it == loaded_.end()) {
        CLog::Warning("卸载资源失败，未找到资源：[" + name + "]");
        return;
    }
    UnloadUnusedBundle(it->second);
}

void ResourcesModule::UnloadAtlasForce(const std::string& atlasName) {
    auto name = eng::paths::atlasBundle(atlasName);
    auto it = loaded_.find(name);
    if (it == loaded_.end())
        CLog::Warning("图集资源未通过ResourcesModule加载，跳过此步骤");
    else
        Unload(it->second);
    // Done with or without a record, since the bundle manager can hold an atlas that was not
    // loaded through this module.
    AssetBundleManager::ForceUnloadAssetBundle(name);
}

void ResourcesModule::UnloadAllAssetBundle(std::vector<std::string> keep) {
    CLog::AssetBundleLog("ResourcesModule:开始卸载所有资源");
    // Kept even when the caller passes an empty list. If the caller names it too, the second entry
    // is only logged as a duplicate.
    keep.push_back("data/config");
    std::vector<std::string> remembered;
    std::set<std::string> seen;
    for (const auto& entry : keep) {
        // Entries are paths as given to LoadAsset, so they go through the same conversion before
        // being compared with loader names.
        auto name = eng::paths::genericBundle(entry);
        if (!seen.insert(name).second) {
            CLog::AssetBundleLog("ResourcesModule:资源重复[" + name + "]");
            continue;
        }
        CLog::AssetBundleLog("ResourcesModule:保留资源[" + name + "]");
        remembered.push_back(name);
    }
    // Names are gathered first, because erasing from loaders_ inside the loop over it would
    // invalidate the iterator.
    std::vector<std::string> drop;
    for (auto& [name, l] : loaders_)
        if (!seen.count(name)) drop.push_back(name);
    CLog::AssetBundleLog(fmt::format(
        "ResourcesModule：开始卸载资源异常，_loaderCache个数[{}]和_loadedAssetBundle个数[{}]",
        loaders_.size(), loaded_.size()));
    for (auto& n : drop) {
        // Records leave the map without Unload, so their hooks do not run here; the bundle manager
        // gets the full keep list at the end.
        loaded_.erase(n);
        loaders_.erase(n);
    }
    StopLoading();
    if (auto* m = AssetBundleManager::Instance()) m->UnloadAllExcept(remembered);
}

bool ResourcesModule::CheckLocalAssetHave(const std::string& path) {
    return bundleServices && bundleServices->CheckHaveLocalAsset(path);
}

// Returns a task id, or -1 when nothing is to be downloaded: the asset is local, there are no
// bundle services, or an address is missing. A URL that already has a task is not added again; its
// priority is changed and its id returned.
int ResourcesModule::DownloadAsset(const std::string& path, int priority) {
    if (CheckLocalAssetHave(path)) {
        CLog::Log("不进行资源下载-因为资源已经存在与本地=" + path);
        return -1;
    }
    if (!bundleServices) return -1;
    BundleAssetInfo info = bundleServices->GetAssetBundleInfo(path);
    if (info.RemoteURL.empty() || info.LocalPath.empty()) {
        CLog::Error("资源没有下载地址：" + path);
        return -1;
    }
    auto& downloads = DownloadManager::Instance();
    int id = downloads.HaveDownTask(info.RemoteURL);
    if (id == -1) return downloads.AddDownload(info.LocalPath, info.RemoteURL, 0);
    downloads.ChangeDownTaskPriority(id, priority);
    CLog::Log("资源已经在等待下载中" + path);
    return id;
}

void ResourcesModule::ChangeDownloadPriority(int taskId, int priority) {
    auto& downloads = DownloadManager::Instance();
    if (downloads.HaveDownTask(taskId)) downloads.ChangeDownTaskPriority(taskId, priority);
}

void ResourcesModule::StopLoading() {
    if (auto* h = host_.get()) h->stopAllRoutines();
    running_.clear();
    requested_.clear();
    pending_.clear();
    // Asset loads stopped above will not report back, so their slots are restored here in one go.
    freeSlots_ = kSlots;
    busy_ = false;
}

void ResourcesModule::Clear() {
    StopLoading();
    // Callers that still hold a record keep it alive; only the module's own references go.
    loaded_.clear();
    loaders_.clear();
}

}  // namespace gf
