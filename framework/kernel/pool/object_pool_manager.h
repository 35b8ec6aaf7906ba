// The framework module that owns every object pool, filed by object type and pool name.
//
//   auto& pools = gf::GameFrameEntry::GetModule<gf::ObjectPoolManager>();
//   auto& cards = pools.CreateSingleSpawnObjectPool<gf::NormalObject>("NormalPool", 10, 10.0f);
//   pools.GetObjectPool<gf::NormalObject>("NormalPool");     // nullptr when absent
//   pools.DestroyObjectPool<gf::NormalObject>("NormalPool");
//
// Misuse raises GameFrameException. Main thread only.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/pool/object_pool.h"

namespace gf {

// The type-free view of the manager, for callers that only need to count the pools or trigger a
// release across all of them.
class IObjectPoolManager {
public:
    virtual ~IObjectPoolManager() = default;
    virtual int Count() const = 0;
    virtual void Release() = 0;
    virtual void ReleaseAllUnused() = 0;
};

// Owns each pool through one map, so the references and pointers it hands out stay valid until
// that pool is destroyed or the manager shuts down. The template calls build an ObjectPool<T>
// directly, while those taking a type_info go through a registered factory. Both file into the
// same map, so a pool made one way can be found the other way.
class ObjectPoolManager final : public GameFrameModule, public IObjectPoolManager {
public:
    int Priority() const override { return ModulePriority::ObjectPoolPriority; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float deltaTime, float unscaledDeltaTime) override;
    void Shutdown() override;

    // Counts pools, not the objects inside them.
    int Count() const override { return static_cast<int>(pools_.size()); }

    // The key holds the exact type, so a pool of a base or derived class of T is not found.
    template <class T>
    bool HasObjectPool(const std::string& name = {}) const {
        return pools_.count(ObjectPoolKey(TypeName<T>(), name)) > 0;
    }
    bool HasObjectPool(const std::type_info* type, const std::string& name = {}) const;

    template <class T>
    IObjectPool<T>* GetObjectPool(const std::string& name = {}) const {
        // Find returns the type-blind base, and the cast restores the typed interface. A missing
        // pool passes through the cast as nullptr.
        return dynamic_cast<IObjectPool<T>*>(Find(ObjectPoolKey(TypeName<T>(), name)));
    }
    ObjectPoolBase* GetObjectPool(const std::type_info* type, const std::string& name = {}) const;
    // With sort, by ascending priority (equal priorities keep key order).
    std::vector<ObjectPoolBase*> GetAllObjectPools(bool sort = false) const;

    // Each object has at most one user at a time. An existing pool with the same type and name
    // raises an exception instead of being returned.
    template <class T>
    IObjectPool<T>& CreateSingleSpawnObjectPool(const std::string& name = {},
                                                int capacity = ObjectPoolDefaults::Capacity,
                                                float expireTime = ObjectPoolDefaults::ExpireTime,
                                                int priority = ObjectPoolDefaults::Priority) {
        return Create<T>(name, false, capacity, expireTime, priority);
    }
    // One object can be held by several users at once and becomes free when the last of them
    // returns it.
    template <class T>
    IObjectPool<T>& CreateMultiSpawnObjectPool(const std::string& name = {},
                                               int capacity = ObjectPoolDefaults::Capacity,
                                               float expireTime = ObjectPoolDefaults::ExpireTime,
                                               int priority = ObjectPoolDefaults::Priority) {
        return Create<T>(name, true, capacity, expireTime, priority);
    }
    // By type: the type must have been made known with RegisterObjectType<T>().
    ObjectPoolBase& CreateSingleSpawnObjectPool(const std::type_info* type,
                                                const std::string& name = {},
                                                int capacity = ObjectPoolDefaults::Capacity,
                                                float expireTime = ObjectPoolDefaults::ExpireTime,
                                                int priority = ObjectPoolDefaults::Priority);
    ObjectPoolBase& CreateMultiSpawnObjectPool(const std::type_info* type,
                                               const std::string& name = {},
                                               int capacity = ObjectPoolDefaults::Capacity,
                                               float expireTime = ObjectPoolDefaults::ExpireTime,
                                               int priority = ObjectPoolDefaults::Priority);
    // Needed once per type before the type_info overloads can create its pools; the template
    // overloads work without it. Being static, it needs no manager instance.
    template <class T>
    static void RegisterObjectType() {
        static_assert(std::is_base_of_v<ObjectBase, T>, "pooled objects derive from ObjectBase");
        // The lambda fixes T at compile time, which lets a bare type_info lead to an ObjectPool<T>
        // later.
        AddFactory(typeid(T), [](std::string n, bool multi, int cap, float expire, int prio) {
            // The expire time is passed twice, first as the auto-release interval, the same as in
            // Create.
            return std::make_unique<ObjectPool<T>>(std::move(n), multi, expire, cap, expire, prio);
        });
    }

    // Shut down and removed; false when there was none.
    template <class T>
    bool DestroyObjectPool(const std::string& name = {}) {
        return Destroy(ObjectPoolKey(TypeName<T>(), name));
    }
    // Returns false for an absent pool but throws for a null type.
    bool DestroyObjectPool(const std::type_info* type, const std::string& name = {});
    // Unlike the lookups by name, a null pool raises an exception here.
    bool DestroyObjectPool(ObjectPoolBase* pool);

    // Asks each pool to drop what expired or exceeds its capacity, in key order.
    void Release() override;
    void ReleaseAllUnused() override;

private:
    using Factory =
        std::function<std::unique_ptr<ObjectPoolBase>(std::string, bool, int, float, int)>;
    template <class T>
    IObjectPool<T>& Create(const std::string& name, bool multi, int capacity, float expireTime,
                           int priority) {
        std::string key = ObjectPoolKey(TypeName<T>(), name);
        CheckFree(key);
        // The expire time doubles as the auto-release interval: 10.0 gives a timed pass after 10
        // unscaled seconds without another release. With the default, the largest float, the timed
        // pass is in practice never reached. SetAutoReleaseInterval changes the interval on its
        // own afterwards.
        auto pool = std::make_unique<ObjectPool<T>>(name, multi, expireTime, capacity, expireTime,
                                                    priority);
        auto& ref = *pool;
        // Filed only after construction succeeded, so a negative capacity or expire time throws
        // and leaves no entry behind.
        pools_.emplace(std::move(key), std::move(pool));
        return ref;
    }
    ObjectPoolBase& CreateByType(const std::type_info* type, const std::string& name, bool multi,
                                 int capacity, float expireTime, int priority);
    static void AddFactory(const std::type_info& type, Factory factory);
    static std::string KeyOf(const std::type_info* type, const std::string& name);
    // Throws when the key is taken; both creation paths call it before building a pool.
    void CheckFree(const std::string& key) const;
    ObjectPoolBase* Find(const std::string& key) const;
    bool Destroy(const std::string& key);

    // Ordered by key, which fixes the order of updates, releases and shutdown, and that of
    // GetAllObjectPools without sorting.
    std::map<std::string, std::unique_ptr<ObjectPoolBase>> pools_;
};

}  // namespace gf
