/*
 * Loads asset bundles with their dependencies, counts references to them and unloads them some
 * time after the last one is given back. A load maps the name to a variant, references a loaded
 * record or starts a loader, and queues an operation for the caller to wait on. In update,
 * finished loaders become records or errors, then the operations advance, then the unload queue
 * ages. The static entry points share the one instance in instance_, and loads other than the
 * manifest's own need a manifest first.
 */
#include "framework/resources/asset_bundle_manager.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/resources/resources_module.h"

namespace gf {

namespace {

constexpr const char* kNoManifest =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

void detailed(const std::string& line) {
    CLog::Log(LogTAG::AssetBundlesDetailed, line);
}

// substr clamps to the length of s, so a name shorter than the prefix simply compares unequal:
// "dat" does not start with "data/".
bool startsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

}  // namespace

// Only these five exact spellings pass; another platform gives an empty string.
std::string Utility::GetPlatformName() {
    const std::string& p = eng::app().identity().platform;
    if (p == "Android" || p == "iOS" || p == "WebGL" || p == "OSX" || p == "Windows") return p;
    return {};
}

AssetBundleManager* AssetBundleManager::Instance() {
    return instance_.get();
}

// Has to run before loads: without an instance LoadAssetBundle logs an error and starts nothing.
void AssetBundleManager::Initialize() {
    auto o = eng::Object::create("AssetBundleManager");
    o->keepAcrossLoads();
    instance_ = eng::Ref<AssetBundleManager>(&o->add<AssetBundleManager>());
    m_ManagerObject = o;
}

// Bundles are unloaded while their records still exist, and only then are the tables emptied. The
// static parts below are reset even without an instance, so CloseAutoUnLoadAssetBundle does not
// carry over into the next Initialize.
void AssetBundleManager::Shutdown() {
    AssetBundleManager* m = Instance();
    if (m) {
        for (auto& [name, b] : m->m_LoadedAssetBundles)
            if (b->m_AssetBundle) b->m_AssetBundle->unload(true);
        m->m_PendingRefCounts.clear();
        m->m_UnloadQueue.clear();
        m->m_LoadedAssetBundles.clear();
        m->m_InFlightLoaders.clear();
        m->m_BundleErrors.clear();
        m->m_Operations.clear();
        m->m_DependencyCache.clear();
        m->m_Manifest.reset();  // it refers to an unloaded bundle now
    }
    CloseAutoUnLoadAssetBundle = false;
    if (auto* o = m_ManagerObject.get()) eng::destroy(o);
    m_ManagerObject.reset();
    instance_.reset();
}

std::shared_ptr<eng::BundleManifest> AssetBundleManager::AssetBundleManifestObject() {
    auto* m = Instance();
    return m ? m->m_Manifest : nullptr;
}

void AssetBundleManager::SetAssetBundleManifestObject(
    std::shared_ptr<eng::BundleManifest> manifest) {
    if (auto* m = Instance()) m->m_Manifest = std::move(manifest);
}

void AssetBundleManager::queueOperation(std::shared_ptr<AssetBundleLoadOperation> op) {
    if (auto* m = Instance()) m->m_Operations.push_back(std::move(op));
}

// Drops a loaded bundle of this name first, whatever its reference count, so the manifest is read
// afresh. If the record stayed, the load below would find it and just add a reference to the old
// content.
std::shared_ptr<AssetBundleLoadAssetOperationFull> AssetBundleManager::LoadManifest(
    const std::string& name) {
    if (auto* m = Instance()) {
        auto it = m->m_LoadedAssetBundles.find(name);
        if (it != m->m_LoadedAssetBundles.end()) {
            if (it->second->m_AssetBundle) it->second->m_AssetBundle->unload(true);
            m->m_LoadedAssetBundles.erase(it);
        }
    }
    // The flag lifts the need for a manifest and skips the dependencies, which could only come
    // from the manifest being loaded.
    LoadAssetBundle(name, true);
    auto op = std::make_shared<AssetBundleLoadManifestOperation>(
        name, "AssetBundleManifest", std::string(eng::BundleManifest::kKind));
    queueOperation(op);
    return op;
}

std::shared_ptr<AssetBundleLoadAssetOperationFull> AssetBundleManager::LoadAssetAsync(
    const std::string& bundleName, const std::string& assetName, std::string_view kind) {
    detailed("Loading " + assetName + " from " + bundleName + " bundle");
    auto* m = Instance();
    // Remapped once, and the result is used for both the load and the operation: records, errors
    // and dependency lists are keyed by the remapped name, so an operation holding the original
    // one could miss them.
    std::string name = m ? m->RemapVariantName(bundleName) : bundleName;
    LoadAssetBundle(name);
    auto op =
        std::make_shared<AssetBundleLoadAssetOperationFull>(name, assetName, std::string(kind));
    queueOperation(op);
    return op;
}

std::shared_ptr<AssetBundleLoadLevelOperation> AssetBundleManager::LoadLevelAsync(
    const std::string& bundleName, const std::string& levelName, bool isAdditive) {
    CLog::Log("Loading " + levelName + " from " + bundleName + " bundle");
    auto* m = Instance();
    std::string name = m ? m->RemapVariantName(bundleName) : bundleName;
    LoadAssetBundle(name);
    auto op = std::make_shared<AssetBundleLoadLevelOperation>(name, levelName, isAdditive);
    queueOperation(op);
    return op;
}

std::shared_ptr<AssetBundleLoadOperationFull> AssetBundleManager::LoadAssetBundleAsync(
    const std::string& bundleName) {
    detailed("Loading " + bundleName + " bundle");
    auto* m = Instance();
    std::string name = m ? m->RemapVariantName(bundleName) : bundleName;
    LoadAssetBundle(name);
    auto op = std::make_shared<AssetBundleLoadOperationFull>(name);
    queueOperation(op);
    return op;
}

// Expects a name that is already remapped. The caller gets no result here; success shows up as a
// record and failure as an entry in m_BundleErrors.
void AssetBundleManager::LoadAssetBundle(const std::string& name, bool forManifest) {
    auto* m = Instance();
    if (!m || (!forManifest && !m->m_Manifest)) {
        eng::log::error(kNoManifest);
        // Such a load would otherwise wait for ever: it fails through the bundle errors.
        if (m) m->m_BundleErrors.emplace(name, std::string(kNoManifest));
        return;
    }
    // True means the bundle is loaded or in flight. Its dependencies are then not requested again:
    // for a loaded bundle AddReference has just counted them.
    bool handled = m->LoadAssetBundleInternal(name, true);
    if (!handled && !forManifest) m->LoadDependencies(name);
}

// Returns true when the bundle is loaded or already in flight, and false when a loader was started
// or the lookup failed. noPendingCount is true for the bundle the caller asked for and false for
// one reached as a dependency.
bool AssetBundleManager::LoadAssetBundleInternal(const std::string& name, bool noPendingCount) {
    if (auto it = m_LoadedAssetBundles.find(name); it != m_LoadedAssetBundles.end()) {
        // A dependency is met through its dependant's list, which names every bundle below it
        // too: referencing its own dependencies again would count them twice.
        AddReference(*it->second, /*withDependencies=*/noPendingCount);
        return true;
    }
    if (m_InFlightLoaders.count(name)) {
        // There is no record to count on yet, so the reference is parked until update creates one.
        // If two more bundles ask for this dependency while it loads, the entry reaches 2 and
        // update adds 2 to the new record.
        if (!noPendingCount) ++m_PendingRefCounts[name];
        return true;
    }
    auto info = LookupBundleInfo(name);
    if (!info) {
        // Not in the bundle list: fail the waiting operations instead of leaving them pending.
        m_BundleErrors.emplace(name, name + " is not in the bundle list.");
        return false;
    }
    std::shared_ptr<AssetBundleLoader> loader;
    // Both conditions are needed: an encrypted bundle outside "data/" takes the branch below and
    // is read at the offset that LookupBundleInfo set.
    if (info->IsEncrypAB && startsWith(name, "data/")) {
        std::string path;
        auto* services = GameFrameEntry::GetModule<ResourcesModule>().bundleServices.get();
        if (info->IsInApp)
            path = services && services->IsDirectory()
                       ? info->LocalPath
                       : AppSetting::StreamingAssetsURL() + info->ObfuscatorName;
        else
            path = "file:///" + info->LocalPath;
        detailed("配置表资源加载路径：" + path);
        loader = std::make_shared<EncryptedConfigBundleLoader>(path, info->RandomSeed, info->MD5,
                                                               info->Size);
    } else {
        detailed("资源加载路径：" + info->LocalPath);
        // m_BundleFileOffset belongs to the lookup made above for this same name. Another lookup
        // in between would hand the file loader the wrong offset.
        if (AppSetting::IsDYResMode_Web())
            loader = std::make_shared<WebAssetBundleLoader>(info->LocalPath);
        else
            loader = std::make_shared<FileAssetBundleLoader>(info->LocalPath, 0, m_BundleFileOffset,
                                                             info->MD5, info->Size);
    }
    m_InFlightLoaders[name] = std::move(loader);
    return false;
}

// Besides its result this sets m_BundleFileOffset, which holds only until the next lookup. Without
// services the offset keeps its earlier value, and an empty LocalPath counts as not found.
std::optional<BundleAssetInfo> AssetBundleManager::LookupBundleInfo(const std::string& name) {
    auto& services = GameFrameEntry::GetModule<ResourcesModule>().bundleServices;
    if (!services) {
        CLog::Warning(fmt::format("[{}]本地资源未找到 offset={}", name, m_BundleFileOffset));
        return std::nullopt;
    }
    BundleAssetInfo info = services->GetAssetBundleInfo(name);
    // An encrypted bundle gives 512, a plain one 0.
    m_BundleFileOffset = info.IsEncrypAB ? 512 : 0;
    if (info.LocalPath.empty()) {
        CLog::Warning(fmt::format("[{}]本地资源未找到 offset={}", name, m_BundleFileOffset));
        return std::nullopt;
    }
    return info;
}

// Takes one reference on each dependency, or starts its load. The list is cached on first use, and
// UnloadDependencies later walks the same list to give the references back.
void AssetBundleManager::LoadDependencies(const std::string& name) {
    if (!m_Manifest) {
        eng::log::error(kNoManifest);
        return;
    }
    auto it = m_DependencyCache.find(name);
    if (it == m_DependencyCache.end()) {
        auto deps = m_Manifest->getAllDependencies(name);
        // An empty list is not cached, so a missing cache entry means that no dependencies are
        // known, and readers of the cache treat it that way.
        if (deps.empty()) return;
        // The names are remapped before caching so that they match the keys of the records,
        // loaders and errors.
        for (auto& d : deps) d = RemapVariantName(d);
        it = m_DependencyCache.emplace(name, std::move(deps)).first;
    }
    for (const auto& d : it->second) {
        detailed("加载资源包[" + name + "]的依赖资源[" + d + "]");
        // No recursion is needed, as the list already covers the indirect dependencies. The false
        // marks the reference as a dependency's, so it is parked if the bundle is still in flight.
        LoadAssetBundleInternal(d, false);
    }
}

// Gives the record only when the bundle and its listed dependencies are loaded. A null result has
// three forms: error is filled when something failed, dependencyMissing is true when a dependency
// has no record yet, and neither is set when the bundle itself has no record or there is no
// instance.
std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(
    const std::string& name, std::string& error, bool& dependencyMissing) {
    dependencyMissing = false;
    auto* m = Instance();
    if (!m) return nullptr;
    // Errors are looked at first, so a name with a recorded error yields null even if it has a
    // record.
    if (auto e = m->m_BundleErrors.find(name); e != m->m_BundleErrors.end()) {
        error = e->second;
        return nullptr;
    }
    auto it = m->m_LoadedAssetBundles.find(name);
    if (it == m->m_LoadedAssetBundles.end()) return nullptr;
    auto deps = m->m_DependencyCache.find(name);
    if (deps == m->m_DependencyCache.end()) return it->second;
    for (const auto& d : deps->second) {
        if (auto e = m->m_BundleErrors.find(d); e != m->m_BundleErrors.end()) {
            // A failed dependency fails its dependants too, rather than keeping them waiting.
            error = e->second;
            return nullptr;
        }
        if (!m->m_LoadedAssetBundles.count(d)) {
            dependencyMissing = true;
            return nullptr;
        }
    }
    return it->second;
}

// Drops the reason, so null here can mean failed, still loading or waiting for a dependency.
std::shared_ptr<LoadedAssetBundle> AssetBundleManager::GetLoadedAssetBundle(
    const std::string& name) {
    std::string error;
    bool missing = false;
    return GetLoadedAssetBundle(name, error, missing);
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::GetInFlightLoader(const std::string& name) {
    auto* m = Instance();
    if (!m) return nullptr;
    auto it = m->m_InFlightLoaders.find(name);
    return it == m->m_InFlightLoaders.end() ? nullptr : it->second;
}

// Takes one reference and, if asked, one on each listed dependency that is ready. Each bundle
// reached also stops its unload countdown.
void AssetBundleManager::AddReference(LoadedAssetBundle& bundle, bool withDependencies) {
    ++bundle.m_ReferencedCount;
    bundle.m_retrieveStartTime = LoadedAssetBundle::kHeld;
    // Without this a bundle whose count had dropped to 0 would stay queued and be unloaded
    // although it is in use again. The comparison is by address, because the caller passes the
    // record itself.
    std::erase_if(m_UnloadQueue, [&](auto& b) { return b.get() == &bundle; });
    if (!withDependencies) return;
    auto deps = m_DependencyCache.find(bundle.m_assetBundleName);
    if (deps == m_DependencyCache.end()) return;
    for (const auto& d : deps->second) {
        if (auto dep = GetLoadedAssetBundle(d)) {
            // Counted directly instead of through a nested AddReference with dependencies, so one
            // call adds just 1 for each entry in the list.
            ++dep->m_ReferencedCount;
            dep->m_retrieveStartTime = LoadedAssetBundle::kHeld;
            std::erase_if(m_UnloadQueue, [&](auto& b) { return b == dep; });
        }
    }
}

// Gives back one reference on the bundle and one on each cached dependency, mirroring a load. The
// name is not remapped here, so it must be the one the load resolved to.
void AssetBundleManager::UnloadAssetBundle(const std::string& name) {
    auto* m = Instance();
    if (!m) return;
    m->UnloadAssetBundleInternal(name);
    m->UnloadDependencies(name);
}

void AssetBundleManager::UnloadDependencies(const std::string& name) {
    auto deps = m_DependencyCache.find(name);
    if (deps == m_DependencyCache.end()) return;
    for (const auto& d : deps->second) UnloadAssetBundleInternal(d);
}

void AssetBundleManager::UnloadAssetBundleInternal(const std::string& name) {
    // While this is set the count is not lowered either, so references released in the meantime
    // remain counted afterwards.
    if (CloseAutoUnLoadAssetBundle) return;
    auto it = m_LoadedAssetBundles.find(name);
    if (it == m_LoadedAssetBundles.end()) return;
    auto& b = *it->second;
    if (b.m_ReferencedCount <= 0) return;  // never below zero
    // The old value is compared, so this is true only on the step from 1 to 0; from 2 to 1 nothing
    // else happens. As a count of 0 returns above, a further release cannot queue the record
    // twice.
    if (b.m_ReferencedCount-- == 1) {
        // The countdown is in seconds, since TickUnloadQueue subtracts the frame time from it.
        b.m_retrieveStartTime = static_cast<float>(Utility::AssetUnloadinterval);
        m_UnloadQueue.push_back(it->second);
    }
}

bool AssetBundleManager::IsQueuedForUnload(const std::string& name) const {
    return std::any_of(m_UnloadQueue.begin(), m_UnloadQueue.end(),
                       [&](auto& b) { return b->m_assetBundleName == name; });
}

// Ignores the reference count and leaves the counts of the dependencies alone. An entry in
// m_UnloadQueue may stay behind; it keeps the record alive until its countdown ends.
void AssetBundleManager::unloadNow(const std::string& name) {
    auto it = m_LoadedAssetBundles.find(name);
    if (it == m_LoadedAssetBundles.end()) return;
    if (it->second->m_AssetBundle) it->second->m_AssetBundle->unload(true);
    m_LoadedAssetBundles.erase(it);
}

// Works in two passes, because erasing from the queue while walking it would invalidate the
// iterator. m_UnloadNow shares ownership, so a record stays valid in the second pass after the
// table and the queue have let go of it.
void AssetBundleManager::TickUnloadQueue() {
    m_UnloadNow.clear();
    const float dt = eng::time().deltaTime;
    for (auto it = m_UnloadQueue.rbegin(); it != m_UnloadQueue.rend(); ++it) {
        (*it)->m_retrieveStartTime -= dt;
        if ((*it)->m_retrieveStartTime <= 0) m_UnloadNow.push_back(*it);
    }
    for (auto& b : m_UnloadNow) {
        auto it = m_LoadedAssetBundles.find(b->m_assetBundleName);
        // A force-unloaded bundle, or a newer record of the same name, is not this entry's.
        if (it != m_LoadedAssetBundles.end() && it->second == b) {
            if (b->m_AssetBundle) b->m_AssetBundle->unload(true);
            m_LoadedAssetBundles.erase(it);
            detailed(b->m_assetBundleName + " has been unloaded successfully");
        }
        std::erase(m_UnloadQueue, b);
    }
}

void AssetBundleManager::update() {
    // Names are collected and erased after the loop, since erasing from the map inside the
    // range-for would invalidate its iterator.
    std::vector<std::string> finished;
    for (auto& [name, loader] : m_InFlightLoaders) {
        if (!loader->IsDone()) continue;
        if (!loader->m_assetBundle) {
            // An error recorded earlier under this name is kept, and the loader's own message is
            // then not logged.
            if (!m_BundleErrors.count(name)) {
                m_BundleErrors[name] = fmt::format("{} is not a valid asset bundle.", name);
                if (!loader->error.empty()) eng::log::error(name, ": ", loader->error);
            }
        } else if (!m_LoadedAssetBundles.count(name)) {
            auto b = std::make_shared<LoadedAssetBundle>(
                loader->m_assetBundle, name, static_cast<float>(eng::time().realtimeSinceStartup));
            if (auto p = m_PendingRefCounts.find(name); p != m_PendingRefCounts.end()) {
                b->m_ReferencedCount += p->second;
                m_PendingRefCounts.erase(p);  // applied once, not again at the next reload
            }
            m_LoadedAssetBundles[name] = std::move(b);
        }
        finished.push_back(name);
    }
    for (auto& n : finished) m_InFlightLoaders.erase(n);
    // Walks by index and holds its own pointer to the operation, because Update may queue further
    // operations and so move the container's storage. When Update returns false the operation is
    // finished and erased; i then stays put, as the next one has moved into its place.
    for (std::size_t i = 0; i < m_Operations.size();) {
        auto op = m_Operations[i];
        if (!op->Update())
            m_Operations.erase(m_Operations.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Runs last, so references taken by the operations above pull their bundles out of the queue
    // before it ages.
    TickUnloadQueue();
}

// Unloads the loaded bundles outside the keep list, whatever their reference counts. The caller's
// vector is changed: the name from MineGameName is appended to it. Names must match the record
// keys, as they are not remapped here.
void AssetBundleManager::UnloadAllExcept(std::vector<std::string>& keepList) {
    keepList.push_back(AppSetting::MineGameName());
    std::set<std::string> keep;
    for (const auto& k : keepList) {
        keep.insert(k);
        // The dependencies of a kept bundle are kept too, or it would lose bundles it relies on.
        if (auto d = m_DependencyCache.find(k); d != m_DependencyCache.end())
            keep.insert(d->second.begin(), d->second.end());
    }
    for (auto it = m_LoadedAssetBundles.begin(); it != m_LoadedAssetBundles.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second->m_AssetBundle) it->second->m_AssetBundle->unload(true);
        it = m_LoadedAssetBundles.erase(it);
    }
    // Clearing the queue also ends the countdown of kept bundles. Loaders in flight are not
    // touched and still become records in update, while the dropped operations get no more updates
    // from here.
    m_UnloadQueue.clear();
    m_UnloadNow.clear();
    m_BundleErrors.clear();
    m_Operations.clear();
}

void AssetBundleManager::ForceUnloadAssetBundle(const std::string& name) {
    if (auto* m = Instance()) m->unloadNow(name);
}

// Picks, among the manifest's variants with the same base name, the one whose suffix comes first
// in ActiveVariants. With ActiveVariants "hd", "sd" and the variants "ui.sd" and "ui.hd", a
// request for "ui.sd" ranks them 1 and 0 and returns "ui.hd": the suffix in the request has no
// say.
std::string AssetBundleManager::RemapVariantName(const std::string& name) const {
    if (!m_Manifest) return name;
    const auto& variants = m_Manifest->variantBundles;
    auto split = [](const std::string& s) {
        // Splits at the first dot, so "a.b.c" gives "a" and "b.c". Without a dot the whole name is
        // the base and the suffix is empty.
        auto dot = s.find('.');
        return std::pair{s.substr(0, dot),
                         dot == std::string::npos ? std::string() : s.substr(dot + 1)};
    };
    auto base = split(name).first;
    // One below the largest int, so that kNoRank + 1 still fits. A candidate without an active
    // variant ranks 2147483646, beats the starting value 2147483647 and is chosen if nothing
    // better turns up.
    constexpr int kNoRank = 2147483646;
    int best = kNoRank + 1;
    const std::string* chosen = nullptr;
    for (const auto& candidate : variants) {
        auto [cbase, rest] = split(candidate);
        if (cbase != base) continue;
        auto it = std::find(ActiveVariants.begin(), ActiveVariants.end(), rest);
        int rank =
            it == ActiveVariants.end() ? kNoRank : static_cast<int>(it - ActiveVariants.begin());
        // The strict comparison keeps the first of several candidates with equal rank.
        if (rank < best) {
            best = rank;
            chosen = &candidate;
        }
    }
    // A bundle that has no variants ends here and keeps its name.
    if (!chosen) return name;
    if (best == kNoRank)
        eng::log::warning(
            "Ambigious asset bundle variant chosen because there was no matching active variant: ",
            *chosen);
    return *chosen;
}

// Takes a snapshot of the loaded bundles and their cached dependencies. Without an instance only
// the frame count is filled in.
DebugReport AssetBundleManager::GetDebugReport() {
    DebugReport r;
    r.FrameCount = static_cast<std::int32_t>(eng::time().frameCount);
    r.ProviderInfos.reserve(1000);
    auto* m = Instance();
    if (!m) return r;
    r.BundleCount = static_cast<std::int32_t>(m->m_LoadedAssetBundles.size());
    for (auto& [name, b] : m->m_LoadedAssetBundles) {
        DebugProviderInfo p;
        p.BundleName = name;
        p.SpawnTime = fmt::format("{}", b->m_SpawnTime);
        p.RefCount = b->m_ReferencedCount;
        if (auto d = m->m_DependencyCache.find(name); d != m->m_DependencyCache.end()) {
            p.DependCount = static_cast<std::int32_t>(d->second.size());
            for (const auto& dn : d->second) {
                DependBundle db{dn, 0, 0};
                // This lookup also gives null for a dependency that has an error or lacks one of
                // its own, so Status 5 with a count of 0 covers more than a bundle without a
                // record.
                if (auto loaded = GetLoadedAssetBundle(dn))
                    db.RefCount = loaded->m_ReferencedCount;
                else
                    db.Status = 5;
                p.DependBundleInfos.push_back(db);
            }
        }
        r.ProviderInfos.push_back(std::move(p));
    }
    return r;
}

// Writes the report as JSON text and returns its bytes without a terminating zero. ordered_json
// keeps the keys in the order they are assigned here.
std::vector<std::uint8_t> DebugReport::Serialize(const DebugReport& report) {
    nlohmann::ordered_json j;
    j["ProviderInfos"] = nlohmann::ordered_json::array();
    for (auto& p : report.ProviderInfos) {
        nlohmann::ordered_json pj;
        pj["BundleName"] = p.BundleName;
        pj["DependCount"] = p.DependCount;
        pj["SpawnTime"] = p.SpawnTime;
        pj["RefCount"] = p.RefCount;
        pj["Status"] = p.Status;
        // Set up front so that a bundle without dependencies is written with an empty array
        // instead of lacking the key.
        pj["DependBundleInfos"] = nlohmann::ordered_json::array();
        for (auto& d : p.DependBundleInfos)
            pj["DependBundleInfos"].push_back(
                {{"BundleName", d.BundleName}, {"RefCount", d.RefCount}, {"Status", d.Status}});
        j["ProviderInfos"].push_back(std::move(pj));
    }
    j["FrameCount"] = report.FrameCount;
    j["BundleCount"] = report.BundleCount;
    j["AssetCount"] = report.AssetCount;
    auto text = j.dump();
    return {text.begin(), text.end()};
}

std::optional<DebugReport> DebugReport::Deserialize(const std::vector<std::uint8_t>& bytes) {
    // The last argument turns parse exceptions off: malformed text comes back as a discarded
    // value, which the next line tests.
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    // value() falls back to the default for an absent key but throws when the key holds an
    // incompatible type, such as text for FrameCount. The catch then gives nullopt, so the caller
    // does not see a half-filled report.
    try {
        DebugReport r;
        r.FrameCount = j.value("FrameCount", 0);
        r.BundleCount = j.value("BundleCount", 0);
        r.AssetCount = j.value("AssetCount", 0);
        for (auto& pj : j.value("ProviderInfos", nlohmann::json::array())) {
            DebugProviderInfo p;
            p.BundleName = pj.value("BundleName", "");
            p.DependCount = pj.value("DependCount", 0);
            p.SpawnTime = pj.value("SpawnTime", "");
            p.RefCount = pj.value("RefCount", 0);
            p.Status = pj.value("Status", 0);
            for (auto& d : pj.value("DependBundleInfos", nlohmann::json::array()))
                p.DependBundleInfos.push_back(
                    {d.value("BundleName", ""), d.value("RefCount", 0), d.value("Status", 0)});
            r.ProviderInfos.push_back(std::move(p));
        }
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace gf
