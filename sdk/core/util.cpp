/*
 * Reads JSON answers into string-keyed records and decimal texts into integers, without throwing
 * on malformed input. A text is logged masked, checked for nesting depth, parsed, and then
 * flattened value by value into text. Failures travel as values: a null record, an empty list or
 * an empty optional.
 */
#include "sdk/core/util.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "framework/data/secret_mask.h"
#include "sdk/core/value_text.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Flattens one JSON value to text. Arrays and objects fall through to their compact JSON, so
// {"a":[1,2]} stores "[1,2]" under a, and a caller can parse that text again.
std::string ValueAsText(const Json& v) {
    // A JSON null becomes the empty text, so Text() gives the same for it as for a missing key;
    // only Has() tells them apart.
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return ValueText(v.get<bool>());
    // Unsigned values are read in their own type because those above the signed 64-bit maximum
    // would not fit: 18446744073709551615 keeps all its digits.
    if (v.is_number_integer())
        return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>())
                                      : std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) return ValueText(v.get<double>());
    return v.dump();
}

AnswerData FromJson(const Json& j) {
    if (!j.is_object()) return {};
    // The transparent comparator lets lookups take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> values;
    for (auto& [k, v] : j.items()) values[k] = ValueAsText(v);
    return AnswerData(std::move(values));
}

// Answers come from outside: nesting is bounded like every other reader's. A text that does
// not parse reads as the null record.
Json ParseAnswer(std::string_view data) {
    // The discarded value is neither object nor array, so a text nested too deeply ends up like
    // one that does not parse: a null record or an empty list.
    if (!eng::nestingWithin(data)) return Json(Json::value_t::discarded);
    // The false turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    return Json::parse(data, nullptr, false);
}

// Shared by both widths; T sets the range. "2147483648" gives nothing as 32 bits and its value as
// 64 bits, since from_chars reports overflow as an error.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, and skips no blanks, so both are removed
    // beforehand: " +42 " is read as "42".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end must be checked
    // too: "12a" would otherwise read as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string AnswerData::Text(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

std::string AnswerData::ToString() const {
    if (null_) return "null";
    // The object is rebuilt from the stored texts, so numbers come out quoted, {"code":1} as
    // {"code":"1"}, with the keys in the map's sorted order.
    Json j = Json::object();
    for (auto& [k, v] : values_) j[k] = v;
    return gf::MaskSecrets(j.dump());
}

// The text is logged before it is parsed, so an answer that does not parse still shows in the log.
AnswerData Util::DataParse(std::string_view data,
                           std::initializer_list<std::string_view> secretKeys) {
    // One text already: written as it is, without a stream to join parts.
    eng::log::write(eng::LogLevel::Info, "get callback data: " + gf::MaskSecrets(data, secretKeys));
    return FromJson(ParseAnswer(data));
}

std::vector<AnswerData> Util::DataParses(std::string_view data,
                                         std::initializer_list<std::string_view> secretKeys) {
    eng::log::write(eng::LogLevel::Info,
                    "DataParses:get callback data: " + gf::MaskSecrets(data, secretKeys));
    std::vector<AnswerData> out;
    auto j = ParseAnswer(data);
    if (!j.is_array()) return out;
    // Each element yields one record, which keeps positions aligned with the input: [{"a":1},5]
    // gives two records, the second null.
    for (auto& e : j) out.push_back(FromJson(e));
    return out;
}

std::optional<std::int32_t> Util::ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> Util::ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

}  // namespace sdk
