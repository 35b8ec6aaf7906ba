// Argument arrays of events, module initialisation and load callbacks: a list of values of any
// type, where "no array" (null) is told apart from an empty one.
//
//   auto a = gf::Args::Of(true, gf::PauseSource::AppPause, "text");   // "text" is a std::string
//   bool paused = a.Get<bool>(0).value();
//   a.Get<int>(7);          // nullopt: no such index
//   a.Get<int>(0);          // GameFrameException: index 0 holds a bool
#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/kernel/core/game_frame_exception.h"
#include "framework/kernel/core/type_name.h"

namespace gf {

class Args {
public:
    // The null array.
    Args() = default;
    static Args Empty() { return Args(std::vector<std::any>{}); }
    explicit Args(std::vector<std::any> values) : values_(std::move(values)), null_(false) {}

    // Character arrays and pointers are stored as std::string.
    template <class... T>
    static Args Of(T&&... values) {
        std::vector<std::any> v;
        v.reserve(sizeof...(T));
        (v.push_back(Wrap(std::forward<T>(values))), ...);
        return Args(std::move(v));
    }

    bool IsNull() const { return null_; }
    // 0 for the null array.
    std::size_t Size() const { return values_.size(); }
    const std::vector<std::any>& Values() const { return values_; }
    // An empty value when the index is out of range.
    const std::any& operator[](std::size_t i) const;
    void Push(std::any value);

    // The value at i: nullopt when the index is missing or holds no value; a value of another
    // type raises GameFrameException naming both types.
    template <class T>
    std::optional<T> Get(std::size_t i) const {
        const std::any& v = (*this)[i];
        if (!v.has_value()) return std::nullopt;
        if (const T* t = std::any_cast<T>(&v)) return *t;
        throw GameFrameException("Argument " + std::to_string(i) + " is a '" +
                                 DemangledName(v.type()) + "', not a '" + TypeName<T>() + "'.");
    }

private:
    template <class T>
    static std::any Wrap(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_array_v<std::remove_reference_t<T>> &&
                      std::is_same_v<
                          std::remove_cv_t<std::remove_extent_t<std::remove_reference_t<T>>>, char>)
            return std::any(std::string(value));
        else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
            return std::any(std::string(value ? value : ""));
        else
            return std::any(std::forward<T>(value));
    }

    std::vector<std::any> values_;
    bool null_ = true;
};

}  // namespace gf
