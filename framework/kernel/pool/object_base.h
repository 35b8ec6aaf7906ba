// The base of every pooled object: a name, the pooled target, a lock, a priority and the time
// of its last use. The pool owns the wrapper; the target is only pointed at (its own owner,
// e.g. the scene, keeps it alive).
//
//   class Bullet : public gf::ObjectBase {
//   public:
//       Bullet(std::string name, eng::Object* o) : ObjectBase(std::move(name), o) {}
//       void Release() override { eng::destroy(object_); }
//   };
#pragma once

#include <string>

#include "framework/media/time/local_clock.h"

namespace gf {

class ObjectBase {
public:
    // A null target raises "Target '{0}' is invalid." with the name.
    explicit ObjectBase(const void* target);
    ObjectBase(std::string name, const void* target);
    ObjectBase(std::string name, const void* target, bool locked);
    ObjectBase(std::string name, const void* target, int priority);
    ObjectBase(std::string name, const void* target, bool locked, int priority);
    ObjectBase(const ObjectBase&) = delete;
    ObjectBase& operator=(const ObjectBase&) = delete;
    virtual ~ObjectBase() = default;

    const std::string& Name() const { return name_; }
    const void* Target() const { return target_; }
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    int Priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    LocalTime LastUseTime() const { return lastUseTime_; }
    void SetLastUseTime(LocalTime time) { lastUseTime_ = time; }

    // Computed from the target on first read; 0 means not yet computed.
    virtual int HashCode();
    virtual void SetHashCode(int code) { hashCode_ = code; }
    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // Frees the target for good.
    virtual void Release() = 0;

private:
    std::string name_;
    const void* target_;
    int hashCode_ = 0;
    bool locked_ = false;
    int priority_ = 0;
    LocalTime lastUseTime_;
};

}  // namespace gf
