// A pool of objects derived from ObjectBase, made through ObjectPoolManager. It hands out free
// objects by name, takes them back and releases (destroys) the free ones that expired or that
// exceed its capacity: after every Register and Unspawn, every auto-release interval of
// unscaled time, and when its capacity or expire time changes.
//
//   auto& pool = manager.CreateSingleSpawnObjectPool<Card>("Cards", 10, 10.0f);
//   Card* c = pool.Spawn("Prefabs/Card");             // nullptr when none is free
//   if (!c) c = pool.Register(std::make_unique<Card>(...), true);
//   pool.Unspawn(c);
//
// Misuse raises GameFrameException. Main thread only.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/type_name.h"
#include "framework/kernel/global/utils.h"
#include "framework/kernel/pool/object_base.h"
#include "framework/kernel/pool/object_pool_base.h"

namespace gf {

// Chooses, among the candidates (free, unlocked, in registration order), the objects to
// release; may reorder and shrink the candidates.
template <class T>
using ReleaseObjectFilterCallback = std::function<std::vector<T*>(
    std::vector<T*>& candidates, int toReleaseCount, LocalTime expireTime)>;

// The typed side of a pool: it adds registering, spawning and returning objects of T to the
// type-blind ObjectPoolBase, and ObjectPool<T> supplies the bodies. The using-declaration for
// Release is needed because the overloads declared here would otherwise hide the inherited
// Release() and Release(int).
template <class T>
class IObjectPool : public ObjectPoolBase {
public:
    using ObjectPoolBase::ObjectPoolBase;
    using ObjectPoolBase::Release;

    virtual T* Register(std::unique_ptr<T> object, bool spawned) = 0;
    virtual bool CanSpawn(const std::string& name = {}) const = 0;
    virtual T* Spawn(const std::string& name = {}) = 0;
    virtual void Unspawn(T* object) = 0;
    virtual void Unspawn(const void* target) = 0;
    virtual void Unspawn(int hashCode) = 0;
    virtual void Release(ReleaseObjectFilterCallback<T> filter) = 0;
    virtual void Release(int toReleaseCount, ReleaseObjectFilterCallback<T> filter) = 0;
};

// An entry: the pooled object and how many users hold it.
template <class T>
struct PoolObject {
    std::unique_ptr<T> Object;
    // Stays at 0 or 1 in a single-spawn pool. In a multi-spawn pool three Spawns of a free object
    // leave it at 3, and it takes three Unspawns to free it again.
    int SpawnCount = 0;
    bool IsInUse() const { return SpawnCount > 0; }
};

// Keeps its entries in registration order and tells free from used by SpawnCount alone. Register,
// Unspawn, Update and the capacity and expire time setters all lead to Release(int, filter), the
// one path that chooses what to drop; ReleaseAllUnused and Shutdown go round the filter.
template <class T>
class ObjectPool final : public IObjectPool<T> {
    static_assert(std::is_base_of_v<ObjectBase, T>, "pooled objects derive from ObjectBase");

public:
    ObjectPool(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity,
               float expireTime, int priority)
        : IObjectPool<T>(std::move(name)),
          allowMultiSpawn_(allowMultiSpawn),
          autoReleaseInterval_(autoReleaseInterval),
          capacity_(capacity),
          expireTime_(expireTime),
          priority_(priority) {
        CheckCapacity(capacity);
        CheckExpireTime(expireTime);
    }
    // Destroys the wrappers without calling their Release(). That call is made in Shutdown, which
    // the manager's Destroy and Shutdown run before they drop a pool.
    ~ObjectPool() override = default;

    using IObjectPool<T>::Release;

    const std::string& ObjectType() const override { return TypeName<T>(); }
    std::string FullName() const override { return ObjectPoolKey(TypeName<T>(), this->Name()); }
    int Count() const override { return static_cast<int>(entries_.size()); }
    int CanReleaseCount() const override {
        int n = 0;
        for (const auto& e : entries_)
            if (!e.IsInUse() && !e.Object->Locked()) ++n;
        return n;
    }
    bool AllowMultiSpawn() const override { return allowMultiSpawn_; }
    float AutoReleaseInterval() const override { return autoReleaseInterval_; }
    void SetAutoReleaseInterval(float seconds) override { autoReleaseInterval_ = seconds; }
    int Capacity() const override { return capacity_; }
    void SetCapacity(int capacity) override {
        CheckCapacity(capacity);
        // An unchanged value returns before Release, so setting it again does not restart the
        // auto-release clock.
        if (capacity_ == capacity) return;
        capacity_ = capacity;
        Release();
    }
    float ExpireTime() const override { return expireTime_; }
    void SetExpireTime(float seconds) override {
        CheckExpireTime(seconds);
        if (expireTime_ == seconds) return;
        expireTime_ = seconds;
        // Applies the new limit at once: free objects idle for longer than it go now, even when
        // the pool is below capacity.
        Release();
    }
    int Priority() const override { return priority_; }
    void SetPriority(int priority) override { priority_ = priority; }

