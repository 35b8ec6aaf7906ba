/*
 * Checks the JSON writer, the lenient reader, the mapping between trees and records, and the
 * JsonData node type. A record takes part by listing its members in a static JsonFields(); the
 * writer follows that list, and the mapper uses it to fill a default-constructed record from a
 * tree. A read that fails gives an empty result and, when the caller passes a string, a reason.
 * Most cases compare complete texts or tree dumps, so member order and number format are held
 * along with the values.
 */
#include <gtest/gtest.h>

#include <map>

#include "framework/data/json.h"
#include "framework/data/user_data_prefs.h"

namespace {

using gf::Json;
using gf::UserVariable;

struct Lists {
    std::vector<int> Empty;
    std::map<int, std::string> ByNumber;
    std::vector<double> Numbers;
    bool Flag = false;
    // The order of this tuple is the order of the members in the written text; the names given
    // here, not the C++ identifiers, are what the text holds.
    static constexpr auto JsonFields() {
        return std::tuple{
            gf::jsonField("Empty", &Lists::Empty), gf::jsonField("ByNumber", &Lists::ByNumber),
            gf::jsonField("Numbers", &Lists::Numbers), gf::jsonField("Flag", &Lists::Flag)};
    }
};

TEST(JsonWriter, RecordsAndNumberTexts) {
    UserVariable v{"a", std::nullopt, 3, 0.25f};
    // An empty optional in a record is written as null, unlike one in a dictionary, which is left
    // out.
    EXPECT_EQ(Json::ToJson(v), R"({"Key":"a","StrVar":null,"IntVar":3,"FloatVar":0.25})");
    Lists lists{{}, {{1, "x"}, {2, "y"}}, {1.0, 0.5, 1e15, 1.0 / 3, -2.5e-7}, true};
    // Doubles are written with at most 15 significant digits, without a trailing .0, and with a
    // signed exponent of at least two digits: 1e15 is 1E+15, -2.5e-7 is -2.5E-07. Integer
    // dictionary keys stand without quotes, which strict JSON does not allow, so this text is for
    // the lenient reader.
    EXPECT_EQ(
        Json::ToJson(lists),
        R"({"Empty":[],"ByNumber":{1:"x",2:"y"},"Numbers":[1,0.5,1E+15,0.333333333333333,-2.5E-07],"Flag":true})");
    // Floats get at most 7 significant digits: 123456789.f becomes 1.234568E+08, so large values
    // lose digits in the text. Negative zero loses its sign.
    const std::pair<float, const char*> floats[] = {{1.0f, "1"},
                                                    {0.1f, "0.1"},
                                                    {1.0f / 3, "0.3333333"},
                                                    {123456789.f, "1.234568E+08"},
                                                    {-0.f, "0"}};
    for (auto [value, text] : floats) EXPECT_EQ(Json::ToJson(value), text);
    std::map<std::string, int> byText{{"k", 1}};
    EXPECT_EQ(Json::ToJson(byText), R"({"k":1})");
}

TEST(JsonWriter, QuotesBackslashesAndControlsAreEscapedAndReadBack) {
    UserVariable v{"key \"q\"", std::string("C:\\dir\\\"x\"\n\t\x01 中文"), 0, 0};
    std::string text = Json::ToJson(v);
    EXPECT_EQ(
        text,
        R"({"Key":"key \"q\"","StrVar":"C:\\dir\\\"x\"\n\t\u0001 中文","IntVar":0,"FloatVar":0})");
    auto back = Json::ToObject<UserVariable>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Key, v.Key);
    EXPECT_EQ(back->StrVar, v.StrVar);
    // Texts without these characters are written byte for byte, and a backslash before any
    // other character stays literal on reading.
    EXPECT_EQ(Json::ToJson(std::string("plain 文本")), "\"plain 文本\"");
    EXPECT_EQ(Json::ToObject(R"({"p":"a\qb"})")->at("p"), "a\\qb");
}

