// The framework's own texts, apart from the game's language table: a fixed table of 18 texts
// built into the program (GameFrameLangKey), and the keyed table "Config/GFLanguageConfig" of
// the built-in resources. Both follow LangModule::LangTypeStatic.
//
//   gf::GameFrameLang::Get(gf::GameFrameLangKey::True);   // "确认", "Yes", ...
//   gf::GameFrameLang::Get("Iap.AlreadyBuy");             // "已购买"; the key when unknown
//
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/kernel/core/lang_types.h"

namespace gf {

enum class GameFrameLangKey : int {
    VideoNoReady,
    AntiAddictionTips,
    BuyFailed,
    UnFinishOrderTips,
    True,
    Fasle,
    IapRestoreSuc,
    IapBuySuc,
    TimeOutTipes,
    Evaluate_Title,
    Evaluate_unLike,
    Evaluate_wait,
    Evaluate_GoEvaluate,
    Login_Reconnect,
    Iap_ContinueBuy,
    Login_GoLogin,
    Login_LoginTimeOut,
    Iap_UserTourist
};

// Keys of "Config/GFLanguageConfig" the SDK layer asks for.
struct GFLangKey {
    static constexpr std::string_view Iap_AlreadyBuy = "Iap.AlreadyBuy";
    static constexpr std::string_view Sdk_UserProtocol = "Sdk_UserProtocol";
    static constexpr std::string_view Sdk_Policy = "Sdk_Policy";
    static constexpr std::string_view Sdk_And = "Sdk_And";
};

// A row of "Config/GFLanguageConfig": the key and its columns by JSON key ("ZH_CN" ... "Ni").
struct GFLanguageConfig {
    std::string id;
    std::map<std::string, std::string, std::less<>> columns;
    const std::string& UniqueID() const { return id; }
};

class GameFrameLang {
public:
    // The built-in text of key in the current language (English beyond the five columns).
    static std::string Get(GameFrameLangKey key);
    // The keyed text in lang, unchanged; the key itself when the table lacks it.
    static std::string Get(const std::string& key, ELangType lang);
    // The keyed text in the current language, every backslash-n pair made a line break.
    static std::string Get(const std::string& key);

    // The column of "Config/GFLanguageConfig" that lang reads.
    static std::string_view ColumnOf(ELangType lang);
    // Forgets the table, so the next keyed lookup reads it again (tests, a new run).
    static void Reset();

private:
    GameFrameLang();
    static GameFrameLang& Instance();
    std::map<std::string, GFLanguageConfig, std::less<>> configDic_;
};

}  // namespace gf
