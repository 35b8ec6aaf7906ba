// Masks secret values before a native answer or a bridge argument reaches a log line: the
// line and its key names stay, each secret value becomes "***".
//
//   MaskSecrets(R"({"token":"abc","uid":7})")      -> {"token":"***","uid":7}
//   MaskSecrets("{userName=Li, password=x1}")      -> {userName=Li, password=***}
//
// Secret keys: login tokens ("token"), "password", "unionPassword", purchase signatures
// ("orderSign") and redeem codes ("CdkCode"); callers add the keys of their own answer.
// JSON texts nested in string values are masked inside as well.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace gf {

bool IsSecretKey(std::string_view key, std::initializer_list<std::string_view> extra = {});

std::string MaskSecrets(std::string_view text, std::initializer_list<std::string_view> extra = {});

inline constexpr std::string_view kMasked = "***";

}  // namespace gf