TEST(JsonReader, RoundTripsRecords) {
    UserVariable v{"a", std::nullopt, 3, 0.25f};
    auto back = Json::ToObject<UserVariable>(Json::ToJson(v));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Key, "a");
    // The null comes back as no value, not as an empty text or the word null.
    EXPECT_FALSE(back->StrVar);
    EXPECT_EQ(back->IntVar, 3);
    EXPECT_EQ(back->FloatVar, 0.25f);

    // 1.5 survives the text exactly, so the lists can be compared for equality; 1.0 / 3 would come
    // back from its 15 digits as a different double.
    Lists lists{{}, {{1, "x"}, {2, "y"}}, {1.5}, true};
    auto again = Json::ToObject<Lists>(Json::ToJson(lists));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->Empty.empty());
    EXPECT_EQ(again->ByNumber, lists.ByNumber);
    EXPECT_EQ(again->Numbers, lists.Numbers);
    EXPECT_TRUE(again->Flag);
}

TEST(JsonReader, LenientEdgeCases) {
    struct Case {
        const char* text;
        const char* tree;  // nlohmann's dump of what is read; nullptr: nothing
    };
    // Numbers are read as doubles, so 1 dumps as 1.0. An empty array element is skipped, while a
    // member without a value becomes null. For a repeated key the last value wins but keeps the
    // first one's place. In the line-break case, removing "\r " leaves "x\n y\r\n z\n  w",
    // removing "\n " leaves "xy\rz w", and the bare breaks go last, giving "xyz w"; another order
    // could leave other spaces.
    const Case cases[] = {
        {R"({"a":tRuE})", R"({"a":true})"},
        {R"({"a":true })", R"({"a":false})"},  // the space belongs to the run
        {"[1,,2]", "[1.0,2.0]"},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"({a : 1, "b":null,"c":nil,"d":"x"})", R"({"a":1.0,"b":null,"c":null,"d":"x"})"},
        {"{\"a\":1,\r\n \"b\":[{\"c\":\"d\"}]}", R"({"a":1.0,"b":[{"c":"d"}]})"},
        // "\r " goes before "\n ", then the bare breaks: the order decides what is left.
        {"{\"a\":\"x\n\r  y\r\n z\n  w\"}", R"({"a":"xyz w"})"},
        {R"({"a":1,"a":2,"b":3})", R"({"a":2.0,"b":3.0})"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3.0,"b":2.0})"},  // replaced where it stood
        {R"({"a":})", R"({"a":null})"},
        {R"({"a":1E+15,"b":-0.5,"c":+3})", R"({"a":1e+15,"b":-0.5,"c":3.0})"},
        {"nothing", nullptr},
        {"", nullptr},
        {"  x{}", nullptr},
        {R"({"a":12abc})", nullptr},                  // not a number
        {R"({"a":"cut off)", nullptr},                // ends inside a text
        {R"({"UserDataList":[{"Key":"a")", nullptr},  // ends inside an array
        {R"({"a":1)", nullptr},                       // ends inside an object
    };
    for (const auto& c : cases) {
        std::string why;
        auto tree = Json::ToObject(c.text, &why);
        if (!c.tree) {
            EXPECT_FALSE(tree) << c.text;
            EXPECT_FALSE(why.empty()) << c.text;
        } else {
            // The tree is dereferenced next, so a failed read has to end the test here.
            ASSERT_TRUE(tree) << c.text << ": " << why;
            EXPECT_EQ(tree->dump(), c.tree) << c.text;
        }
    }
}

