// How a value reads as text in log lines and parsed answers: booleans "True"/"False",
// numbers in decimal (floats in their shortest form), strings as they are, a null string as
// nothing.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace sdk {

// A text that may be null: the native side and the alternative SDK may answer "nothing".
using OptString = std::optional<std::string>;

inline std::string ValueText(bool v) {
    return v ? "True" : "False";
}
inline std::string ValueText(const std::string& v) {
    return v;
}
inline std::string ValueText(const char* v) {
    return v ? v : "";
}
inline std::string ValueText(const OptString& v) {
    return v.value_or("");
}

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) std::string ValueText(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

// Arrays in the form "a,b,c" inside brackets as the bridge logs them.
template <class T>
std::string ValueText(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ",";
        out += ValueText(values[i]);
    }
    return out + "]";
}

}  // namespace sdk
