// Masks secret values before a native answer, a bridge argument or a server answer reaches a
// log line: the line, its layout and its key names stay, each secret value becomes "***".
//
//   MaskSecrets(R"({"token":"abc","uid":7})")      -> {"token":"***","uid":7}
//   MaskSecrets(R"({"accessToken":"abc)")          -> {"accessToken":"***   (cut off too)
//   MaskSecrets(R"({"token":{"v":"abc"},"n":1})")  -> {"token":"***","n":1}  (records, lists)
//   MaskSecrets("{userName=Li, password = x1}")    -> {userName=Li, password = ***}
//   MaskSecrets("token=abc&uid=1")                 -> token=***&uid=1
//
// Secret keys, compared without regard to case, by the words of the key ("accessToken",
// "session_key", "orderSign"): a word starting with "token", "password", "passwd", "secret" or
// "session", the words "sign", "signature" and "pwd", and redeem codes ("CdkCode",
// "redeemCode"). Callers add the keys of their own answer. Texts nested in JSON string values
// (JSON records, "k=v" lists) are masked inside as well. The scan is a single pass over the
// text with bounded nesting, so no input makes it recurse deeply.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace gf {

bool IsSecretKey(std::string_view key, std::initializer_list<std::string_view> extra = {});

std::string MaskSecrets(std::string_view text, std::initializer_list<std::string_view> extra = {});

inline constexpr std::string_view kMasked = "***";

}  // namespace gf
