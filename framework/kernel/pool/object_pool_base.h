// What every object pool offers the manager and its callers, whatever the object type.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "framework/media/time/local_clock.h"

namespace gf {

// One entry of a pool, as GetAllObjectInfos reports it.
struct ObjectInfo {
    std::string Name;
    bool Locked = false;
    int Priority = 0;
    LocalTime LastUseTime;
    bool IsInUse = false;
    int SpawnCount = 0;
};

struct ObjectPoolDefaults {
    static constexpr int Capacity = std::numeric_limits<int>::max();
    static constexpr float ExpireTime = std::numeric_limits<float>::max();  // never expires
    static constexpr int Priority = 0;
};

class ObjectPoolBase {
public:
    explicit ObjectPoolBase(std::string name) : name_(std::move(name)) {}
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;
    virtual ~ObjectPoolBase() = default;

    const std::string& Name() const { return name_; }
    // The object type's full name, and the key the manager files the pool under.
    virtual const std::string& ObjectType() const = 0;
    virtual std::string FullName() const = 0;
    virtual int Count() const = 0;
    // Entries neither in use nor locked.
    virtual int CanReleaseCount() const = 0;
    virtual bool AllowMultiSpawn() const = 0;
    virtual float AutoReleaseInterval() const = 0;
    virtual void SetAutoReleaseInterval(float seconds) = 0;
    virtual int Capacity() const = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual float ExpireTime() const = 0;
    virtual void SetExpireTime(float seconds) = 0;
    virtual int Priority() const = 0;
    virtual void SetPriority(int priority) = 0;

    virtual void Release() = 0;
    virtual void Release(int toReleaseCount) = 0;
    virtual void ReleaseAllUnused() = 0;
    virtual std::vector<ObjectInfo> GetAllObjectInfos() const = 0;

    // Called by the manager.
    virtual void Update(float deltaTime, float unscaledDeltaTime) = 0;
    virtual void Shutdown() = 0;

private:
    std::string name_;
};

// The manager's key: the type's full name, plus "." and the pool's name when it has one.
inline std::string ObjectPoolKey(const std::string& typeName, const std::string& name) {
    return name.empty() ? typeName : typeName + "." + name;
}

}  // namespace gf
