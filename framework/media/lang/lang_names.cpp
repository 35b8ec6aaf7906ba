/*
 * Turns language numbers and flag sets into text and back. Both tables are indexed by the enum's
 * number, so their entries must stay in the enum's order.
 */
#include "framework/media/lang/lang_names.h"

namespace gf {

namespace {

constexpr std::array<std::string_view, kLangCount> kNames = {
    "ZH_CN", "ZH_TW", "EN", "JA", "KO", "RU", "SP", "Fr", "Po", "Ge", "AR", "It",
    "Ma",    "Vi",    "In", "Th", "PL", "Tr", "Sv", "Ro", "Nl", "Nb", "Fi"};

// The first eleven are lower case; from "It" on the spelling equals kNames, so a column can't be
// had by lower-casing a name.
constexpr std::array<std::string_view, kLangCount> kColumns = {
    "zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge", "ar", "It",
    "Ma",    "Vi",    "In", "Th", "PL", "Tr", "Sv", "Ro", "Nl", "Nb", "Fi"};

}  // namespace

std::string LangName(ELangType lang) {
    int n = static_cast<int>(lang);
    if (n < 0 || n >= kLangCount) return std::to_string(n);
    return std::string(kNames[static_cast<std::size_t>(n)]);
}

const std::array<std::string_view, kLangCount>& LangColumns() {
    return kColumns;
}

std::optional<ELangType> LangFromNumber(int number) {
    if (number < 0 || number >= kLangCount) return std::nullopt;
    return static_cast<ELangType>(number);
}

std::string LibraryName(LocalELangLibrary library) {
    auto bits = static_cast<std::uint32_t>(library);
    // Known flags are bits 0 to 22. A lone bit 23 survives the shift as 1 and gives "8388608".
    if (bits == 0 || (bits >> kLangCount) != 0)
        return std::to_string(static_cast<std::int32_t>(library));
    std::string out;
    for (int i = 0; i < kLangCount; ++i)
        if (bits & (1u << i)) {
            if (!out.empty()) out += ", ";
            out += kNames[static_cast<std::size_t>(i)];
        }
    return out;
}

bool HasLang(LocalELangLibrary library, ELangType lang) {
    auto want = static_cast<std::int32_t>(LangBit(lang));
    // Comparing with want, not with zero, demands that the whole mask be present.
    return (static_cast<std::int32_t>(library) & want) == want;
}

}  // namespace gf
