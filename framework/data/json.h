// Json: the small lenient JSON format of the saved-data file. Writes records by their declared
// fields, reads text into a tree (nlohmann ordered_json, members in order of first insertion) and
// maps trees back onto records.
//
//   struct Entry {
//       std::string Key;
//       std::optional<std::string> StrVar;  // absent: written as null
//       int IntVar = 0;
//       static constexpr auto JsonFields() {
//           return std::tuple{gf::jsonField("Key", &Entry::Key),
//                             gf::jsonField("StrVar", &Entry::StrVar),
//                             gf::jsonField("IntVar", &Entry::IntVar)};
//       }
//   };
//   std::string text = gf::Json::ToJson(entry);  // {"Key":"a","StrVar":null,"IntVar":3}
//   std::optional<Entry> back = gf::Json::ToObject<Entry>(text, &why);
//   auto node = gf::JsonHelper::GetJsonData(text);   // node->Get("Key")->ToString() == "a"
//
// Text rules: no whitespace; floats with at most 7 significant digits and doubles with at most 15
// in the shortest form ("1", "0.5", "1E+15"); dictionary keys written as values (a text key
// quoted, a number key not). Quotes, backslashes and control characters in texts are escaped
// as JSON does and decoded on reading, so any text survives a round trip. Floats that are not
// finite are written "NaN", "Infinity" and "-Infinity" and read back as themselves. Text that
// breaks off inside a value, or nests deeper than eng::kMaxJsonDepth, is refused, so a cut-off
// file is never taken for a shorter one.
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

// The kinds of value the format knows.
namespace DataType {
inline constexpr std::string_view NUMBER = "number";
inline constexpr std::string_view STRING = "string";
inline constexpr std::string_view BOOL = "bool";
inline constexpr std::string_view ARRAY = "array";
inline constexpr std::string_view DICTIONARY = "dictionary";
inline constexpr std::string_view OBJECT = "object";
inline constexpr std::string_view OTHER = "other";
}  // namespace DataType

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
constexpr bool hasFields() {
    return std::tuple_size_v<decltype(T::JsonFields())> > 0;
}

}  // namespace json_detail

struct JsonTools {
    // The kind a C++ type is written and read as. Only int, float, double and int64 are
    // numbers; optionals take their value's kind; vectors are arrays, maps dictionaries, types
    // that declare JsonFields() objects.
    template <class T>
    static constexpr std::string_view GetDataType() {
        using namespace json_detail;
        if constexpr (IsOptional<T>::value)
            return GetDataType<typename T::value_type>();
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> ||
                           std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>)
            return DataType::NUMBER;
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return DataType::STRING;
        else if constexpr (std::is_same_v<T, bool>)
            return DataType::BOOL;
        else if constexpr (IsMap<T>::value)
            return DataType::DICTIONARY;
        else if constexpr (IsVector<T>::value)
            return DataType::ARRAY;
        else if constexpr (Record<T>)
            return DataType::OBJECT;
        else
            return DataType::OTHER;
    }
};

namespace json_detail {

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
            if constexpr (IsOptional<std::remove_cvref_t<decltype(v)>>::value)
                if (!v) continue;  // entries without a value are left out
            if (!first) out += ',';
            first = false;
            write(out, k);
            out += ':';
            write(out, v);
        }
        out += '}';
    } else {
        // Other kinds would be written as an empty text, which no reader takes back: refused
        // at compile time instead.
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

template <class T>
bool read(const JsonTree& node, T& out);

// A member absent or null keeps the field's constructed value. A nested record is set even
// when the member maps to nothing (an optional one to nullopt, a plain one to its default);
// other fields are left as they are then.
template <class Field>
void readMember(const JsonTree& node, const char* name, Field& field) {
    auto it = node.find(name);
    if (it == node.end() || it->is_null()) return;
    if (read(*it, field)) return;
    if constexpr (IsOptional<Field>::value) {
        if constexpr (Record<typename Field::value_type>) field.reset();
    } else if constexpr (Record<Field>) {
        field = Field{};
    }
}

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
        if (node.is_null()) return false;
        T list;  // a member that is no array gives an empty list
        if (node.is_array())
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
        if (!hasFields<T>() || !node.is_object()) return false;
        T record{};
        std::apply(
            [&](const auto&... field) {
                (readMember(node, field.name, record.*(field.member)), ...);
            },
            T::JsonFields());
        out = std::move(record);
        return true;
    }
}

}  // namespace json_detail