    // Takes ownership of the wrapper. Names need not be unique, so several entries can serve the
    // same name, and the last use time stays as the object brought it.
    T* Register(std::unique_ptr<T> object, bool spawned) override {
        if (!object) throw GameFrameException("Object is invalid.");
        T* raw = object.get();
        // A count of 1 keeps the new object out of the candidates of the Release below.
        entries_.push_back({std::move(object), spawned ? 1 : 0});
        if (spawned) raw->OnSpawn();
        Release();
        return raw;
    }

    bool CanSpawn(const std::string& name = {}) const override {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const PoolObject<T>& e) { return Spawnable(e, name); });
    }

    T* Spawn(const std::string& name = {}) override {
        // The earliest registered entry that fits wins, so a multi-spawn pool keeps handing out
        // the same object for a name as long as that entry exists.
        for (auto& e : entries_) {
            if (!Spawnable(e, name)) continue;
            // Counted before OnSpawn runs, so a release started from inside the callback already
            // sees the object as in use.
            ++e.SpawnCount;
            e.Object->SetLastUseTime(LocalClock::Now());
            e.Object->OnSpawn();
            return e.Object.get();
        }
        return nullptr;
    }

    void Unspawn(T* object) override {
        if (!object) throw GameFrameException("Object is invalid.");
        // The match is by target, not by wrapper address, so both overloads find the first entry
        // with that target.
        Unspawn(object->Target());
    }
    void Unspawn(const void* target) override {
        if (!target) throw GameFrameException("Target is invalid.");
        UnspawnWhere([&](T& o) { return o.Target() == target; });
    }
    void Unspawn(int hashCode) override {
        // Goes through the virtual HashCode, so a code set with SetHashCode or computed by an
        // override in T is the one compared.
        UnspawnWhere([&](T& o) { return o.HashCode() == hashCode; });
    }

    // Below capacity the difference is negative and is later raised to 0, but the filter still
    // runs and can drop expired objects.
    void Release() override { Release(Count() - capacity_, DefaultFilter); }
    void Release(int toReleaseCount) override { Release(toReleaseCount, DefaultFilter); }
    void Release(ReleaseObjectFilterCallback<T> filter) override {
        Release(Count() - capacity_, std::move(filter));
    }
    // Gathers the free, unlocked objects, lets the filter choose and releases the chosen ones one
    // by one. The count is only a request to the filter, and the list it returns is not cut to
    // that length. With 12 entries and a capacity of 10 the request is 2, yet if 5 candidates have
    // expired, DefaultFilter returns all 5.
    void Release(int toReleaseCount, ReleaseObjectFilterCallback<T> filter) override {
        if (!filter) throw GameFrameException("Release object filter callback is invalid.");
        // Restarted even when nothing ends up released, so each Register or Unspawn that gets here
        // puts off the next timed pass by a full interval.
        sinceLastRelease_ = 0.0f;
        toReleaseCount = std::max(toReleaseCount, 0);
        // Pointers left from the previous pass may belong to destroyed objects, so they are
        // dropped before anything reads them.
        candidates_.clear();
        for (auto& e : entries_)
            if (!e.IsInUse() && !e.Object->Locked()) candidates_.push_back(e.Object.get());
        if (candidates_.empty()) return;
        std::vector<T*> chosen = filter(candidates_, toReleaseCount, ExpiryLimit());
        if (chosen.empty()) return;
        // Leads from an object to its list node without a scan per chosen object. Erasing from a
        // std::list leaves iterators to the other nodes valid, so the map can be built once for
        // the whole loop.
        std::unordered_map<const T*, typename std::list<PoolObject<T>>::iterator> where;
        where.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            where.emplace(it->Object.get(), it);
        for (T* c : chosen) {
            auto found = where.find(c);
            if (found == where.end()) continue;  // not a candidate of this pool, or chosen twice
            // Moved out and unlinked before its Release() runs, so a call back into the pool no
            // longer finds it. The local pointer keeps the wrapper alive until ReleaseObject has
            // logged its name.
            std::unique_ptr<T> object = std::move(found->second->Object);
            entries_.erase(found->second);
            where.erase(found);
            ReleaseObject(*object);
        }
    }

    // Ignores capacity, expire time and filters, and leaves the auto-release clock running. Only
    // objects in use or locked stay.
    void ReleaseAllUnused() override {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->IsInUse() || it->Object->Locked()) {
                ++it;
                continue;
            }
            std::unique_ptr<T> object = std::move(it->Object);
            // The iterator moves on before the object's own Release() is called, so it no longer
            // refers to the node being removed.
            it = entries_.erase(it);
            ReleaseObject(*object);
        }
    }

    std::vector<ObjectInfo> GetAllObjectInfos() const override {
        std::vector<ObjectInfo> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_)
            out.push_back({e.Object->Name(), e.Object->Locked(), e.Object->Priority(),
                           e.Object->LastUseTime(), e.IsInUse(), e.SpawnCount});
        return out;
    }

    void Update(float, float unscaledDeltaTime) override {
        sinceLastRelease_ += unscaledDeltaTime;
        // Only unscaled time is counted, so slowing or pausing scaled time does not delay the
        // pass. With an interval of 10 and steps of 4 it runs on the third Update, at 12.
        if (sinceLastRelease_ < autoReleaseInterval_) return;
        Utils::LogForMat("Object pool '{0}' auto release start.", {FullName()});
        Release();
    }

    void Shutdown() override {
        // The list is taken out first, so the pool is already empty while the objects' Release()
        // calls run. Objects in use and locked ones are released too.
        std::list<PoolObject<T>> entries = std::move(entries_);
        entries_.clear();
        for (auto& e : entries) ReleaseObject(*e.Object);
    }

    // Expired candidates first (in candidate order), then the lowest priority and, among equal
    // priorities, the earliest last use.
    static std::vector<T*> DefaultFilter(std::vector<T*>& candidates, int toReleaseCount,
                                         LocalTime expireTime) {
        std::vector<T*> chosen;
        // LocalTime::min() is what ExpiryLimit returns when nothing can expire, so the whole pass
        // is skipped.
        if (expireTime > LocalTime::min()) {
            // Compacts the survivors in place. The write position never gets ahead of the element
            // being read, so their order is kept.
            auto kept = candidates.begin();
            for (T* c : candidates) {
                if (c->LastUseTime() <= expireTime)
                    chosen.push_back(c);
                else
                    *kept++ = c;
            }
            candidates.erase(kept, candidates.end());
            // Expired objects count towards the request: 4 asked and 3 expired leaves 1 to find,
            // while 2 asked gives -1 and the loop below does not run.
            toReleaseCount -= static_cast<int>(chosen.size());
        }
        // A selection sort that stops once enough objects are found; pass i brings the next one to
        // go to position i. Priorities 5, 1, 3 with 2 to release choose 1, then 3.
        for (std::size_t i = 0; toReleaseCount > 0 && i < candidates.size(); ++i) {
            for (std::size_t j = i + 1; j < candidates.size(); ++j)
                if (Before(*candidates[j], *candidates[i])) std::swap(candidates[i], candidates[j]);
            chosen.push_back(candidates[i]);
            --toReleaseCount;
        }
        return chosen;
    }

