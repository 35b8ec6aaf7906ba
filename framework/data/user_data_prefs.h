// UserDataPrefs: the small typed key/value store of settings and flags kept in "UserData.txt".
//
//   gf::UserDataPrefs::OnInit();                          // once at start-up: loads the file
//   gf::UserDataPrefs::SetFloat(gf::UserDataKey::SoundGameVolume, 0.5f);
//   float v = gf::UserDataPrefs::GetFloat(gf::UserDataKey::SoundGameVolume, 1);
//   bool ok = gf::UserDataPrefs::OnSave();               // writes only when the content changed
//
// Each key has one record with a text, an integer and a float slot; a setter writes its own
// slot and keeps the others. Nothing reaches the disk until OnSave, which writes through a
// temporary file and a rename, so a failure at any point leaves the previous file whole. A file
// that does not parse is moved aside (name + ".corrupt-<time>") and reported; play goes on
// with an empty store. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/data/json.h"

namespace gf {

struct UserVariable {
    std::string Key;
    std::optional<std::string> StrVar;
    int IntVar = 0;
    float FloatVar = 0;

    static UserVariable BuildVariable(std::string key, int value);
    static UserVariable BuildVariable(std::string key, std::string value);
    static UserVariable BuildVariable(std::string key, float value);
    static UserVariable BuildVariable(std::string key, std::string text, int integer, float number);

    static constexpr auto JsonFields() {
        return std::tuple{jsonField("Key", &UserVariable::Key),
                          jsonField("StrVar", &UserVariable::StrVar),
                          jsonField("IntVar", &UserVariable::IntVar),
                          jsonField("FloatVar", &UserVariable::FloatVar)};
    }
};

struct UserData {
    std::vector<UserVariable> UserDataList;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("UserDataList", &UserData::UserDataList)};
    }
};

namespace UserDataKey {
inline constexpr const char* MusicGameVolume = "MusicGameVolume";
inline constexpr const char* SoundGameVolume = "SoundGameVolume";
inline constexpr const char* Vibration = "GF_Vibration";
inline constexpr const char* ZuruRaraZoduGame = "GF_ZuruRaraZoduGame";
inline constexpr const char* FirstStart = "GF_FirstStart";
inline constexpr const char* Day = "Day";
inline constexpr const char* CommonGold = "GF_CommonGold";
inline constexpr const char* IsShowEvaluate = "GF_IsShowEvaluate";
inline constexpr const char* LastShowEvaluateUIDay = "GF_LastShowEvaluateUIDay";
inline constexpr const char* ShowEvaluateUICount = "GF_ShowEvaluateUICount";
inline constexpr const char* ClickUserProtocol = "GF_ClickUserProtocol";
inline constexpr const char* IDFA_Touchtime = "GF_IDFATouchtime";
inline constexpr const char* Notice_Touchtime = "GF_NoticeTouchtime";
inline constexpr const char* NoticeCount = "GF_NoticeCount";
inline constexpr const char* IDFAIsOpen = "GF_IDFAIsOpen";
inline constexpr const char* IDFAReceiveAward = "GF_ReceiveAward";
inline constexpr const char* LoginUserID = "GF_LoginUserID";
}  // namespace UserDataKey

class UserDataPrefs {
public:
    static constexpr const char* kFileName = "UserData.txt";

    // What the store needs of its neighbours; start-up fills it before OnInit. Unset hooks
    // do nothing; an empty folder means the persistent folder + "LocalFile/UserData/".
    struct Setup {
        std::filesystem::path folder;
        std::function<bool()> saveDisabled;
        std::function<void(int code, const std::string& text)> reportClientError;
        std::function<void(const std::string& userId)> reportSave;
    };
    static void Configure(Setup setup);
    static std::filesystem::path FilePath();

    static void OnInit();
    // True when the file holds the current content afterwards (written now or unchanged).
    static bool OnSave();

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    // std::nullopt (an absent text) changes nothing.
    static void SetString(std::string_view key, std::optional<std::string> value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The records in table order (what OnSave writes).
    static UserData Snapshot();
    // Forgets the store and its setup, as at a fresh start of the program.
    static void Reset();
};

}  // namespace gf
