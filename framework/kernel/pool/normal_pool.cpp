/*
 * Serves scene objects by resource path on top of the object-pool manager. A spawn first asks the
 * pool for a parked object; failing that it loads one, and Add registers the copy before the
 * caller gets it. CreateObjectPool must come first, since it sets the name by which the other
 * methods find the pool. Loads may finish late, so their continuations check that this object
 * still exists.
 */
#include "framework/kernel/pool/normal_pool.h"

#include <fmt/format.h>

#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/kernel/pool/object_pool_manager.h"
#include "framework/resources/asset_bundle_module.h"
#include "framework/resources/resources_info.h"
#include "framework/resources/resources_module.h"

namespace gf {

// The value is never read: only the lifetime of this shared flag matters. It ends with the
// NormalPool, which makes the weak copies held by pending loads expire.
NormalPool::NormalPool() : alive_(std::make_shared<bool>(true)) {}

NormalPool::~NormalPool() = default;

// Looked up anew on each call and not stored, so no pointer to a pool the manager has dropped is
// kept.
IObjectPool<NormalObject>* NormalPool::ObjectPool() const {
    auto* manager = GameFrameEntry::HaveModule<ObjectPoolManager>();
    return manager ? manager->GetObjectPool<NormalObject>(poolName_) : nullptr;
}

void NormalPool::CreateObjectPool(const std::string& poolName, int capacity, float expireTime,
                                  eng::Object* root, bool useNewRes) {
    auto* manager = GameFrameEntry::HaveModule<ObjectPoolManager>();
    if (!manager) return;
    poolName_ = poolName;
    root_ = eng::Ref<eng::Object>(root);
    useNewRes_ = useNewRes;
    auto& pool = manager->CreateSingleSpawnObjectPool<NormalObject>(poolName_);
    // One number sets both the release interval and the expiry time, so the two cannot be tuned
    // apart here.
    pool.SetAutoReleaseInterval(expireTime);
    pool.SetCapacity(capacity);
    pool.SetExpireTime(expireTime);
    pool.SetPriority(0);
    handles_.clear();
    resources_.clear();
}

bool NormalPool::Add(const std::string& path, eng::Object* copy) {
    auto* pool = ObjectPool();
    // A null copy is a failed load: reported, and the caller is not called back.
    if (!copy) {
        CLog::Error(fmt::format("Target '{0}' is invalid.", path));
        return false;
    }
    if (!pool) {
        CLog::Error(fmt::format("Object pool '{0}' is invalid.", poolName_));
        // The pool can disappear while a load is running. The copy is destroyed because nothing
        // would manage it.
        eng::destroy(copy);
        return false;
    }
    pool->Register(std::make_unique<NormalObject>(path, copy, std::any(), root_.get()), true);
    return true;
}

void NormalPool::AddFrom(const std::string& path, IResCallBackInfo& info, bool active,
                         const std::function<void(eng::Object*)>& callback) {
    eng::Ref<eng::Object> copy = info.Instantiate(active);
    // The callback depends on Add's success, so the caller never receives a copy the pool does not
    // know.
    if (Add(path, copy.get()) && callback) callback(copy.get());
}

void NormalPool::Spawn(const std::string& path, std::function<void(eng::Object*)> callback) {
    if (auto* pool = ObjectPool())
        if (NormalObject* parked = pool->Spawn(path)) {
            if (callback) callback(parked->Object());
            return;
        }
    std::weak_ptr<bool> alive = alive_;
    // Two flags choose the loader: with useNewRes_ set and AppSetting::UseNewRes clear, the
    // resource is kept in resources_ and copied from there on later spawns; with both clear, the
    // bundle module delivers a ready copy.
    if (useNewRes_ && !AppSetting::UseNewRes) {
        auto cached = resources_.find(path);
        if (cached != resources_.end()) {
            AddFrom(path, *cached->second, false, callback);
            return;
        }
        GameFrameEntry::GetModule<ResourcesModule>().LoadPrefab(
            path, [this, alive, path, callback](std::shared_ptr<ResourcesInfo> res) {
                // The alive test must precede any use of members, as the captured this may be gone
                // by now.
                if (alive.expired() || !res) return;
                // Two spawns of one path can both load before either finishes. emplace then keeps
                // the first resource, while the second spawn still copies from its own.
                resources_.emplace(path, res);
                AddFrom(path, *res, false, callback);
            });
        return;
    }
    if (!AppSetting::UseNewRes) {
        GameFrameEntry::GetModule<AssetbundleModule>().SynLoadPrefab(
            path, [this, alive, path, callback](eng::Ref<eng::Object> copy) {
                if (alive.expired() || !copy) return;
                if (Add(path, copy.get()) && callback) callback(copy.get());
            });
        return;
    }
    CLog::Error("资源包模式的对象池加载不在本构建中");
}

eng::Task<eng::Ref<eng::Object>> NormalPool::Spawn(const std::string& path) {
    return SpawnTask(path);
}

// The path is taken by value: the coroutine keeps its own copy across the wait, where a reference
// to the caller's string could dangle.
eng::Task<eng::Ref<eng::Object>> NormalPool::SpawnTask(std::string path) {
    if (auto* pool = ObjectPool())
        if (NormalObject* parked = pool->Spawn(path))
            co_return eng::Ref<eng::Object>(parked->Object());
    std::weak_ptr<bool> alive = alive_;
    eng::Ref<eng::Object> copy =
        co_await GameFrameEntry::GetModule<AssetbundleModule>().LoadPrefab(path);
    // The flag is tested again after the wait, since the pool object can be destroyed while the
    // coroutine is suspended.
    if (alive.expired() || !copy) co_return eng::Ref<eng::Object>();
    if (!Add(path, copy.get())) co_return eng::Ref<eng::Object>();
    co_return copy;
}

void NormalPool::UnSpawn(eng::Object* object) {
    if (auto* pool = ObjectPool()) pool->Unspawn(static_cast<const void*>(object));
}

void NormalPool::DestroyObjectPool() {
    if (auto* manager = GameFrameEntry::HaveModule<ObjectPoolManager>())
        manager->DestroyObjectPool<NormalObject>(poolName_);
    // The root given to CreateObjectPool is destroyed too, along with whatever is still parked
    // under it, so callers must not pass an object they want to keep.
    if (eng::Object* root = root_.get()) eng::destroy(root);
    if (!AppSetting::UseNewRes)
        if (auto* res = GameFrameEntry::HaveModule<ResourcesModule>())
            for (auto& [path, info] : resources_) res->UnloadUnusedBundle(info);
    // Cleared only after the loop above, which needs the entries to hand each resource back to the
    // module.
    resources_.clear();
    handles_.clear();
}

}  // namespace gf
