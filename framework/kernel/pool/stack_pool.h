// Reusable elements kept on a stack, with counts; and the two static pools of collections on
// top of it.
//
//   auto list = gf::ListPool<int>::Get();        // empty
//   list->push_back(3);
//   gf::ListPool<int>::Release(std::move(list));  // emptied and kept for the next Get
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <stack>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"

namespace gf {

// Elements are shared handles, so a released one keeps its identity for the next user.
template <class T>
class StackPool {
public:
    using Action = std::function<void(T&)>;
    StackPool(Action actionOnGet, Action actionOnRelease)
        : actionOnGet_(std::move(actionOnGet)), actionOnRelease_(std::move(actionOnRelease)) {}

    int countAll() const { return countAll_; }
    int countInactive() const { return static_cast<int>(stack_.size()); }
    int countActive() const { return countAll_ - countInactive(); }

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (stack_.empty()) {
            element = std::make_shared<T>();
            ++countAll_;
        } else {
            element = std::move(stack_.top());
            stack_.pop();
        }
        if (actionOnGet_) actionOnGet_(*element);
        return element;
    }

    // An element released twice in a row is reported and still taken (two later Gets then
    // share it).
    void Release(std::shared_ptr<T> element) {
        if (!element) return;
        if (!stack_.empty() && stack_.top().get() == element.get()) {
            eng::log::error(
                "Internal error. Trying to destroy object that is already released to pool.");
        }
        if (actionOnRelease_) actionOnRelease_(*element);
        stack_.push(std::move(element));
    }

private:
    std::stack<std::shared_ptr<T>> stack_;
    Action actionOnGet_;
    Action actionOnRelease_;
    int countAll_ = 0;
};

template <class T>
class ListPool {
public:
    static std::shared_ptr<std::vector<T>> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<std::vector<T>> list) { Pool().Release(std::move(list)); }
    static StackPool<std::vector<T>>& Pool() {
        static StackPool<std::vector<T>> pool({}, [](std::vector<T>& l) { l.clear(); });
        return pool;
    }
};

template <class T>
class HashSetPool {
public:
    static std::shared_ptr<std::unordered_set<T>> Get() { return Pool().Get(); }
    static void Release(std::shared_ptr<std::unordered_set<T>> set) {
        Pool().Release(std::move(set));
    }
    static StackPool<std::unordered_set<T>>& Pool() {
        static StackPool<std::unordered_set<T>> pool({},
                                                     [](std::unordered_set<T>& s) { s.clear(); });
        return pool;
    }
};

}  // namespace gf
