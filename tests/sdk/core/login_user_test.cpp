// The saved login user: the native user text, and the enciphered file that keeps the last user.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/cipher/xxtea.h"
#include "framework/kernel/login/login_user_data.h"
#include "sdk/core/util.h"
#include "tests/sdk/core/sdk_fixture.h"

namespace sdk {
namespace {

using Fields = std::map<std::string, std::string>;

// Deletes the saved user on both sides of each test, so a test can rely on starting with none,
// whatever ran before it.
class LoginUserTest : public test::SdkTest {
protected:
    // The base constructor has finished by now, so the player and its directories exist. In the
    // same way the destructor below runs its body before the base removes the directory.
    LoginUserTest() { Util::DeleteLoginInfo(); }
    ~LoginUserTest() override { Util::DeleteLoginInfo(); }
    // The fields of a record that are set and not empty, by name.
    static Fields Set(const gf::LoginUserData& user) {
        // FieldNames and Fields run in parallel: names[i] belongs to fields[i]. Fields gives
        // pointers to optionals, hence the double dereference for the text. Unset and empty fields
        // are both left out, so a check that tells them apart has to look at the record itself.
        Fields out;
        const auto& names = gf::LoginUserData::FieldNames();
        auto fields = user.Fields();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (*fields[i] && !(*fields[i])->empty()) out[std::string(names[i])] = **fields[i];
        return out;
    }
};

TEST_F(LoginUserTest, UserTextBecomesARecordOfEveryField) {
    // The text is cut at commas and each piece at its first equals sign, so "userId=a=b" gives
    // "a=b". In "ext=a,b" the piece "b" has no equals sign and sets nothing. Of a repeated key the
    // last value wins: userId ends as 2. Spaces around a key go, those around a value stay, as in
    // " x ".
    struct Case {
        const char* text;
        Fields set;
    } cases[] = {
        {"{userId=42, nickName=Ann, type=1}",
         {{"userId", "42"}, {"nickName", "Ann"}, {"type", "1"}}},
        {"userId=a=b", {{"userId", "a=b"}}},
        {"no equals sign at all", {}},
        {"{userId=1, ext=a,b}", {{"userId", "1"}, {"ext", "a"}}},  // a comma cuts the value
        {"{{userId=7}}", {{"userId", "7"}}},
        {"{userId=1,userId=2, icon = x }", {{"userId", "1"}, {"icon", " x "}}},
    };
    for (const auto& c : cases) {
        auto user = Util::ResolveUserInfo(c.text);
        ASSERT_TRUE(user) << c.text;
        EXPECT_EQ(Set(*user), c.set) << c.text;
        // Set can't show this, because it drops empty fields just as it drops unset ones.
        for (const auto* f : user->Fields())
            EXPECT_TRUE(f->has_value()) << "missing keys read as empty";
    }
    // Empty text gives no record at all, while text without a single pair still gives a record
    // whose fields are empty.
    EXPECT_EQ(Util::ResolveUserInfo(""), nullptr);
    EXPECT_TRUE(log_.Has("[GameTAG1:] </color>Login:用户数据解析失败，用户数据为空"))
        << "under the default tag";
}

TEST_F(LoginUserTest, SavedUserReadsBackWithoutItsPasswordAndIsNotPlainText) {
    gf::LoginUserData user;
    user.userId = "u-1";
    user.nickName = "奶茶";
    user.password = "secret-pw";
    user.deviceId = "dev";
    // Set but empty, unlike email, which is never set. The two must stay distinct through the
    // file: "" comes back as "" and null as null.
    user.ext = "";
    Util::SaveLoginUserInfo(user);
    auto bytes = gf::fileio::readBytes(Util::LoginUserInfoPath());
    ASSERT_TRUE(bytes);
    const std::string raw(bytes->begin(), bytes->end());
    // Names are searched for as well as values, since a file in plain JSON would show both.
    for (const char* clear : {"u-1", "secret-pw", "userId", "dev"})
        EXPECT_EQ(raw.find(clear), std::string::npos) << clear;

    auto back = Util::ReadLoginUserInfo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userId, user.userId);
    EXPECT_EQ(back->nickName, user.nickName);
    EXPECT_EQ(back->deviceId, user.deviceId);
    EXPECT_EQ(back->ext, std::optional<std::string>(""));
    EXPECT_FALSE(back->password) << "the password is never written";
    EXPECT_FALSE(back->email) << "null fields come back null";

    // The plain text holds the 24 members in record order.
    auto plain =
        gf::xxtea::decrypt(*bytes, gf::xxtea::keyFromText(gf::FileCipher::keys().downloadedTables));
    // Deciphered here with the key text that the saved file uses, so a change of key or cipher
    // shows up as a failure instead of passing because reader and writer changed together.
    ASSERT_TRUE(plain);
    const std::string text(plain->begin(), plain->end());
    // A search backwards from position 0 can match only at the start, so this is a prefix test. It
    // also shows the password stored as null although the record had one.
    EXPECT_EQ(text.rfind(R"({"userId":"u-1","userName":null,"password":null,"nickName":)", 0), 0u)
        << text;
    // The closing brace after "dev" pins deviceId as the last member, right after ext.
    EXPECT_NE(text.find(R"("ext":"","deviceId":"dev"})"), std::string::npos) << text;
}

TEST_F(LoginUserTest, DeletedOrCorruptFilesMeanNoSavedUser) {
    EXPECT_EQ(Util::ReadLoginUserInfo(), nullptr);  // never saved
    gf::LoginUserData user;
    user.userId = "u-2";
    Util::SaveLoginUserInfo(user);
    ASSERT_TRUE(Util::ReadLoginUserInfo());
    Util::DeleteLoginInfo();
    EXPECT_EQ(Util::ReadLoginUserInfo(), nullptr);

    const auto key = gf::xxtea::keyFromText(gf::FileCipher::keys().downloadedTables);
    // Enciphers with the right key, so the reader gets through deciphering and has to refuse the
    // content itself.
    auto sealed = [&](const std::string& t) {
        return gf::xxtea::encrypt(
            std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()), key);
    };
    // The cases stop the reader at different stages. Three bytes can't be a whole number of the
    // four-byte words the cipher works on, the next two decipher to text that isn't a usable
    // object, and the last has nothing to decipher.
    const std::vector<std::vector<std::uint8_t>> corrupt = {
        {1, 2, 3},            // not whole words
        sealed("{not json"),  // deciphers, does not parse
        sealed("[1, 2]"),     // not an object
        {},                   // empty
    };
    for (const auto& bytes : corrupt) {
        // Written straight to the path, since SaveLoginUserInfo would produce a valid file.
        ASSERT_TRUE(gf::fileio::writeBytes(Util::LoginUserInfoPath(), bytes));
        EXPECT_EQ(Util::ReadLoginUserInfo(), nullptr) << bytes.size();
    }
    // The last corrupt case left an empty file, so a valid one is saved first. The wider cleanup
    // must then remove it as well.
    Util::SaveLoginUserInfo(user);
    Util::DeleteSDKCashInfo();
    EXPECT_FALSE(gf::fileio::exists(Util::LoginUserInfoPath()));
}

}  // namespace
}  // namespace sdk
