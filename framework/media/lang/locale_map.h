// The native SDK's locale codes and the languages they stand for.
#pragma once

#include <optional>

#include "framework/kernel/core/lang_types.h"

namespace gf {

// The language of a native locale code; nullopt for 12, 18, 20, 21, 24 and codes above 28.
std::optional<ELangType> LocaleCodeToLang(int code);

}  // namespace gf
