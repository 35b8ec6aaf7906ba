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
    static constexpr auto JsonFields() {
        return std::tuple{
            gf::jsonField("Empty", &Lists::Empty), gf::jsonField("ByNumber", &Lists::ByNumber),
            gf::jsonField("Numbers", &Lists::Numbers), gf::jsonField("Flag", &Lists::Flag)};
    }
};

TEST(JsonWriter, RecordsAndNumberTexts) {
    UserVariable v{"a", std::nullopt, 3, 0.25f};
    EXPECT_EQ(Json::ToJson(v), R"({"Key":"a","StrVar":null,"IntVar":3,"FloatVar":0.25})");
    Lists lists{{}, {{1, "x"}, {2, "y"}}, {1.0, 0.5, 1e15, 1.0 / 3, -2.5e-7}, true};
    EXPECT_EQ(
        Json::ToJson(lists),
        R"({"Empty":[],"ByNumber":{1:"x",2:"y"},"Numbers":[1,0.5,1E+15,0.333333333333333,-2.5E-07],"Flag":true})");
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
    EXPECT_FALSE(back->StrVar);
    EXPECT_EQ(back->IntVar, 3);
    EXPECT_EQ(back->FloatVar, 0.25f);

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
    const Case cases[] = {
        {R"({"a":tRuE})", R"({"a":true})"},
        {R"({"a":true })", R"({"a":false})"},  // the space belongs to the run
        {"[1,,2]", "[1.0,2.0]"},
        {"[]", "[]"},
        {"{}", "{}"},
        {R"({a : 1, "b":null,"c":nil,"d":"x"})", R"({"a":1.0,"b":null,"c":null,"d":"x"})"},
        {"{\"a\":1,\r\n \"b\":[{\"c\":\"d\"}]}", R"({"a":1.0,"b":[{"c":"d"}]})"},
        {R"({"a":1,"a":2,"b":3})", R"({"a":2.0,"b":3.0})"},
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
            ASSERT_TRUE(tree) << c.text << ": " << why;
            EXPECT_EQ(tree->dump(), c.tree) << c.text;
        }
    }
}

TEST(JsonMapper, FieldsAndFailures) {
    std::string why;
    EXPECT_FALSE(Json::ToObject<UserVariable>(R"({"IntVar":1.5})", &why));
    EXPECT_NE(why.find("1.5"), std::string::npos);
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
