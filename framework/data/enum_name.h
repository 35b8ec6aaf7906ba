// The name of an enumerator as written in the source, for log lines ("ZH_CN", not "1").
//
//   gf::EnumName(ELangType::ZH_CN)   // "ZH_CN"
//   gf::EnumName(ELangType(999))     // "" (no enumerator has that value, or it lies outside
//                                    //     the range looked up)
//
// The compiler writes an enumerator's name into the signature of a function templated on it;
// values from kEnumNameMin to kEnumNameMax are read once per enum type into a table.
#pragma once

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gf {

inline constexpr int kEnumNameMin = -16;
inline constexpr int kEnumNameMax = 256;

namespace detail {

template <auto V>
constexpr std::string_view EnumeratorName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with auto V = ns::E::Name; ...]"
    auto start = f.find("V = ");
    if (start == std::string_view::npos) return {};
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view name = f.substr(start, end - start);
    if (name.empty() || name.front() == '(') return {};  // "(ns::E)5": no such enumerator
    if (auto colon = name.rfind("::"); colon != std::string_view::npos)
        name.remove_prefix(colon + 2);
    return name;
}

template <class E, int... I>
constexpr auto EnumNameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{
        EnumeratorName<static_cast<E>(I + kEnumNameMin)>()...};
}

}  // namespace detail

template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumName(E value) {
    constexpr auto table = detail::EnumNameTable<E>(
        std::make_integer_sequence<int, kEnumNameMax - kEnumNameMin + 1>{});
    const auto n = static_cast<long long>(value);
    if (n < kEnumNameMin || n > kEnumNameMax) return {};
    return table[static_cast<std::size_t>(n - kEnumNameMin)];
}

}  // namespace gf
