// The saved-data reader and the log's masking against bad bytes: each case ends with a clear
// error (or an unchanged text), never a hang, a crash or a deep recursion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/json_read.h"
#include "framework/data/secret_mask.h"
#include "framework/data/user_data_prefs.h"

namespace gf {
namespace {

TEST(LenientReaderBadInput, RefusedWithTheReason) {
    struct Case {
        std::string text;
        const char* reason;
    } cases[] = {
        {"[}", "a } where an array element was expected"},
        {R"({"UserDataList":[})", "a } where an array element was expected"},
        {std::string(100000, '['), "nested deeper than"},
        {[] {
             std::string t;
             for (int i = 0; i < 50000; ++i) t += "{\"a\":";
             return t;
         }(),
         "nested deeper than"},
        {R"({"UserDataList":[{"Key":"Da)", "ends inside"},
        {R"({"a":12x})", "is not a number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Json::ToObject(c.text, &error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text.substr(0, 40) << ": " << error;
    }
    // Exactly at the bound still reads.
    std::string deepest(eng::kMaxJsonDepth, '[');
    deepest += std::string(eng::kMaxJsonDepth, ']');
    EXPECT_TRUE(Json::ToObject(deepest));
}

// The reason names the place; where complete parts are kept, the cut says where it was.
TEST(LenientReaderBadInput, ReasonsAndCutsSayWhere) {
    struct Case {
        std::string text;
        const char* error;  // of the strict reader
        const char* cut;    // of the reader keeping complete parts; nullptr: refused as well
    } cases[] = {
        {"[}", "a } where an array element was expected at character 2", nullptr},
        {R"({"a":12x})", "\"12x\" is not a number at character 8", nullptr},
        {R"({"a":"cut off)", "the text ends inside a quoted text at character 13",
         "the text ends inside a quoted text at character 13"},
        {R"({"a":[1,2)", "the text ends inside an array at character 9",
         "the text ends inside an object at character 9"},
        {std::string(300, '['), "nested deeper than 256 levels at character 257", nullptr},
        {"x", "the text starts with neither { nor [", nullptr},
    };
    for (const auto& c : cases) {
        std::string error, cut;
        EXPECT_FALSE(Json::ToObject(c.text, &error));
        EXPECT_EQ(error, c.error);
        error.clear();
        auto kept = Json::ToObjectKeepingComplete(c.text, &cut, &error);
        EXPECT_EQ(bool(kept), c.cut != nullptr) << c.text;
        EXPECT_EQ(kept ? cut : error, c.cut ? c.cut : c.error) << c.text;
    }
}

TEST(LenientReaderBadInput, EveryCutOfAValidFileIsRefused) {
    const std::string valid =
        R"({"UserDataList":[{"Key":"Day","StrVar":"a\"b","IntVar":3,"FloatVar":0.5},{"Key":"X","StrVar":null,"IntVar":-1,"FloatVar":1E+15}]})";
    ASSERT_TRUE(Json::ToObject<UserData>(valid));
    for (std::size_t n = 0; n < valid.size(); ++n) {
        std::string error;
        auto cut = Json::ToObject<UserData>(valid.substr(0, n), &error);
        EXPECT_FALSE(cut) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(LenientReaderBadInput, WrittenNonFiniteNumbersReadBackAsThemselves) {
    UserData data;
    data.UserDataList = {
        UserVariable::BuildVariable("nan", std::numeric_limits<float>::quiet_NaN()),
        UserVariable::BuildVariable("inf", std::numeric_limits<float>::infinity()),
        UserVariable::BuildVariable("-inf", -std::numeric_limits<float>::infinity())};
    std::string text = Json::ToJson(data);
    std::string error;
    auto back = Json::ToObject<UserData>(text, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->UserDataList.size(), 3u);
    EXPECT_TRUE(std::isnan(back->UserDataList[0].FloatVar));
    EXPECT_EQ(back->UserDataList[1].FloatVar, std::numeric_limits<float>::infinity());
    EXPECT_EQ(back->UserDataList[2].FloatVar, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Json::ToJson(*back), text);
    // A lower-case "nan" is still the lenient null.
    EXPECT_TRUE(Json::ToObject(R"({"a":nan})")->at("a").is_null());
}

TEST(LenientReaderBadInput, NumbersOutsideTheirFieldsRangeAreRefused) {
    for (const char* text : {R"({"UserDataList":[{"Key":"a","FloatVar":1E+39}]})",
                             R"({"UserDataList":[{"Key":"a","IntVar":1E+30}]})",
                             R"({"UserDataList":[{"Key":"a","IntVar":99999999999}]})"}) {
        std::string error;
        EXPECT_FALSE(Json::ToObject<UserData>(text, &error)) << text;
        EXPECT_NE(error.find("is not a number of its field's type"), std::string::npos) << error;
    }
}

TEST(SecretMaskBadInput, MasksOnlyTheValuesOfSecretKeys) {
    struct Case {
        const char* text;
        const char* masked;
    } cases[] = {
        {R"({"token":"abc")", R"({"token":"***")"},
        {R"({"token":"abc)", R"({"token":"***)"},
        {"{token = abc}", "{token = ***}"},
        {"{token=abc, uid=1}", "{token=***, uid=1}"},
        {"token=abc&uid=1", "token=***&uid=1"},
        {R"({"Token":"a","accessToken":"b","sessionKey":"c","SESSION_ID":"d"})",
         R"({"Token":"***","accessToken":"***","sessionKey":"***","SESSION_ID":"***"})"},
        {R"({"clientSecret":"a","sign":"b","orderSign":"c","signature":"d","CdkCode":"e","redeemCode":"f"})",
         R"({"clientSecret":"***","sign":"***","orderSign":"***","signature":"***","CdkCode":"***","redeemCode":"***"})"},
        {R"({"unionPassword":"x","pwd":1})", R"({"unionPassword":"***","pwd":"***"})"},
        // Near misses stay: a result code, a design flag, a signal.
        {R"({"code":"0","getDesignModeStatic":1,"signal":2,"msg":"ok"})",
         R"({"code":"0","getDesignModeStatic":1,"signal":2,"msg":"ok"})"},
        {R"({ "token" : "abc" , "uid":7 })", R"({ "token" : "***" , "uid":7 })"},
        {R"({"token":null})", R"({"token":null})"},
        {R"({"userInfo":"{userName=Li, password=x1, userId=9}"})",
         R"({"userInfo":"{userName=Li, password=***, userId=9}"})"},
        {"plain text = nothing", "plain text = nothing"},
        // A record or a list under a secret key goes whole, whatever it holds.
        {R"({"token":{"value":"abc"},"uid":7})", R"({"token":"***","uid":7})"},
        {R"({"token":["abc"]})", R"({"token":"***"})"},
        {R"({"token": [ {"a":"]}"}, [1,{"b":[2]}] ] ,"n":1})", R"({"token": "***" ,"n":1})"},
        {R"({"sign":{},"x":[{"password":{"p":1}}]})", R"({"sign":"***","x":[{"password":"***"}]})"},
        {R"({"token":{"value":"ab)", R"({"token":"***")"},
        {R"({"data":{"token":"abc","list":["token"]}})",
         R"({"data":{"token":"***","list":["token"]}})"},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskSecrets(c.text), c.masked) << c.text;
    EXPECT_EQ(MaskSecrets(R"({"MSG":"x"})", {"msg"}), R"({"MSG":"***"})");
}

// A key is secret by one of its words (split at non-alphanumerics and at a lower-case letter
// followed by a capital), or by being one of the caller's keys, whatever its length.
TEST(SecretMaskBadInput, KeysAreSecretByTheirWords) {
    struct Case {
        const char* key;
        bool secret;
    } cases[] = {
        {"token", true},    {"TOKEN", true},      {"xToken", true},    {"tokenizer", true},
        {"tok", false},     {"atoken", false},    {"k9Token", false},  {"k_9_token", true},
        {"passwd", true},   {"passwdHash", true}, {"Password2", true}, {"userPwd", true},
        {"pwds", false},    {"pw", false},        {"secretive", true}, {"x-session", true},
        {"sign", true},     {"Signature", true},  {"signs", false},    {"signal", false},
        {"CDK_CODE", true}, {"cdkey", false},     {"redeem", true},    {"redeemed", false},
        {"a", false},       {"", false},          {"ab", false},       {"my sign", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSecretKey(c.key), c.secret) << c.key;
    EXPECT_TRUE(IsSecretKey("ID", {"id"}));
    EXPECT_TRUE(IsSecretKey("i", {"i"}));
    EXPECT_EQ(MaskSecrets("id=7&x=1", {"id"}), "id=***&x=1");
    EXPECT_EQ(MaskSecrets(R"({"k":"v","x":"{\"id\":1}"})", {"ID"}),
              R"({"k":"v","x":"{\"id\":\"***\"}"})");
}

// Keys and texts inside values are read with their escapes decoded as a JSON reader decodes
// them; what a reader refuses (unknown or cut escapes, lone surrogates, bare control bytes,
// bytes that are no UTF-8) is taken as it stands.
TEST(SecretMaskBadInput, EscapesDecodeAsAJsonReaderDecodesThem) {
    struct Case {
        const char* text;
        const char* masked;
    } cases[] = {
        {R"({"\u0074oken":"abc"})", R"({"\u0074oken":"***"})"},
        {R"({"x\tpassword":"a","y\npwd":"b","z\rsign":"c","w\bcdk":"d","v\fsecret":"e"})",
         R"({"x\tpassword":"***","y\npwd":"***","z\rsign":"***","w\bcdk":"***","v\fsecret":"***"})"},
        {R"({"\ud83d\ude00token":"abc"})", R"({"\ud83d\ude00token":"***"})"},  // a pair
        {R"({"\ud800token":"abc"})", R"({"\ud800token":"abc"})"},              // lone high
        {R"({"\udc00token":"abc"})", R"({"\udc00token":"abc"})"},              // lone low
        {R"({"\ud83d\u0041token":"abc"})", R"({"\ud83d\u0041token":"abc"})"},  // no low after
        {R"({"\uD83D\uDE00token":"abc"})", R"({"\uD83D\uDE00token":"***"})"},
        {R"({"tok\u65n":"abc"})", R"({"tok\u65n":"abc"})"},                  // cut \u
        {R"({"\qtoken":"abc"})", R"({"\qtoken":"abc"})"},                    // unknown escape
        {"{\"\\u0074oken\xff\":\"abc\"}", "{\"\\u0074oken\xff\":\"abc\"}"},  // no UTF-8
        {"{\"\\u0074oken\xed\xa0\x80\":\"a\"}", "{\"\\u0074oken\xed\xa0\x80\":\"a\"}"},
        {"{\"\\u0074oken\xc3\xa9\":\"a\"}", "{\"\\u0074oken\xc3\xa9\":\"***\"}"},
        {"{\"\\u0074oken\x01\":\"abc\"}", "{\"\\u0074oken\x01\":\"abc\"}"},  // bare control
        {R"({"tok\u0065n\":"abc"})", R"({"tok\u0065n\":"abc"})"},            // cut at a backslash
        // Texts in values: decoded, masked inside, written back escaped.
        {R"({"info":"{\"token\":\"a\\/b\",\"n\":\"\u00e9\"}"})",
         "{\"info\":\"{\\\"token\\\":\\\"***\\\",\\\"n\\\":\\\"\xc3\xa9\\\"}\"}"},
        {R"({"info":"{\"token\":\"a\"}\q"})", R"({"info":"{\"token\":\"a\"}\q"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskSecrets(c.text), c.masked) << c.text;
}

TEST(SecretMaskBadInput, DeepOrLongTextsAreScannedWithoutRecursion) {
    std::string deep(200000, '[');
    EXPECT_EQ(MaskSecrets(deep), deep);
    std::string objects;
    for (int i = 0; i < 50000; ++i) objects += "{\"token\":";
    objects += "\"x\"";
    EXPECT_EQ(MaskSecrets(objects), "{\"token\":\"***\"");  // the outer value goes whole
    std::string nested;
    for (int i = 0; i < 50000; ++i) nested += "{\"a\":";
    nested += "{\"token\":\"x\"";
    EXPECT_TRUE(MaskSecrets(nested).ends_with("{\"token\":\"***\""));
    std::string pairs;
    for (int i = 0; i < 50000; ++i) pairs += "a=";
    EXPECT_EQ(MaskSecrets(pairs), pairs);
}

}  // namespace
}  // namespace gf
