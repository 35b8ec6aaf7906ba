/*
 * Turns numbers, strings and whole JSON trees into text, reads numbers back from text, and gives
 * access to a tree's members and elements. ToJson walks the tree recursively and appends to one
 * string, taking numbers and booleans from nodeText and quoting strings through appendString. The
 * parseNumber overloads share one parser that refuses trailing characters and values out of range.
 * Null has a special part: the getters report it as absent, although the setters can store it.
 */
#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/data/json.h"

namespace gf {
namespace json_text {
namespace {

// "%g" with the given precision, exponent in capitals ("1E+15"), as the en-US general format.
template <class T>
void appendGeneral(std::string& out, T value, int digits) {
    // NaN and the infinities are spelled out here because fmt would write "nan" and "inf".
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // Widening a float to double is exact, so the digit count alone hides the float's rounding:
    // 0.1f is about 0.10000000149, and 7 digits give "0.1". An exponent appears once the value
    // needs more digits than allowed: 1e15 at 15 digits becomes "1e+15".
    std::string text = fmt::format("{:.{}g}", double(value), digits);
    // Only a true negative zero gets here as "-0"; tiny negative values keep their digits and
    // exponent.
    if (text == "-0") text = "0";
    for (auto& c : text)
        if (c == 'e') c = 'E';
    out += text;
}

}  // namespace

void appendNumber(std::string& out, float value) {
    appendGeneral(out, value, 7);
}
void appendNumber(std::string& out, double value) {
    appendGeneral(out, value, 15);
}
void appendNumber(std::string& out, std::int64_t value) {
    out += fmt::format("{}", value);
}

// Appends text as a quoted JSON string; empty text gives just the two quotes. Bytes of 0x80 and
// above are copied unchanged, so UTF-8 passes through without being checked.
void appendString(std::string& out, std::string_view text) {
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Characters that need no escape go in runs.
        std::size_t plain = i;
        // Without the cast, UTF-8 bytes would be negative where char is signed and would be taken
        // for control characters.
        while (plain < text.size() && text[plain] != '"' && text[plain] != '\\' &&
               static_cast<unsigned char>(text[plain]) >= 0x20)
            ++plain;
        out.append(text.data() + i, plain - i);
        if (plain == text.size()) break;
        const char c = text[plain];
        i = plain + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:  // the other control characters
                out += fmt::format("\\u{:04x}", int(c));
        }
    }
    out += '"';
}

// The unquoted, unescaped text of a scalar. Null, arrays and objects give an empty string.
// Booleans are capitalised here, which is why ToJson replaces them with its own lower-case words.
std::string nodeText(const JsonTree& node) {
    std::string out;
    if (node.is_string()) return node.get<std::string>();
    if (node.is_boolean()) return node.get<bool>() ? "True" : "False";
    if (node.is_number_float())
        appendNumber(out, node.get<double>());
    else if (node.is_number_integer())
        appendNumber(out, node.get<std::int64_t>());
    return out;
}

}  // namespace json_text

namespace json_detail {
namespace {

// True only if the number uses up the whole text: "12" passes, "12a" and "" do not. On false, out
// may already be changed, since "12a" stores 12 before the end check fails.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

}  // namespace

bool parseNumber(const std::string& text, int& out) {
    return parseWhole(text, out);
}
bool parseNumber(const std::string& text, std::int64_t& out) {
    return parseWhole(text, out);
}
bool parseNumber(const std::string& text, double& out) {
    return parseWhole(text, out);
}
// Parsed as double first, then narrowed: "1e39" is a valid double but is refused here. Infinity
// and NaN pass the range check and convert as they are. Unlike the other overloads, out stays
// untouched on false.
bool parseNumber(const std::string& text, float& out) {
    double wide = 0;
    if (!parseWhole(text, wide)) return false;
    // A finite double beyond the float range has no float form (the cast would be undefined).
    if (std::isfinite(wide) && std::fabs(wide) > double(std::numeric_limits<float>::max()))
        return false;
    out = float(wide);
    return true;
}

}  // namespace json_detail

// A null root gives an empty string, because no branch below writes anything for it.
std::string Json::ToJson(const JsonTree& tree) {
    std::string out;
    // The lambda receives itself as self, since a lambda declared with auto cannot name itself in
    // its own body.
    auto write = [&](auto& self, const JsonTree& node) -> void {
        if (node.is_number() || node.is_boolean()) {
            std::string text = json_text::nodeText(node);
            if (node.is_boolean()) text = node.get<bool>() ? "true" : "false";
            out += text;
        } else if (node.is_string()) {
            json_text::appendString(out, node.get<std::string>());
        } else if (node.is_array()) {
            out += '[';
            // A flag rather than the index decides on the comma, because skipped nulls would
            // otherwise leave a stray one: [null,1,null,2] is written as [1,2].
            bool first = true;
            for (const auto& element : node) {
                if (element.is_null()) continue;  // absent elements are left out
                if (!first) out += ',';
                first = false;
                self(self, element);
            }
            out += ']';
        } else if (node.is_object()) {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : node.items()) {
                if (!first) out += ',';
                first = false;
                json_text::appendString(out, key);
                out += ':';
                if (member.is_null())
                    out += "null";
                else
                    self(self, member);
            }
            out += '}';
        }
    };
    write(write, tree);
    return out;
}

// Null has no type name and gives an empty view.
std::string_view JsonData::type() const {
    if (node_.is_number()) return DataType::NUMBER;
    if (node_.is_string()) return DataType::STRING;
    if (node_.is_boolean()) return DataType::BOOL;
    if (node_.is_array()) return DataType::ARRAY;
    if (node_.is_object()) return DataType::OBJECT;
    return {};
}

// Whatever a non-object node held is dropped for a new object. An existing key is overwritten. An
// empty child stores null: Get then reports the key as absent, but GetKeys still lists it.
void JsonData::SetValue(const std::string& key, std::optional<JsonData> child) {
    if (!node_.is_object()) node_ = JsonTree::object();
    node_[key] = child ? std::move(child->node_) : JsonTree(nullptr);
}

// Replaces the old value whatever its type. Null elements are stored too and keep their index.
void JsonData::SetValue(std::vector<JsonData> list) {
    node_ = JsonTree::array();
    for (auto& element : list) node_.push_back(std::move(element.node_));
}

std::optional<JsonData> JsonData::Get(std::string_view key) const {
    if (!node_.is_object()) return std::nullopt;
    auto it = node_.find(key);
    if (it == node_.end() || it->is_null()) return std::nullopt;
    return JsonData(*it);
}

// The index counts null elements, while GetList drops them: in [null,5], Get(1) finds the 5 that
// GetList returns first.
std::optional<JsonData> JsonData::Get(int index) const {
    // The bounds are tested before the element is read, as operator[] on a const array does not
    // check them.
    if (!node_.is_array() || index < 0 || std::size_t(index) >= node_.size() ||
        node_[std::size_t(index)].is_null())
        return std::nullopt;
    return JsonData(node_[std::size_t(index)]);
}

// An empty object gives an empty list; nullopt means the node is no object.
std::optional<std::vector<std::string>> JsonData::GetKeys() const {
    if (!node_.is_object()) return std::nullopt;
    std::vector<std::string> keys;
    for (const auto& [key, member] : node_.items()) keys.push_back(key);
    return keys;
}

std::optional<std::vector<JsonData>> JsonData::GetList() const {
    if (!node_.is_array()) return std::nullopt;
    std::vector<JsonData> list;
    for (const auto& element : node_)
        if (!element.is_null()) list.emplace_back(element);
    return list;
}

}  // namespace gf
