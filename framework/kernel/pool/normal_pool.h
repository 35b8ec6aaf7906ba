// Scene objects by the resource path they were loaded from: a spawn hands out a parked object
// of that path when one is free, and otherwise loads the template through the active resource
// module, copies it and registers the copy. The bookkeeping (capacity, expiry, release) is the
// object-pool manager's.
//
//   gf::NormalPool pool;
//   pool.CreateObjectPool("NormalPool", 10, 10.0f, levelRoot, false);
//   pool.Spawn("Prefabs/Card/Card", [](eng::Object* card) { ... });   // never with nothing
//   pool.UnSpawn(card);                                              // parked under the root
//   pool.DestroyObjectPool();
//
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "framework/kernel/pool/normal_object.h"
#include "framework/kernel/pool/object_pool.h"

namespace gf {

class ResourcesInfo;
class IResCallBackInfo;

class NormalPool {
public:
    NormalPool();
    ~NormalPool();
    NormalPool(const NormalPool&) = delete;
    NormalPool& operator=(const NormalPool&) = delete;

    // Nothing without the object-pool manager; such a pool must not be spawned from.
    void CreateObjectPool(const std::string& poolName, int capacity, float expireTime,
                          eng::Object* root, bool useNewRes);
    // The callback (may be empty) comes at most once, and never when loading fails.
    void Spawn(const std::string& path, std::function<void(eng::Object*)> callback);
    // Empty when loading gives nothing; a failure while loading fails the task.
    eng::Task<eng::Ref<eng::Object>> Spawn(const std::string& path);
    void UnSpawn(eng::Object* object);
    void DestroyObjectPool();

    IObjectPool<NormalObject>* ObjectPool() const;
    eng::Object* Root() const { return root_.get(); }
    const std::string& PoolName() const { return poolName_; }
    std::size_t CachedResourceCount() const { return resources_.size() + handles_.size(); }

private:
    // Wraps and registers the copy as spawned; false (with the error line) for a null copy.
    bool Add(const std::string& path, eng::Object* copy);
    void AddFrom(const std::string& path, IResCallBackInfo& info, bool active,
                 const std::function<void(eng::Object*)>& callback);
    eng::Task<eng::Ref<eng::Object>> SpawnTask(std::string path);

    std::shared_ptr<bool> alive_;
    eng::Ref<eng::Object> root_;
    std::map<std::string, std::shared_ptr<IResCallBackInfo>> handles_;  // asset-package mode
    std::map<std::string, std::shared_ptr<ResourcesInfo>> resources_;   // resources module
    std::string poolName_;
    bool useNewRes_ = false;
};

}  // namespace gf
