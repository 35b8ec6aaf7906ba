/*
 * Turns saved text into a JSON object and copies single members out of it with type checks. A
 * caller parses once, then calls Read for a member with an out variable that already holds its
 * default, since a missing or mistyped member leaves that variable as it was. The false passed to
 * parse makes a syntax error come back as a discarded value instead of an exception.
 */
#include "game/play/shared/record_json.h"

#include <limits>

#include "framework/data/clog.h"

namespace game::record {

bool IsRecord(const std::string& text, std::string* why) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded() && j.is_object()) return true;
    if (why) *why = j.is_discarded() ? "the text is not JSON" : "the text is not a JSON object";
    return false;
}

std::optional<nlohmann::json> Parse(const std::string& text, const char* recordName) {
    // Empty text gives nullopt without the warning that damaged text gets; IsRecord, in contrast,
    // refuses it as not JSON.
    if (text.empty()) return std::nullopt;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        gf::CLog::Warning(std::string(recordName) + "存档数据损坏，使用默认数据");
        return std::nullopt;
    }
    return j;
}

void Read(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void Read(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return;
    // Fetched as 64 bits so that the range test sees the number before it is narrowed: 3000000000
    // fails the test and out keeps its default.
    auto v = it->get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = int(v);
}

void Read(const nlohmann::json& j, const char* key, std::int64_t& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer()) out = it->get<std::int64_t>();
}

void Read(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    // Cleared only once the member is known to be an array, so an empty saved list does replace
    // the default.
    out.clear();
    for (const auto& e : *it)
        if (e.is_string()) out.push_back(e.get<std::string>());
}

void Read(const nlohmann::json& j, const char* key, std::vector<int>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (const auto& e : *it) {
        if (!e.is_number_integer()) continue;
        auto v = e.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            out.push_back(int(v));
    }
}

}  // namespace game::record
