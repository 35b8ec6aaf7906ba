/*
 * Files pools under a key of type name and pool name, and passes updates, releases and shutdown on
 * to them. Calls that carry a std::type_info turn it into the same kind of key, and creating a
 * pool that way needs a factory stored earlier by AddFactory, because the pool's template type
 * cannot be recovered at run time. Removal takes a pool out of the map before shutting it down, so
 * its objects' callbacks no longer find it here.
 */
#include "framework/kernel/pool/object_pool_manager.h"

#include <algorithm>

namespace gf {
namespace {

// Object types creatable by type, by their full name.
std::map<std::string,
         std::function<std::unique_ptr<ObjectPoolBase>(std::string, bool, int, float, int)>>&
Factories() {
    // A function-local static is built on first use, so types can be registered even during static
    // initialization. The table is shared by all managers and outlives their Shutdown.
    static std::map<std::string, std::function<std::unique_ptr<ObjectPoolBase>(std::string, bool,
                                                                               int, float, int)>>
        factories;
    return factories;
}

}  // namespace

void ObjectPoolManager::Init(const Args&) {
    InitDone();
}

void ObjectPoolManager::OnUpdate(float deltaTime, float unscaledDeltaTime) {
    for (auto& [key, pool] : pools_) pool->Update(deltaTime, unscaledDeltaTime);
}

void ObjectPoolManager::Shutdown() {
    // Emptied before the pools shut down, so a call back into the manager finds no pool that is
    // being taken apart. The pools themselves are destroyed when the local map goes out of scope.
    auto pools = std::move(pools_);
    pools_.clear();
    for (auto& [key, pool] : pools) pool->Shutdown();
    IsInit = false;
}

void ObjectPoolManager::AddFactory(const std::type_info& type, Factory factory) {
    // Registering a type again replaces its factory; pools already made are unaffected.
    Factories()[DemangledName(type)] = std::move(factory);
}

// The template calls build their key from TypeName<T>() instead, so both names must agree for the
// two kinds of call to reach the same pool.
std::string ObjectPoolManager::KeyOf(const std::type_info* type, const std::string& name) {
    if (!type) throw GameFrameException("Object type is invalid.");
    return ObjectPoolKey(DemangledName(*type), name);
}

void ObjectPoolManager::CheckFree(const std::string& key) const {
    if (pools_.count(key))
        throw GameFrameException(fmt::format("Already exist object pool '{0}'.", key));
}

ObjectPoolBase* ObjectPoolManager::Find(const std::string& key) const {
    auto it = pools_.find(key);
    return it == pools_.end() ? nullptr : it->second.get();
}

bool ObjectPoolManager::HasObjectPool(const std::type_info* type, const std::string& name) const {
    return Find(KeyOf(type, name)) != nullptr;
}

ObjectPoolBase* ObjectPoolManager::GetObjectPool(const std::type_info* type,
                                                 const std::string& name) const {
    return Find(KeyOf(type, name));
}

std::vector<ObjectPoolBase*> ObjectPoolManager::GetAllObjectPools(bool sort) const {
    std::vector<ObjectPoolBase*> out;
    out.reserve(pools_.size());
    for (const auto& [key, pool] : pools_) out.push_back(pool.get());
    if (sort)
        std::stable_sort(out.begin(), out.end(), [](ObjectPoolBase* a, ObjectPoolBase* b) {
            return a->Priority() < b->Priority();
        });
    return out;
}

ObjectPoolBase& ObjectPoolManager::CreateByType(const std::type_info* type, const std::string& name,
                                                bool multi, int capacity, float expireTime,
                                                int priority) {
    if (!type) throw GameFrameException("Object type is invalid.");
    const std::string& typeName = DemangledName(*type);
    auto factory = Factories().find(typeName);
    if (factory == Factories().end())
        throw GameFrameException(fmt::format("Object type '{0}' is invalid.", typeName));
    std::string key = ObjectPoolKey(typeName, name);
    // Checked before the factory runs, so a duplicate throws without building a pool.
    CheckFree(key);
    auto pool = factory->second(name, multi, capacity, expireTime, priority);
    // Taken before the move, which leaves the local pointer null; the pool itself stays at the
    // same address.
    auto& ref = *pool;
    pools_.emplace(std::move(key), std::move(pool));
    return ref;
}

ObjectPoolBase& ObjectPoolManager::CreateSingleSpawnObjectPool(const std::type_info* type,
                                                               const std::string& name,
                                                               int capacity, float expireTime,
                                                               int priority) {
    return CreateByType(type, name, false, capacity, expireTime, priority);
}

ObjectPoolBase& ObjectPoolManager::CreateMultiSpawnObjectPool(const std::type_info* type,
                                                              const std::string& name, int capacity,
                                                              float expireTime, int priority) {
    return CreateByType(type, name, true, capacity, expireTime, priority);
}

bool ObjectPoolManager::Destroy(const std::string& key) {
    auto it = pools_.find(key);
    if (it == pools_.end()) return false;
    // Owned locally so the pool survives its removal from the map until its Shutdown is done.
    std::unique_ptr<ObjectPoolBase> pool = std::move(it->second);
    pools_.erase(it);
    pool->Shutdown();
    return true;
}

bool ObjectPoolManager::DestroyObjectPool(const std::type_info* type, const std::string& name) {
    return Destroy(KeyOf(type, name));
}

bool ObjectPoolManager::DestroyObjectPool(ObjectPoolBase* pool) {
    if (!pool) throw GameFrameException("Object pool is invalid.");
    // Finds the pool by its full name, so the pointer must still refer to a living pool.
    return Destroy(pool->FullName());
}

void ObjectPoolManager::Release() {
    for (auto& [key, pool] : pools_) pool->Release();
}

void ObjectPoolManager::ReleaseAllUnused() {
    for (auto& [key, pool] : pools_) pool->ReleaseAllUnused();
}

}  // namespace gf
