// Reading the native side's answers: one JSON text per answer, read as a string-keyed record.
//
//   AnswerData d = Util::DataParse(R"({"code":1,"ok":true})");
//   d.Text("code")    -> "1"        numbers and booleans read as their text ("True"/"False")
//   d.Text("missing") -> ""         a missing key reads as the empty text
//   Util::DataParse("oops").IsNull() -> true, and it reads as a record without keys
//
// Each parse writes its input to the log, with secrets masked (framework/data/secret_mask.h); an
// answer whose own keys are secret passes them as extra keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/login/login_user_data.h"

namespace sdk {

class AnswerData {
public:
    AnswerData() = default;  // the null record: no keys
    explicit AnswerData(std::map<std::string, std::string, std::less<>> values)
        : values_(std::move(values)), null_(false) {}

    // True when the text was not a JSON object.
    bool IsNull() const { return null_; }
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::string Text(std::string_view key) const;
    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }
    // {"key":"value",...}, or "null" for the null record.
    std::string ToString() const;

private:
    std::map<std::string, std::string, std::less<>> values_;
    bool null_ = true;
};

class Util {
public:
    static AnswerData DataParse(std::string_view data,
                                std::initializer_list<std::string_view> secretKeys = {});
    // One entry per array element; a non-object element is a null record; a text that is
    // not an array gives an empty list.
    static std::vector<AnswerData> DataParses(
        std::string_view data, std::initializer_list<std::string_view> secretKeys = {});

    // The saved login user (login_user_file.cpp): "LoginUserInfo.txt" in the user-data folder,
    // the record as JSON enciphered with the downloaded-tables key. The password is never
    // written (it reads back absent). Unreadable, undecipherable or unparsable: no user.
    static constexpr const char* SaveFileName = "LoginUserInfo.txt";
    // The native login's user text {key=value, ...}; nullptr for an empty text.
    static std::unique_ptr<gf::LoginUserData> ResolveUserInfo(const std::string& userStr);
    static std::unique_ptr<gf::LoginUserData> ReadLoginUserInfo();
    static void SaveLoginUserInfo(const gf::LoginUserData& loginUserData);
    static void DeleteLoginInfo();
    // The login-user file and the SDK's cache files.
    static void DeleteSDKCashInfo();
    static std::filesystem::path LoginUserInfoPath();

    // Decimal integers: blanks around and a sign allowed; nothing else.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
};

}  // namespace sdk
