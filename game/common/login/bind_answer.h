// The game server's answer to binding a tourist's data to an account, as the login reads it:
// {"code": 0, "msg": "", "data": {"param": "...", "lobbyHost": "...", ...}}.
//
//   auto a = game::login::ReadBindAnswer(text);   // nullopt: not a successful bind
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::login {

struct BindAnswer {
    std::string param, lobbyHost;
};

// A successful answer only: "code" an integer 0 and "data" an object. Members of "data" that are
// missing or not texts read as "". code receives the answer's code (-1 when unreadable).
std::optional<BindAnswer> ReadBindAnswer(std::string_view text, int* code = nullptr);

}  // namespace game::login
