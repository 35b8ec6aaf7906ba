/*
 * Keeps released objects for reuse in one process-wide table keyed by type, with usage counters
 * beside each free list. Acquire, Release and Remove in the header resolve the type and call Take,
 * Put and Drop, which work on that type's Collection under the shared lock. Building a new object
 * and calling Clear() happen in the header templates, outside that lock.
 */
#include "framework/kernel/core/reference_pool.h"

#include <map>

#include "framework/kernel/core/game_frame_exception.h"

namespace gf {

namespace {

struct Collection {
    std::string fullName;
    std::vector<std::unique_ptr<IReference>> idle;
    int usingCount = 0, acquire = 0, release = 0, add = 0, remove = 0;
};

struct Pools {
    std::mutex lock;
    bool strict = false;
    std::map<std::type_index, Collection> byType;
};

// A function-local static is built on first use, so the pool also works when called during static
// initialisation.
Pools& ThePools() {
    static Pools p;
    return p;
}

// The caller must hold p.lock. A first lookup creates the entry, so even a Remove for an unseen
// type raises Count(). The returned reference survives later insertions because map nodes do not
// move.
Collection& Of(Pools& p, std::type_index type, const std::string& name) {
    auto& c = p.byType[type];
    if (c.fullName.empty()) c.fullName = name;
    return c;
}

}  // namespace

bool ReferencePool::EnableStrictCheck() {
    return ThePools().strict;
}

void ReferencePool::SetEnableStrictCheck(bool on) {
    ThePools().strict = on;
}

int ReferencePool::Count() {
    auto& p = ThePools();
    std::lock_guard l(p.lock);
    return static_cast<int>(p.byType.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
    auto& p = ThePools();
    std::lock_guard l(p.lock);
    std::vector<ReferencePoolInfo> out;
    for (auto& [type, c] : p.byType) {
        ReferencePoolInfo i;
        i.typeFullName = c.fullName;
        i.typeName = std::string(ShortTypeName(c.fullName));
        const auto colons = c.fullName.find("::");
        // "gf::UIModule" gives "gf"; a name without "::" gives "global".
        i.assemblyName =
            colons == std::string::npos ? std::string("global") : c.fullName.substr(0, colons);
        i.unusedReferenceCount = static_cast<int>(c.idle.size());
        i.usingReferenceCount = c.usingCount;
        i.acquireReferenceCount = c.acquire;
        i.releaseReferenceCount = c.release;
        i.addReferenceCount = c.add;
        i.removeReferenceCount = c.remove;
        out.push_back(std::move(i));
    }
    return out;
}

void ReferencePool::ClearAll() {
    auto& p = ThePools();
    std::lock_guard l(p.lock);
    // Counters vanish together with the idle objects. Objects in use are owned by their holders
    // and stay alive; releasing one later starts a new Collection.
    p.byType.clear();
}

std::unique_ptr<IReference> ReferencePool::Take(std::type_index type, const std::string& name) {
    auto& p = ThePools();
    std::lock_guard l(p.lock);
    Collection& c = Of(p, type, name);
    ++c.usingCount;
    ++c.acquire;
    // A null result tells Acquire to build the object, and add counts those cases. For a new type,
    // acquire, release, acquire leaves acquire 2, release 1, add 1 and using 1.
    if (c.idle.empty()) {
        ++c.add;
        return nullptr;
    }
    auto r = std::move(c.idle.back());
    c.idle.pop_back();
    return r;
}

void ReferencePool::Put(std::type_index type, const std::string& name,
                        std::unique_ptr<IReference> reference) {
    auto& p = ThePools();
    std::lock_guard l(p.lock);
    Collection& c = Of(p, type, name);
    if (p.strict) {
        for (auto& r : c.idle)
            if (r.get() == reference.get())
                throw GameFrameException("The reference has been released.");
    }
    ++c.release;
    // An object acquired before ClearAll may come back to a Collection whose count is 0, and the
    // test keeps it from going negative.
    if (c.usingCount > 0) --c.usingCount;
    c.idle.push_back(std::move(reference));
}

void ReferencePool::Drop(std::type_index type, const std::string& name, int count) {
    auto& p = ThePools();
    std::lock_guard l(p.lock);
    Collection& c = Of(p, type, name);
    // A zero or negative count removes nothing, and a count above the idle number stops at the
    // empty list, so remove grows only by objects really destroyed.
    while (count-- > 0 && !c.idle.empty()) {
        c.idle.pop_back();
        ++c.remove;
    }
}

}  // namespace gf
