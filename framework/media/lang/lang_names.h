// Member names of the languages and their columns in the language tables.
//
//   gf::LangName(gf::ELangType::ZH_TW)          // "ZH_TW"
//   gf::LangColumn(gf::ELangType::ZH_TW)        // "zh_tw", the LanguageConfig JSON key
//   gf::LibraryName(gf::LangBit(EN) | ...)      // "ZH_CN, EN"
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/kernel/core/lang_types.h"

namespace gf {

inline constexpr int kLangCount = 23;

// "ZH_CN" ... "Fi"; the number itself for a value outside the enumeration.
std::string LangName(ELangType lang);
// The LanguageConfig column of a language: "zh_cn", "zh_tw", "en", ... "It", "Ma", ... "Fi".
const std::array<std::string_view, kLangCount>& LangColumns();
// The language of that number, or nullopt outside 0..22.
std::optional<ELangType> LangFromNumber(int number);
// The names of the set flags joined by ", "; the number when no flag or an unknown bit is set.
std::string LibraryName(LocalELangLibrary library);
bool HasLang(LocalELangLibrary library, ELangType lang);

constexpr LocalELangLibrary operator|(LocalELangLibrary a, LocalELangLibrary b) {
    return static_cast<LocalELangLibrary>(static_cast<std::int32_t>(a) |
                                          static_cast<std::int32_t>(b));
}

}  // namespace gf