// A text cut off mid-write keeps what closed before the cut, and nothing half-read.
TEST(JsonReader, KeepingCompleteParts) {
    struct Case {
        const char* text;
        const char* tree;
        bool cut;
    };
    // An open array keeps the elements that closed, but an open object inside another container is
    // dropped whole, with any list in it: in the fourth case the 3 is complete, yet goes with its
    // record. The outermost object or array is kept with its complete members. A number right at
    // the cut is dropped, because more digits might have followed.
    const Case cases[] = {
        {R"({"a":[{"k":1},{"k":2},{"k":)", R"({"a":[{"k":1.0},{"k":2.0}]})", true},
        {R"({"a":[{"k":1},{"k":2})", R"({"a":[{"k":1.0},{"k":2.0}]})", true},
        {R"({"a":[1,2,3)", R"({"a":[1.0,2.0]})", true},  // 3 may be the start of 345
        {R"({"a":[{"k":[1,2]},{"k":[3,)", R"({"a":[{"k":[1.0,2.0]}]})", true},
        {R"({"x":1,"a":{"b":2)", R"({"x":1.0})", true},  // an object that did not close
        {R"({"s":"whole","t":"cut)", R"({"s":"whole"})", true},
        {R"([{"k":1},{"k)", R"([{"k":1.0}])", true},
        {R"({"a":[1]})", R"({"a":[1.0]})", false},
    };
    for (const auto& c : cases) {
        std::string cut;
        auto tree = Json::ToObjectKeepingComplete(c.text, &cut);
        ASSERT_TRUE(tree) << c.text;
        EXPECT_EQ(tree->dump(), c.tree) << c.text;
        // The cut text stays empty for a complete input, so a caller can tell a whole file from a
        // shortened one.
        EXPECT_EQ(!cut.empty(), c.cut) << c.text;
        EXPECT_FALSE(Json::ToObject(c.text) && c.cut) << "the strict reader refuses " << c.text;
    }
    // The } stands where an element should, and no missing end explains that. The cut's place may
    // be declined with nullptr.
    EXPECT_FALSE(Json::ToObjectKeepingComplete(R"({"a":[1,}])", nullptr))
        << "damage other than a cut is still refused";
}

