/*
 * Parses JSON text or bytes under a nesting bound and reads single members into typed variables.
 * Both parseJson forms go through parseBounded, which turns parser exceptions into an error text.
 * The member readers look the key up through member, check type and range, and assign out last, so
 * a failed read leaves it as it was. nestingWithin and openingsAtMost measure raw text without
 * building a document.
 */
#include "engine/core/json_read.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace eng {

namespace {

using nlohmann::json;

// Thrown from the parse callback to abandon the parse; returning false there would merely discard
// the value and parse on.
struct TooDeep {};

template <class Input>
std::optional<json> parseBounded(Input&& input, std::string& error) {
    // The parser itself keeps its own stack; the bound protects every recursive walk after it.
    auto depthCheck = [](int depth, json::parse_event_t event, json&) {
        // The callback's depth counts the levels already open, so the outermost bracket arrives
        // with 0 and the 257th nested one with 256, the first refused.
        if ((event == json::parse_event_t::object_start ||
             event == json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        json doc = json::parse(std::forward<Input>(input), depthCheck, true);
        return doc;
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
    }
    return std::nullopt;
}

const json* member(const json& object, std::string_view key) {
    // A value that is no object looks the same as one without the key, so the readers keep their
    // defaults for it.
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

bool expected(std::string_view key, const char* what, std::string& error) {
    error = std::string(key) + ": expected " + what;
    return false;
}

}  // namespace

std::optional<json> parseJson(std::string_view text, std::string& error) {
    return parseBounded(text, error);
}

std::optional<json> parseJson(std::span<const std::uint8_t> bytes, std::string& error) {
    return parseBounded(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        error);
}

bool openingsAtMost(std::string_view text, int max) {
    if (max < 0) return false;
    // Also keeps the possibly null data pointer of an empty view away from memchr.
    if (text.empty()) return true;
    // One count runs over both passes, '[' and then '{': with max 1, "[{}]" reaches 2 in the
    // second pass and fails.
    long long openings = 0;
    const char* end = text.data() + text.size();
    for (char bracket : {'[', '{'}) {
        for (const char* at = text.data(); at < end; ++at) {
            at = static_cast<const char*>(std::memchr(at, bracket, std::size_t(end - at)));
            if (!at) break;
            if (++openings > max) return false;
        }
    }
    return true;
}

bool nestingWithin(std::string_view text, int max) {
    if (openingsAtMost(text, max)) return true;  // most texts
    // More openings than max need not nest deeper: "[[],[]]" has three yet never passes depth 2,
    // so with max 2 this walk accepts what the quick test could not.
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Skips the escaped character, so an escaped quote does not end the quoted text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool toFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

bool toInt(const json& value, int& out, int min, int max) {
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        // A negative bound would wrap to a huge unsigned value, so signs are settled first: a min
        // of 0 or less excludes nothing here, and with max -1 no unsigned number fits.
        if (min > 0 && u < std::uint64_t(min)) return false;
        if (max < 0 || u > std::uint64_t(max)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto i = value.get<std::int64_t>();
    if (i < min || i > max) return false;
    out = static_cast<int>(i);
    return true;
}

bool readText(const json& object, std::string_view key, std::string& out, std::string& error) {
    const json* j = member(object, key);
    if (!j) return true;
    if (!j->is_string()) return expected(key, "a text", error);
    out = j->get<std::string>();
    return true;
}

bool readBool(const json& object, std::string_view key, bool& out, std::string& error) {
    const json* j = member(object, key);
    if (!j) return true;
    if (!j->is_boolean()) return expected(key, "true or false", error);
    out = j->get<bool>();
    return true;
}

bool readInt(const json& object, std::string_view key, int& out, int min, int max,
             std::string& error) {
    const json* j = member(object, key);
    if (!j) return true;
    if (!toInt(*j, out, min, max)) {
        std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
        return expected(key, range.c_str(), error);
    }
    return true;
}

bool readFloat(const json& object, std::string_view key, float& out, std::string& error) {
    const json* j = member(object, key);
    if (!j) return true;
    if (!toFloat(*j, out)) return expected(key, "a finite number", error);
    return true;
}

bool readDouble(const json& object, std::string_view key, double& out, double min, double max,
                std::string& error) {
    const json* j = member(object, key);
    if (!j) return true;
    // NaN fails both comparisons, so a non-number takes the same error path as a number outside
    // the range.
    double d = j->is_number() ? j->get<double>() : std::nan("");
    if (!(d >= min && d <= max)) {
        std::string range = "a number from " + json(min).dump() + " to " + json(max).dump();
        return expected(key, range.c_str(), error);
    }
    out = d;
    return true;
}

}  // namespace eng