// A node of a read tree as the format's users walk it: its kind, element count, scalar text
// and members by key in order of first insertion. Holds its own copy of the tree.
class JsonData {
public:
    JsonData() = default;  // a new node: no kind yet
    JsonData(JsonTree node) : node_(std::move(node)) {}

    // DataType text; empty for a new node or a null value.
    std::string_view type() const;
    int count() const { return node_.is_array() ? int(node_.size()) : 0; }
    const JsonTree& tree() const { return node_; }

    // Puts the child (nullopt: a null member) under the key, replacing an earlier one; a node
    // that is not an object becomes one.
    void SetValue(const std::string& key, std::optional<JsonData> child);
    // Makes the node an array of these elements.
    void SetValue(std::vector<JsonData> list);
    // The child under the key, or the element at the index; nullopt when none (or null).
    std::optional<JsonData> Get(std::string_view key) const;
    std::optional<JsonData> Get(int index) const;
    // The members' keys when the node is an object.
    std::optional<std::vector<std::string>> GetKeys() const;
    // The elements that are present, when the node is an array.
    std::optional<std::vector<JsonData>> GetList() const;
    // The scalar's text form (number text, the text, "True"/"False"); empty otherwise.
    std::string ToString() const { return json_text::nodeText(node_); }

private:
    JsonTree node_;
};

// The character reader itself (line breaks inside the text are skipped where they stand).
class JsonHelper {
public:
    static std::optional<JsonData> GetJsonData(std::string_view text, std::string* error = nullptr);
};

class Json {
public:
    template <class T>
    static std::string ToJson(const T& value) {
        std::string out;
        json_detail::write(out, value);
        return out;
    }
    // The tree in the same text rules (null array elements are left out).
    static std::string ToJson(const JsonTree& tree);
    static std::string ToJson(const JsonData& data) { return ToJson(data.tree()); }

    // Line breaks removed, then the lenient reader; nullopt for text that is not an object or
    // array, or that breaks off (error says where).
    static std::optional<JsonTree> ToObject(std::string_view text, std::string* error = nullptr);
    // The same, but a text that breaks off keeps what closed before it: the complete elements of
    // its arrays and the complete members of the document's object (an object that did not
    // close is left out). `cut` says where the text broke off, empty when it was whole.
    static std::optional<JsonTree> ToObjectKeepingComplete(std::string_view text, std::string* cut,
                                                           std::string* error = nullptr);

    // Read, then map. nullopt when the reading gives nothing or a number does not read as its
    // field's type (error says which).
    template <class T>
    static std::optional<T> ToObject(std::string_view text, std::string* error = nullptr) {
        auto tree = ToObject(text, error);
        if (!tree) return std::nullopt;
        return GetT<T>(*tree, error);
    }

    // Maps a node onto a T by T's kind; nullopt when it maps to nothing or fails.
    template <class T>
    static std::optional<T> GetT(const JsonTree& node, std::string* error = nullptr) {
        try {
            T value{};
            if (!json_detail::read(node, value)) {
                if (error)
                    *error = "the text does not hold a " + std::string(JsonTools::GetDataType<T>());
                return std::nullopt;
            }
            return value;
        } catch (const json_detail::MapError& e) {
            if (error) *error = e.what;
            return std::nullopt;
        }
    }
    // A record from an object node; nullopt for a record type without fields.
    template <class T>
    requires json_detail::Record<T>
    static std::optional<T> GetObjT(const JsonTree& node, std::string* error = nullptr) {
        return GetT<T>(node, error);
    }
};

}  // namespace gf
