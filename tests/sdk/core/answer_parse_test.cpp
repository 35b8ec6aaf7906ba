#include <gtest/gtest.h>

#include "framework/data/secret_mask.h"
#include "sdk/core/util.h"

namespace sdk {
namespace {

using gf::MaskSecrets;

struct ParseCase {
    const char* data;
    const char* key;
    const char* text;
    bool null;
};

TEST(DataParse, ReadsValuesAsText) {
    const ParseCase cases[] = {
        {R"({"code":"1"})", "code", "1", false},
        {R"({"code":1})", "code", "1", false},  // number as its text
        {R"({"code":-7})", "code", "-7", false},
        {R"({"v":0.5})", "v", "0.5", false},
        {R"({"ok":true})", "ok", "True", false},  // booleans as True/False
        {R"({"ok":false})", "ok", "False", false},
        {R"({"n":null})", "n", "", false},
        {R"({"o":{"a":1}})", "o", R"({"a":1})", false},  // nested values as JSON text
        {R"({"code":1})", "missing", "", false},         // a missing key reads as ""
        {R"([1,2])", "code", "", true},                  // not an object: no keys
        {"garbage", "code", "", true},
        {"", "code", "", true},
        {R"("text")", "code", "", true},
    };
    for (const auto& c : cases) {
        AnswerData d = Util::DataParse(c.data);
        EXPECT_EQ(d.Text(c.key), c.text) << c.data;
        EXPECT_EQ(d.IsNull(), c.null) << c.data;
    }
}

TEST(DataParse, ListsKeepNonObjectElementsAsNullRecords) {
    auto list = Util::DataParses(R"([{"id":"a"}, 3, {"id":2}])");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Text("id"), "a");
    EXPECT_TRUE(list[1].IsNull());
    EXPECT_EQ(list[2].Text("id"), "2");
    EXPECT_TRUE(Util::DataParses(R"({"id":1})").empty());
}

TEST(DataParse, DecimalIntegers) {
    EXPECT_EQ(Util::ParseInt32(" 12 "), 12);
    EXPECT_EQ(Util::ParseInt32("-3"), -3);
    EXPECT_EQ(Util::ParseInt32("+4"), 4);
    EXPECT_EQ(Util::ParseInt32("_a"), std::nullopt);
    EXPECT_EQ(Util::ParseInt32("1.5"), std::nullopt);
    EXPECT_EQ(Util::ParseInt32(""), std::nullopt);
    EXPECT_EQ(Util::ParseInt32("99999999999"), std::nullopt);
    EXPECT_EQ(Util::ParseInt64("99999999999"), 99999999999);
}

TEST(SecretMask, MasksSecretValuesKeepsTheRest) {
    EXPECT_EQ(MaskSecrets(R"({"token":"abc","uid":7})"), R"({"token":"***","uid":7})");
    // A JSON record inside a string value (purchase answers).
    EXPECT_EQ(MaskSecrets(R"({"orderId":"T1","json":"{\"orderSign\":\"s\",\"productId\":\"p\"}"})"),
              R"({"orderId":"T1","json":"{\"orderSign\":\"***\",\"productId\":\"p\"}"})");
    // The native user record "{k=v, k=v}" inside a login answer.
    EXPECT_EQ(MaskSecrets(R"({"code":"0","userInfo":"{userName=Li, password=x1, userId=9}"})"),
              R"({"code":"0","userInfo":"{userName=Li, password=***, userId=9}"})");
    EXPECT_EQ(MaskSecrets(R"({"code":1,"msg":"CODE-1"})", {"msg"}), R"({"code":1,"msg":"***"})");
    // Texts without secrets are logged exactly as they came, spacing and order included.
    EXPECT_EQ(MaskSecrets(R"({ "b":1, "a":"x=y" })"), R"({ "b":1, "a":"x=y" })");
    EXPECT_EQ(MaskSecrets("plain text"), "plain text");
}

}  // namespace
}  // namespace sdk
