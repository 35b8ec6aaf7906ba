// Weak handles: a stored reference to an object or component that reads as empty once the
// target is destroyed (from the destroy call on, not only after the deferred teardown).
#pragma once

#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p), raw_(p.get()) {}
    Ref(T* p) : raw_(p) {
        if (p) p_ = std::static_pointer_cast<T>(p->shared());
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : p_(o.weak()), raw_(o.rawUnchecked()) {}

    // The live target, or nullptr when it is gone or being destroyed.
    T* get() const {
        if (!raw_ || p_.expired() || raw_->destroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return raw_ == o.raw_ && !p_.owner_before(o.p_) && !o.p_.owner_before(p_); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { p_.reset(); raw_ = nullptr; }

    const std::weak_ptr<T>& weak() const { return p_; }
    T* rawUnchecked() const { return raw_; }
    template <class U>
    Ref<U> as() const {
        if (auto* t = dynamic_cast<U*>(get())) return Ref<U>(t);
        return {};
    }

private:
    std::weak_ptr<T> p_;
    T* raw_ = nullptr;
};

}  // namespace eng
