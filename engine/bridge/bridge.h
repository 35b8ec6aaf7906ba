// The native bridge: static calls into the phone's Java classes by name, and the phone's
// answers by name to a scene object.
//
//   int w = eng::bridge::CallStatic<int>("com.quorvel.game.GameActHelper", "getScreenWidth");
//   eng::bridge::CallStatic<void>(cls, "showVideoStatic", 3);
//   std::optional<std::string> p = eng::bridge::CallStatic<std::optional<std::string>>(cls,
//   "getPackageName");
//
// Whoever plays the native side registers handlers by class, method and argument count:
//
//   eng::bridge::Bridge::of(player).add(cls, "getScreenWidth", 0, [](const eng::bridge::Args&) {
//       return eng::bridge::Value(1080);
//   });
//
// and answers later, from any thread, by posting a message by name:
//
//   eng::bridge::answer("QEVSDKManager", "afterVideo", R"({"videoFlag":"3","result":"0"})");
//
// The message reaches the component of that object which declares the method, on the main
// thread, at the start of the next frame. Calls run on the main thread. A call nobody
// registered logs a warning naming it and answers the result type's default (false, 0, 0.0,
// an empty or null string).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace eng {
class Player;
}

namespace eng::bridge {

// An argument or a result. monostate: no value (void, or a null string).
using Value = std::variant<std::monostate, bool, int, std::int64_t, float, std::string,
                           std::vector<int>, std::vector<std::string>>;
using Args = std::vector<Value>;
using Handler = std::function<Value(const Args&)>;

// The type name a value carries, as a Java signature would write it ("int", "String[]", ...).
std::string_view typeName(const Value& v);
// An argument's text in logs: booleans True/False, arrays as "[a, b]", null as nothing.
std::string text(const Value& v);
// The text of argument i; empty when the call has fewer arguments.
inline std::string textAt(const Args& args, std::size_t i) {
    return i < args.size() ? text(args[i]) : std::string();
}

class Bridge {
public:
    // The player's bridge, made on first use.
    static Bridge& of(Player& player);

    // Registers (or replaces) the handler of javaClass.method taking arity arguments.
    void add(const std::string& javaClass, const std::string& method, int arity, Handler handler);
    void removeClass(const std::string& javaClass);
    bool has(const std::string& javaClass, const std::string& method, int arity) const;

    // The handler's answer, or monostate (with a warning) when nobody registered the call.
    Value call(const std::string& javaClass, const std::string& method, const Args& args);

private:
    using Key = std::tuple<std::string, std::string, int>;
    std::map<Key, Handler> handlers_;
};

// Posts an answer from the native side; thread-safe.
void answer(std::string objectName, std::string method, std::string json = {});

namespace detail {

template <class T>
Value toValue(T&& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return v;
    else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4)
        return static_cast<int>(v);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<std::int64_t>(v);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<float>(v);
    else if constexpr (std::is_same_v<D, std::vector<int>> ||
                       std::is_same_v<D, std::vector<std::string>>)
        return Value(std::forward<T>(v));
    else if constexpr (std::is_same_v<D, std::optional<std::string>>)
        return v ? Value(*v) : Value();
    else
        return Value(std::string(std::forward<T>(v)));
}

void warnResult(std::string_view javaClass, std::string_view method, std::string_view expected,
                const Value& got);

template <class R>
R fromValue(std::string_view javaClass, std::string_view method, Value v) {
    if constexpr (std::is_same_v<R, std::optional<std::string>>) {
        if (auto* s = std::get_if<std::string>(&v)) return std::move(*s);
        if (!std::holds_alternative<std::monostate>(v)) warnResult(javaClass, method, "String", v);
        return std::nullopt;
    } else if constexpr (std::is_same_v<R, std::string>) {
        return fromValue<std::optional<std::string>>(javaClass, method, std::move(v)).value_or("");
    } else {
        if (std::holds_alternative<std::monostate>(v)) return R{};
        if (auto* exact = std::get_if<R>(&v)) return *exact;
        // The integral widenings Java would make.
        if constexpr (std::is_same_v<R, std::int64_t> || std::is_same_v<R, float>)
            if (auto* i = std::get_if<int>(&v)) return static_cast<R>(*i);
        warnResult(javaClass, method, typeName(Value(R{})), v);
        return R{};
    }
}

}  // namespace detail

Bridge& current();

// Calls javaClass.method(args...) and converts the answer to R: void, bool, int, std::int64_t,
// float, std::string (null reads as empty) or std::optional<std::string> (null kept).
template <class R = void, class... A>
R CallStatic(const std::string& javaClass, const std::string& method, A&&... args) {
    Value result =
        current().call(javaClass, method, Args{detail::toValue(std::forward<A>(args))...});
    if constexpr (!std::is_void_v<R>)
        return detail::fromValue<R>(javaClass, method, std::move(result));
}

}  // namespace eng::bridge
