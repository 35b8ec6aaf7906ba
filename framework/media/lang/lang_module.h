// LangModule: texts by key in the current language ("LanguageConfig") and per-language sprites
// by key ("MLanguageImageConfig"), the current language, and its choice at start-up.
//
//   auto& lang = gf::GameFrameEntry::GetModule<gf::LangModule>();
//   gf::GameFrameEntry::Initialize(lang);
//   lang.SetLocalLangLibrary(gf::LangBit(ZH_CN) | gf::LangBit(EN), gf::ELangType::EN);
//   lang.Get("Tip_NoCard");                       // the text, "\n" pairs as line breaks
//   lang.GetFormat("mainLevelPlayUI_T", 3, 10);   // "Orders 3/10"
//   lang.SetLangType(gf::ELangType::ZH_CN);       // refreshes windows, remembered as "ELangType"
//
// Tables are read on the first lookup from the configuration bundle (ConfigTables below); a
// missing key shows the key itself. The stored preference "ELangType" holds the player's
// choice; without one the device's locale decides (see GetAPPLangType). Main thread only.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/text_form.h"
#include "framework/kernel/core/game_frame_module.h"
#include "framework/kernel/core/lang_types.h"
#include "framework/media/lang/lang_names.h"

namespace gf {

// A row of "LanguageConfig": the key and one text per language (ELangType order).
struct LangData {
    std::string id;
    std::array<std::string, kLangCount> texts;
    const std::string& Text(ELangType lang) const { return texts[static_cast<std::size_t>(lang)]; }
};

// A row of "MLanguageImageConfig": per language the pair [atlas, sprite].
using ImagePair = std::array<std::string, 2>;
struct ImageData {
    std::string id;
    std::array<ImagePair, kLangCount> images;
};

using LangTable = std::map<std::string, std::shared_ptr<const LangData>>;
using ImageTable = std::map<std::string, std::shared_ptr<const ImageData>>;

class LangModule : public GameFrameModule {
public:
    int Priority() const override { return ModulePriority::LangModule; }
    void Init(const Args& args) override;
    void OnStart() override {}
    void OnUpdate(float, float) override {}
    // Empties the text table; it is not read again in this run.
    void Shutdown() override;

    // The text of key in the current language, every backslash-n pair made a line break.
    std::string Get(const std::string& key);
    // The stored text of key in lang, unchanged; the key when there is no row.
    std::string Get(const std::string& key, ELangType lang);
    // Get(key) formatted with the arguments ("{0}" ...); an empty text stays empty unformatted,
    // a text whose placeholders do not parse is returned unformatted with a warning.
    std::string GetFormatTexts(const std::string& key, ELangType lang,
                               const std::vector<std::string>& args);
    template <class... A>
    std::string GetFormat(const std::string& key, const A&... args) {
        return GetFormatTexts(key, langType_, {toText(args)...});
    }
    template <class... A>
    std::string GetFormatIn(const std::string& key, ELangType lang, const A&... args) {
        return GetFormatTexts(key, lang, {toText(args)...});
    }

    // [atlas, sprite] of key in the current language (or lang); two empty texts when unknown.
    ImagePair GetImageData(const std::string& key);
    ImagePair GetImageData(const std::string& key, ELangType lang);

    // Replaces the tables (given instead of read); the text table counts as loaded either way.
    void SetLangData(std::optional<LangTable> table);
    void SetImageData(ImageTable table);

    ELangType LangType() const { return langType_; }
    // A language the build carries becomes current: windows refresh and the choice is stored.
    void SetLangType(ELangType lang);

    // The start-up choice: records the build's settings, picks the language without refreshing
    // or storing, then checks the phone's region.
    void SetLocalLangLibrary(LocalELangLibrary library, ELangType defaultLang);
    static ELangType GetAPPLangType(LocalELangLibrary library, ELangType defaultLang);
    static bool CheckIsChinaPhone();

    // Shared language state, for code without access to the module.
    static inline ELangType LangTypeStatic = ELangType::ZH_CN;
    static inline ELangType defaultLangType = ELangType::EN;
    static inline LocalELangLibrary localLangLibrary{};
    static inline bool IsChinaPhone = true;

    // What the module needs from the layers around it; each may be empty.
    struct Hooks {
        // The text of a table of the configuration bundle: nullopt while the bundle is not
        // loaded (the next lookup asks again), the empty text when the bundle lacks the table.
        std::function<std::optional<std::string>(const std::string& table)> configTables;
        // The native SDK's locale code and region (0 each when unset: the SDK is off).
        std::function<int()> localeLanguageCode;
        std::function<int()> systemRegion;
        // Client error reports (code, text).
        std::function<void(int code, const std::string& text)> reportClientError;
        // Refreshes the texts of every window (the window module installs it).
        std::function<void()> refreshWindows;
    };
    static Hooks& hooks();

private:
    void LoadLangData();
    void LoadImageData();
    template <class Row>
    static std::vector<Row> ReadRows(const std::string& table, const std::string& text);
    template <class Row, class Table>
    bool LoadTable(const std::string& table, const std::string& progress,
                   const std::string& duplicate, std::optional<Table>& dic);

    ELangType langType_ = ELangType::ZH_CN;
    std::optional<LangTable> langDataDic_;
    bool isLangDataLoaded_ = false;
    std::optional<ImageTable> imageDataDic_;
    bool isImageDataLoaded_ = false;
};

// One key's text.
class Lang {
public:
    Lang() = default;
    explicit Lang(std::string key) : key(std::move(key)) {}
    std::string key;
    // The current language's text with line breaks.
    std::string Value() const;
    std::string GetValue(ELangType lang) const;
};

// Every backslash-n pair of text as a line break.
std::string ReplaceLineBreaks(std::string text);

}  // namespace gf
