// The text form of a logged or formatted value: how any argument reads in a log line.
//
//   std::string s;
//   gf::appendText(s, 1.5f);      // "1.5" (numbers always with a point, shortest form)
//   gf::appendText(s, nullptr);   // "null"
//
// Strings as they are; bool as "true"/"false"; integers in decimal; floating point in the
// shortest text that reads back the same; enums by their enumerator's name (by number when
// none has that value); absent values (null
// pointers, empty optionals) as "null"; pointers and optionals by what they hold; any type with
// a ToString() member or an output operator through that.
#pragma once

#include <charconv>
#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/data/enum_name.h"

namespace gf {

template <class T>
void appendText(std::string& out, const T& value);

namespace detail {

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& o, const T& v) {
    o << v;
};

template <class T>
void appendNumber(std::string& out, T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace detail

inline void appendText(std::string& out, std::string_view text) {
    out += text;
}
inline void appendText(std::string& out, const char* text) {
    out += text ? std::string_view(text) : std::string_view("null");
}
inline void appendText(std::string& out, std::nullptr_t) {
    out += "null";
}

template <class T>
void appendText(std::string& out, const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<V, char>) {
        out += value;
    } else if constexpr (std::is_arithmetic_v<V>) {
        detail::appendNumber(out, value);
    } else if constexpr (std::is_enum_v<V>) {
        if (auto name = EnumName(value); !name.empty())
            out += name;
        else
            detail::appendNumber(out, static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        out += std::string_view(value);
    } else if constexpr (std::is_pointer_v<V>) {
        if (value)
            appendText(out, *value);
        else
            out += "null";
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        if (value.has_value())
            appendText(out, *value);
        else
            out += "null";
    } else if constexpr (requires {
                             value.get();
                             *value;
                         }) {
        if (value)
            appendText(out, *value);
        else
            out += "null";
    } else if constexpr (detail::HasToString<V>) {
        out += value.ToString();
    } else {
        static_assert(detail::Streamable<V>, "no text form for this type");
        std::ostringstream stream;
        stream << value;
        out += stream.str();
    }
}

template <class T>
std::string toText(const T& value) {
    std::string out;
    appendText(out, value);
    return out;
}

}  // namespace gf
