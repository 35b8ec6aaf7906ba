/*
 * Funnels every short constructor into the full one, which stamps the creation time as the last
 * use, and derives the hash code from the target's address on demand.
 */
#include "framework/kernel/pool/object_base.h"

#include <fmt/format.h>

#include <functional>

#include "framework/kernel/core/game_frame_exception.h"

namespace gf {

ObjectBase::ObjectBase(const void* target) : ObjectBase(std::string(), target, false, 0) {}
ObjectBase::ObjectBase(std::string name, const void* target)
    : ObjectBase(std::move(name), target, false, 0) {}
ObjectBase::ObjectBase(std::string name, const void* target, bool locked)
    : ObjectBase(std::move(name), target, locked, 0) {}
ObjectBase::ObjectBase(std::string name, const void* target, int priority)
    : ObjectBase(std::move(name), target, false, priority) {}

ObjectBase::ObjectBase(std::string name, const void* target, bool locked, int priority)
    : name_(std::move(name)),
      target_(target),
      locked_(locked),
      priority_(priority),
      lastUseTime_(LocalClock::Now()) {
    // Reads name_ because the name parameter has already been moved from.
    if (!target_) throw GameFrameException(fmt::format("Target '{0}' is invalid.", name_));
}

int ObjectBase::HashCode() {
    if (hashCode_ == 0) {
        auto h = std::hash<const void*>{}(target_);
        // Folds the upper 32 bits into the lower ones before narrowing: 0x100000005 gives 5 ^ 1 =
        // 4.
        hashCode_ = static_cast<int>(h ^ (h >> 32));
    }
    return hashCode_;
}

}  // namespace gf
