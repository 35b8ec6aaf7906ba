/*
 * Turns the server's JSON text into a BindAnswer, rejecting it step by step without throwing on
 * malformed JSON.
 */
#include "game/common/login/bind_answer.h"

#include <nlohmann/json.hpp>

namespace game::login {

std::optional<BindAnswer> ReadBindAnswer(std::string_view text, int* code) {
    if (code) *code = -1;
    auto answer = nlohmann::json::parse(text, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    auto c = answer.find("code");
    if (c == answer.end() || !c->is_number_integer()) return std::nullopt;
    const auto value = c->get<std::int64_t>();
    // A code outside int reads as -1; a plain cast would turn 4294967296 into 0, the success code.
    if (code) *code = value >= INT32_MIN && value <= INT32_MAX ? static_cast<int>(value) : -1;
    auto data = answer.find("data");
    // code is already set here, so it can be 0 beside a nullopt when "data" is missing.
    if (value != 0 || data == answer.end() || !data->is_object()) return std::nullopt;
    auto field = [&](const char* key) {
        auto it = data->find(key);
        return it != data->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    return BindAnswer{field("param"), field("lobbyHost")};
}

}  // namespace game::login
