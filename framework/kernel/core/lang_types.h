// Language numbering shared by the project settings, the start-up entry and the language
// module: ELangType numbers the languages, LocalELangLibrary is a bit set over them.
#pragma once

#include <cstdint>

namespace gf {

enum class ELangType : int {
    ZH_CN,
    ZH_TW,
    EN,
    JA,
    KO,
    RU,
    SP,
    Fr,
    Po,
    Ge,
    AR,
    It,
    Ma,
    Vi,
    In,
    Th,
    PL,
    Tr,
    Sv,
    Ro,
    Nl,
    Nb,
    Fi
};

// One bit per language in ELangType order: ZH_CN = 1 ... Fi = 1 << 22.
enum class LocalELangLibrary : std::int32_t {};

constexpr LocalELangLibrary LangBit(ELangType lang) {
    return static_cast<LocalELangLibrary>(1 << static_cast<int>(lang));
}

}  // namespace gf
