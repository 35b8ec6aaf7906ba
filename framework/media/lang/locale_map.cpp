/*
 * Looks a locale code up by its position in a fixed table.
 */
#include "framework/media/lang/locale_map.h"

#include <array>

namespace gf {

std::optional<ELangType> LocaleCodeToLang(int code) {
    using L = ELangType;
    // Empty entries keep later codes at their index, so don't drop them. Codes 6 and 7 both give
    // SP.
    static constexpr std::array<std::optional<L>, 29> kMap = {
        L::EN, L::ZH_CN, L::ZH_TW, L::Fr, L::It,        L::Ge, L::SP, L::SP, L::Nl, L::RU,
        L::KO, L::JA,    {},       L::Po, L::AR,        L::Nb, L::PL, L::Tr, {},    L::Ro,
        {},    {},       L::In,    L::Vi, std::nullopt, L::Ma, L::Th, L::Sv, L::Fi};
    if (code < 0 || code >= static_cast<int>(kMap.size())) return std::nullopt;
    return kMap[static_cast<std::size_t>(code)];
}

}  // namespace gf
