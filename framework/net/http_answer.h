// The common part of an answer's dispatch, for the manager and the transmitters: failures and
// unreadable bodies announced as "GF_HttpWebRequestError", error codes as
// "GF_HttpServerErrorCode", the answer logged with its secrets masked.
#pragma once

#include <any>
#include <optional>
#include <string>

namespace gf {

// The answer text the protocol's handlers get, or nullopt when none runs. `tag` is "" for
// the manager and "[id]" for a transmitter (it goes into the log lines).
std::optional<std::string> TakeAnswer(int kind, const std::any& args, const std::string& tag);

}  // namespace gf