TEST(JsonMapper, FieldsAndFailures) {
    std::string why;
    // A fraction in an int field is not truncated; it refuses the whole record, and the reason
    // quotes the value.
    EXPECT_FALSE(Json::ToObject<UserVariable>(R"({"IntVar":1.5})", &why));
    EXPECT_NE(why.find("1.5"), std::string::npos);
    // Members the record does not list are ignored, so a text with additional members still reads.
    auto partial = Json::ToObject<UserVariable>(R"({"Key":"k","Unknown":5,"IntVar":"7"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->Key, "k");
    EXPECT_EQ(partial->IntVar, 7) << "a number field reads the member's text";
    EXPECT_EQ(partial->FloatVar, 0) << "missing member keeps the constructed value";
    EXPECT_FALSE(Json::ToObject<UserVariable>("[1,2]")) << "an array is no record";
    auto tree = Json::ToObject(R"({"a":[1,"x",true,null],"b":{"c":0.5}})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(Json::ToJson(*tree), R"({"a":[1,"x",true],"b":{"c":0.5}})");
}

}  // namespace

namespace {

// The default is not zero, so a test can tell a value left as constructed from one that was reset
// or read.
struct Inner {
    int A = 7;
    static constexpr auto JsonFields() { return std::tuple{gf::jsonField("A", &Inner::A)}; }
};
struct NoFields {
    static constexpr auto JsonFields() { return std::tuple{}; }
};
// List starts with one element, so that a list left alone can be told from one that was emptied.
struct Outer {
    Inner Plain;
    std::optional<Inner> Maybe;
    std::vector<int> List{1};
    std::map<std::string, std::optional<int>> Dict;
    static constexpr auto JsonFields() {
        return std::tuple{gf::jsonField("Plain", &Outer::Plain),
                          gf::jsonField("Maybe", &Outer::Maybe),
                          gf::jsonField("List", &Outer::List), gf::jsonField("Dict", &Outer::Dict)};
    }
};

TEST(JsonMapper, KindsNestedRecordsAndListsFromOtherValues) {
    using gf::JsonTools;
    // Kinds are settled at compile time, so a wrong one stops the build instead of failing a test.
    // Not every integer type counts as a number: short is OTHER.
    static_assert(JsonTools::GetDataType<int>() == gf::DataType::NUMBER);
    static_assert(JsonTools::GetDataType<std::int64_t>() == gf::DataType::NUMBER);
    static_assert(JsonTools::GetDataType<short>() == gf::DataType::OTHER);
    static_assert(JsonTools::GetDataType<std::string>() == gf::DataType::STRING);
    static_assert(JsonTools::GetDataType<bool>() == gf::DataType::BOOL);
    static_assert(JsonTools::GetDataType<std::vector<Inner>>() == gf::DataType::ARRAY);
    static_assert(JsonTools::GetDataType<std::map<int, int>>() == gf::DataType::DICTIONARY);
    static_assert(JsonTools::GetDataType<std::optional<Inner>>() == gf::DataType::OBJECT);

    Outer o;
    o.Maybe = Inner{2};
    o.Dict = {{"a", 1}, {"skip", std::nullopt}};
    EXPECT_EQ(Json::ToJson(o), R"({"Plain":{"A":7},"Maybe":{"A":2},"List":[1],"Dict":{"a":1}})")
        << "dictionary entries without a value are left out";
    EXPECT_EQ(Json::ToJson(NoFields{}), "{}");
    // Writing and reading are not symmetric here: NoFields writes {}, but {} does not read back as
    // a NoFields.
    EXPECT_FALSE(Json::ToObject<NoFields>("{}")) << "a record without fields maps to nothing";

    // Members that map to nothing: nested records are set (to none / their defaults), a list
    // from a value that is no array is empty, a null member keeps the constructed value.
    auto back = Json::ToObject<Outer>(R"({"Plain":3,"Maybe":"x","List":5,"Dict":null})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Plain.A, 7);
    EXPECT_FALSE(back->Maybe);
    EXPECT_TRUE(back->List.empty());
    auto kept = Json::ToObject<Outer>(R"({"Plain":{"A":4},"List":null})");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Plain.A, 4);
    EXPECT_EQ(kept->List, std::vector<int>{1});

    std::string why;
    auto tree = Json::ToObject(R"({"A":9})");
    ASSERT_TRUE(tree);
    // Maps from a tree that was already read, so one parse can serve several mappings.
    EXPECT_EQ(Json::GetObjT<Inner>(*tree)->A, 9);
    EXPECT_FALSE(Json::GetT<Inner>(gf::JsonTree::array(), &why));
    EXPECT_NE(why.find("object"), std::string::npos) << why;
}

TEST(JsonData, TreeNodes) {
    // The input mixes an upper-case TRUE, an empty element and a line break inside the list, so
    // the node tree follows the same lenient rules as the reader: the list counts 2 elements, not
    // 3.
    auto data =
        gf::JsonHelper::GetJsonData("{\"k\":\"v\",\"n\":1.0,\"b\":TRUE,\"l\":[1,,\r\n2],\"o\":{}}");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->type(), gf::DataType::OBJECT);
    EXPECT_EQ(data->GetKeys(), (std::vector<std::string>{"k", "n", "b", "l", "o"}));
    EXPECT_EQ(data->Get("k")->ToString(), "v");
    EXPECT_EQ(data->Get("n")->ToString(), "1");
    EXPECT_EQ(data->Get("n")->type(), gf::DataType::NUMBER);
    // Booleans print with a capital, so this text is for display and differs from the JSON form
    // true.
    EXPECT_EQ(data->Get("b")->ToString(), "True");
    EXPECT_EQ(data->Get("l")->count(), 2);
    EXPECT_EQ(data->Get("l")->GetList()->size(), 2u);
    EXPECT_FALSE(data->Get("k")->GetList()) << "not an array";
    EXPECT_FALSE(data->Get("l")->GetKeys()) << "not an object";
    EXPECT_FALSE(data->Get("missing"));
    // An object has no text of its own and gives an empty one, so an empty result does not prove
    // that the node is an empty string.
    EXPECT_EQ(data->Get("o")->ToString(), "");

    gf::JsonData built;
    // A node has no kind until a value is set; SetValue with a list makes it an array, and with a
    // key an object.
    EXPECT_EQ(built.type(), "");
    gf::JsonData list;
    list.SetValue({gf::JsonData(gf::JsonTree(1.5)), gf::JsonData(gf::JsonTree("x"))});
    built.SetValue("list", list);
    // An entry set to no value keeps its key and is written as null, while a null inside an array
    // is dropped on writing.
    built.SetValue("none", std::nullopt);
    built.SetValue("list", list);  // replaces, keeps its place
    EXPECT_EQ(built.GetKeys(), (std::vector<std::string>{"list", "none"}));
    EXPECT_EQ(Json::ToJson(built), R"({"list":[1.5,"x"],"none":null})");
    // Dropping the hole shifts what follows: the 2 moves from index 2 to index 1, so positions in
    // an array with nulls do not survive a write.
    gf::JsonTree withHoles = gf::JsonTree::array({1, nullptr, 2});
    EXPECT_EQ(Json::ToJson(withHoles), "[1,2]") << "absent elements are not written";
}

}  // namespace
