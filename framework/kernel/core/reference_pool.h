// A pool of reusable reference objects, one free list per type, with per-type counters for the
// debugger's reference-pool window.
//
//   auto node = gf::ReferencePool::Acquire<LogNode>();   // a pooled object, or a new one
//   gf::ReferencePool::Release(std::move(node));         // Clear() runs, the object waits
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/kernel/core/type_name.h"

namespace gf {

class IReference {
public:
    virtual ~IReference() = default;
    // Back to the state of a fresh object.
    virtual void Clear() = 0;
};

struct ReferencePoolInfo {
    std::string typeFullName;
    std::string typeName;
    std::string assemblyName;  // the library the type belongs to: its outermost namespace
    int unusedReferenceCount = 0;
    int usingReferenceCount = 0;
    int acquireReferenceCount = 0;
    int releaseReferenceCount = 0;
    int addReferenceCount = 0;
    int removeReferenceCount = 0;
};

class ReferencePool {
public:
    static bool EnableStrictCheck();
    static void SetEnableStrictCheck(bool on);
    static int Count();
    static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
    static void ClearAll();

    template <class T>
    static std::unique_ptr<T> Acquire() {
        static_assert(std::is_base_of_v<IReference, T>);
        if (auto reused = Take(typeid(T), TypeName<T>()))
            return std::unique_ptr<T>(static_cast<T*>(reused.release()));
        return std::make_unique<T>();
    }
    template <class T>
    static void Release(std::unique_ptr<T> reference) {
        if (!reference) return;
        reference->Clear();
        Put(typeid(T), TypeName<T>(), std::unique_ptr<IReference>(reference.release()));
    }
    // Drops up to count idle objects of the type.
    template <class T>
    static void Remove(int count) {
        Drop(typeid(T), TypeName<T>(), count);
    }

private:
    // An idle object of the type, or none (counted as an acquire, and an add when none).
    static std::unique_ptr<IReference> Take(std::type_index type, const std::string& name);
    static void Put(std::type_index type, const std::string& name,
                    std::unique_ptr<IReference> reference);
    static void Drop(std::type_index type, const std::string& name, int count);
};

}  // namespace gf