private:
    static bool Before(const T& a, const T& b) {
        if (a.Priority() != b.Priority()) return a.Priority() < b.Priority();
        return a.LastUseTime() < b.LastUseTime();
    }
    static void CheckCapacity(int capacity) {
        if (capacity < 0) throw GameFrameException("Capacity is invalid.");
    }
    static void CheckExpireTime(float seconds) {
        if (seconds < 0) throw GameFrameException("ExpireTime is invalid.");
    }
    // The lock is not consulted: it holds off a release, not a spawn. An empty name matches only
    // objects whose own name is empty.
    bool Spawnable(const PoolObject<T>& e, const std::string& name) const {
        return e.Object->Name() == name && (allowMultiSpawn_ || !e.IsInUse());
    }
    // The latest last-use time that counts as expired. An expire time of 10.0 gives a point 10000
    // ms before now, and 0 gives now itself, so even an object returned a moment ago qualifies.
    LocalTime ExpiryLimit() const {
        LocalTime now = LocalClock::Now();
        // Far beyond any clock (the never-expiring default included): nothing expires.
        const double span = (static_cast<double>(now.time_since_epoch().count()) -
                             static_cast<double>(LocalTime::min().time_since_epoch().count())) /
                            1000.0;
        // Also keeps the cast below in range, since the largest float times 1000 does not fit a
        // long long.
        if (expireTime_ >= span) return LocalTime::min();
        return now - std::chrono::milliseconds(static_cast<long long>(expireTime_ * 1000.0));
    }
    template <class Match>
    void UnspawnWhere(Match match) {
        // An empty pool, as after Shutdown, accepts a return silently; a pool with entries throws
        // when none matches.
        if (entries_.empty()) return;
        for (auto& e : entries_) {
            if (!match(*e.Object)) continue;
            e.Object->OnUnspawn();
            e.Object->SetLastUseTime(LocalClock::Now());
            // A second return of a parked object must not make a later user's copy look free.
            if (e.SpawnCount > 0) --e.SpawnCount;
            // Runs after the count and time are updated, so the object just returned can be chosen
            // itself. That may destroy the entry behind e, hence the immediate return.
            Release();
            return;
        }
        throw GameFrameException(
            fmt::format("Can not find target in object pool '{0}'.", FullName()));
    }
    void ReleaseObject(T& object) {
        object.Release();
        Utils::LogForMat("Object pool '{0}' release '{1}'.", {FullName(), object.Name()});
    }

    std::list<PoolObject<T>> entries_;
    std::vector<T*> candidates_;  // reused by every release
    bool allowMultiSpawn_;
    float autoReleaseInterval_;
    int capacity_;
    float expireTime_;
    int priority_;
    float sinceLastRelease_ = 0.0f;
};

}  // namespace gf
