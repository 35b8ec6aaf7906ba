// UTF-8 text to UTF-16 code units; a malformed byte stands for itself, so no text is refused.
#pragma once

#include <string>
#include <string_view>

namespace gf {

std::u16string toUtf16(std::string_view text);

}  // namespace gf
