// Composite formats of language texts: "{0}", "{1}" ... filled with the arguments' text forms,
// "{{" and "}}" for literal braces; an alignment or format part ("{0,5}", "{0:N}") is accepted
// and ignored. A translation typo (a stray brace, an index without an argument) makes no
// result, so the caller can show the text unformatted instead of failing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

std::optional<std::string> CompositeFormat(std::string_view pattern,
                                           const std::vector<std::string>& args);

}  // namespace gf
