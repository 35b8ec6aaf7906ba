// Json: the small lenient JSON format of the saved-data file. Writes records by their declared
// fields, reads text into a tree (nlohmann ordered_json, members in order of first insertion) and
// maps trees back onto records.
//
//   struct Entry {
//       std::string Key;
//       std::optional<std::string> StrVar;   // absent: written as null
//       int IntVar = 0;
//       float FloatVar = 0;
//       static constexpr auto JsonFields() {
//           return std::tuple{gf::jsonField("Key", &Entry::Key), gf::jsonField("StrVar",
//           &Entry::StrVar),
//                             gf::jsonField("IntVar", &Entry::IntVar), gf::jsonField("FloatVar",
//                             &Entry::FloatVar)};
//       }
//   };
//   std::string text = gf::Json::ToJson(entry);      //
//   {"Key":"a","StrVar":null,"IntVar":3,"FloatVar":0.25} std::string why; std::optional<Entry> back
//   = gf::Json::ToObject<Entry>(text, &why);
//
// Text rules: no whitespace; floats with at most 7 significant digits and doubles with at most 15
// in the shortest form ("1", "0.5", "1E+15"); dictionary keys written as values (a text key
// quoted, a number key not). Quotes, backslashes and control characters in texts are escaped
// as JSON does and decoded on reading, so any text survives a round trip.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace gf {

using JsonTree = nlohmann::ordered_json;

template <class Owner, class Field>
struct JsonField {
    const char* name;
    Field Owner::*member;
};
template <class Owner, class Field>
constexpr JsonField<Owner, Field> jsonField(const char* name, Field Owner::*member) {
    return {name, member};
}

namespace json_text {
void appendNumber(std::string& out, float value);
void appendNumber(std::string& out, double value);
void appendNumber(std::string& out, std::int64_t value);
void appendString(std::string& out, std::string_view text);
// The text form of a tree node's scalar (number text, the text itself, "True"/"False"); empty
// for null, arrays and objects.
std::string nodeText(const JsonTree& node);
}  // namespace json_text

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class K, class V>
struct IsMap<std::unordered_map<K, V>> : std::true_type {};
template <class T>
concept Record = requires {
    T::JsonFields();
};

template <class T>
void write(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        json_text::appendNumber(out, value);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
        json_text::appendNumber(out, std::int64_t(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        json_text::appendString(out, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            write(out, *value);
        else
            out += "null";
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ',';
            write(out, value[i]);
        }
        out += ']';
    } else if constexpr (IsMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [k, v] : value) {
            if (!first) out += ',';
            first = false;
            write(out, k);
            out += ':';
            write(out, v);
        }
        out += '}';
    } else {
        static_assert(Record<T>, "no JSON form for this type: declare JsonFields()");
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... field) {
                ((out += first ? "\"" : ",\"", first = false, out += field.name,
                  out += "\":", write(out, value.*(field.member))),
                 ...);
            },
            T::JsonFields());
        out += '}';
    }
}

// Reads a number of the field's type from the node's text; false when it does not read whole.
bool parseNumber(const std::string& text, int& out);
bool parseNumber(const std::string& text, std::int64_t& out);
bool parseNumber(const std::string& text, float& out);
bool parseNumber(const std::string& text, double& out);

struct MapError {
    std::string what;
};

// Maps a node onto a value; false when it maps to nothing. A number that does not read as
// its field's type throws MapError: the whole mapping fails with it.
template <class T>
bool read(const JsonTree& node, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        std::string text = json_text::nodeText(node);
        for (auto& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
        out = text == "true";
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        std::string text = json_text::nodeText(node);
        if (!parseNumber(text, out))
            throw MapError{"\"" + text + "\" is not a number of its field's type"};
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.is_null()) return false;
        out = json_text::nodeText(node);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type inner{};
        if (!read(node, inner)) return false;
        out = std::move(inner);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.is_array()) return false;
        T list;
        for (const auto& element : node) {
            typename T::value_type item{};
            if (read(element, item)) list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (!node.is_object() || node.empty()) return false;
        T map;
        for (const auto& [key, member] : node.items()) {
            typename T::mapped_type value{};
            if (!read(member, value)) continue;
            typename T::key_type k{};
            if constexpr (std::is_arithmetic_v<typename T::key_type>) {
                if (!parseNumber(std::string(key), k))
                    throw MapError{"key \"" + std::string(key) + "\" is not a number"};
            } else {
                k = key;
            }
            map[std::move(k)] = std::move(value);
        }
        out = std::move(map);
        return true;
    } else {
        static_assert(Record<T>, "no JSON form for this type: declare JsonFields()");
        if (!node.is_object()) return false;
        T record{};
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        auto it = node.find(field.name);
                        if (it != node.end()) read(*it, record.*(field.member));
                    }(),
                    ...);
            },
            T::JsonFields());
        out = std::move(record);
        return true;
    }
}

}  // namespace json_detail

class Json {
public:
    template <class T>
    static std::string ToJson(const T& value) {
        std::string out;
        json_detail::write(out, value);
        return out;
    }
    // The tree in the same text rules.
    static std::string ToJson(const JsonTree& tree);

    // The lenient reader; nullopt for text that is not an object or array, or that breaks off.
    static std::optional<JsonTree> ToObject(std::string_view text, std::string* error = nullptr);

    // Read, then map. nullopt when the reading gives nothing or a number does not read as its
    // field's type (error says which).
    template <class T>
    static std::optional<T> ToObject(std::string_view text, std::string* error = nullptr) {
        auto tree = ToObject(text, error);
        if (!tree) return std::nullopt;
        try {
            T value{};
            if (!json_detail::read(*tree, value)) {
                if (error) *error = "the text does not hold the record";
                return std::nullopt;
            }
            return value;
        } catch (const json_detail::MapError& e) {
            if (error) *error = e.what;
            return std::nullopt;
        }
    }
};

}  // namespace gf
