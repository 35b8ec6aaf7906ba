/*
 * Looks up texts and sprite pairs by key in two tables that are filled lazily through the
 * configTables hook. A lookup first asks its loader, which returns at once when the loaded flag is
 * set; otherwise LoadTable fetches the JSON, ReadRows parses it and the ReadRow overloads fill one
 * row each. Init must come first, since it creates the tables that loading fills. Language changes
 * go through SetLangType, which also updates the static copy, the windows and the stored
 * preference.
 */
#include "framework/media/lang/lang_module.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/lang/composite_format.h"

namespace gf {

namespace {

std::string TextField(const nlohmann::json& row, std::string_view key) {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Slot i takes the column LangColumns()[i] and is later read by the ELangType number, so both must
// share one order. A missing column leaves an empty text.
void ReadRow(const nlohmann::json& j, LangData& row) {
    row.id = TextField(j, "id");
    for (std::size_t i = 0; i < kLangCount; ++i) row.texts[i] = TextField(j, LangColumns()[i]);
}

void ReadRow(const nlohmann::json& j, ImageData& row) {
    row.id = TextField(j, "id");
    for (std::size_t i = 0; i < kLangCount; ++i) {
        auto it = j.find(LangColumns()[i]);
        if (it == j.end() || !it->is_array()) continue;
        // Reads at most two entries; a shorter array or a non-string entry leaves that half of the
        // pair empty.
        for (std::size_t k = 0; k < 2 && k < it->size(); ++k)
            if ((*it)[k].is_string()) row.images[i][k] = (*it)[k].get<std::string>();
    }
}

void Report(int code, const std::string& text) {
    if (auto& report = LangModule::hooks().reportClientError) report(code, text);
}

}  // namespace

LangModule::Hooks& LangModule::hooks() {
    static Hooks hooks;
    return hooks;
}

// Both characters of a pair are consumed, so a four-character text of a, backslash, n, b becomes
// three. A backslash before anything else, or at the end, is kept.
std::string ReplaceLineBreaks(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void LangModule::Init(const Args&) {
    langDataDic_.emplace();
    imageDataDic_.emplace();
    InitDone();
}

void LangModule::Shutdown() {
    // Clears the map but keeps the optional engaged, so a later lookup does not report code 1003.
    if (langDataDic_) langDataDic_->clear();
}

// Malformed or empty text parses to a discarded value, is logged as not being a list and gives no
// rows; nothing is thrown.
template <class Row>
std::vector<Row> LangModule::ReadRows(const std::string& table, const std::string& text) {
    // Tables come as a list of rows or as {"Datas": [rows]}.
    auto json = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* rows = &json;
    if (json.is_object() && json.contains("Datas")) rows = &json["Datas"];
    if (!rows->is_array()) {
        CLog::Error("表[" + table + "]不存在或不是行的列表");
        return {};
    }
    std::vector<Row> out;
    for (auto& j : *rows)
        if (j.is_object()) ReadRow(j, out.emplace_back());
    return out;
}

// False while the configuration bundle is not loaded: the next lookup tries again.
template <class Row, class Table>
bool LangModule::LoadTable(const std::string& table, const std::string& progress,
                           const std::string& duplicate, std::optional<Table>& dic) {
    std::optional<std::string> text;
    if (hooks().configTables) text = hooks().configTables(table);
    if (!text) {
        CLog::Error("Lang:配置文件AB资源为null");
        return false;
    }
    // Before Init there is no table to fill; lookups report that instead.
    if (!dic) return false;
    CLog::LangLog(progress);
    for (auto& row : ReadRows<Row>(table, *text)) {
        // The first row with a key wins.
        if (dic->count(row.id)) {
            CLog::Error(duplicate + "(" + row.id + ")");
            continue;
        }
        // Copied first because the right side of the assignment below is evaluated before the
        // left, when row.id would already be moved out.
        std::string id = row.id;
        (*dic)[id] = std::make_shared<const Row>(std::move(row));
    }
    // True even when no row was read, so a broken table is logged once and not parsed again at
    // each lookup.
    return true;
}

void LangModule::LoadLangData() {
    if (isLangDataLoaded_) return;
    // While the load fails the flag stays false, and each lookup repeats the attempt and its error
    // log.
    isLangDataLoaded_ = LoadTable<LangData>("LanguageConfig", "Lang:设置多语言数据",
                                            "表[语言表]中有相同键", langDataDic_);
}

void LangModule::LoadImageData() {
    if (isImageDataLoaded_) return;
    isImageDataLoaded_ = LoadTable<ImageData>("MLanguageImageConfig", "Lang:设置多语言数据图片",
                                              "表[多语言图片表]中有相同键", imageDataDic_);
}

std::string LangModule::Get(const std::string& key) {
    return ReplaceLineBreaks(Get(key, langType_));
}

std::string LangModule::Get(const std::string& key, ELangType lang) {
    LoadLangData();
    if (!langDataDic_) {
        Report(1003, "多语言集合为空");
        return key;
    }
    auto it = langDataDic_->find(key);
    if (it == langDataDic_->end()) return key;
    // Loading stores non-null rows, so a null one can come only from a table given to SetLangData.
    if (!it->second) {
        Report(1004, fmt::format("多语言配置为空，当前语种{0}", LangName(lang)));
        return key;
    }
    // Text() indexes its array without a check, so an unknown language number has to be turned
    // away first. An empty translation is returned empty, not replaced by the key.
    if (!LangFromNumber(static_cast<int>(lang))) return key;
    return it->second->Text(lang);
}

std::string LangModule::GetFormatTexts(const std::string& key, ELangType lang,
                                       const std::vector<std::string>& args) {
    // Line breaks are replaced before the arguments go in, so a backslash-n pair inside an
    // argument stays as it is. For an unknown key the key itself is formatted.
    std::string text = ReplaceLineBreaks(Get(key, lang));
    if (text.empty()) return text;
    if (auto formatted = CompositeFormat(text, args)) return *formatted;
    CLog::Warning("多语言格式错误[" + key + "]:" + text);
    return text;
}

ImagePair LangModule::GetImageData(const std::string& key) {
    return GetImageData(key, langType_);
}

ImagePair LangModule::GetImageData(const std::string& key, ELangType lang) {
    LoadImageData();
    if (!imageDataDic_) return {};
    auto it = imageDataDic_->find(key);
    // Unlike the text lookup, a miss gives an empty pair rather than the key, and nothing is
    // reported.
    if (it == imageDataDic_->end() || !it->second || !LangFromNumber(static_cast<int>(lang)))
        return {};
    return it->second->images[static_cast<std::size_t>(lang)];
}

void LangModule::SetLangData(std::optional<LangTable> table) {
    // nullopt keeps the present table but still sets the flag, which stops the configuration from
    // being read.
    if (table) langDataDic_ = std::move(table);
    isLangDataLoaded_ = true;
}

void LangModule::SetImageData(ImageTable table) {
    imageDataDic_ = std::move(table);
    isImageDataLoaded_ = true;
}

void LangModule::SetLangType(ELangType lang) {
    // Choosing the current language again causes no refresh and no save.
    if (lang == langType_) return;
    if (!HasLang(localLangLibrary, lang)) {
        CLog::LangLog("当前选择的语言，本地没有相应的语言库，即将使用默认语言");
        langType_ = defaultLangType;
        return;
    }
    // Both language fields must change before refreshWindows runs, or the windows would fetch
    // their texts in the old language.
    langType_ = lang;
    LangTypeStatic = lang;
    if (hooks().refreshWindows) hooks().refreshWindows();
    auto& prefs = eng::player().prefs();
    // GetAPPLangType reads this number at the next start, where -1 stands for no choice.
    prefs.setInt("ELangType", static_cast<int>(lang));
    prefs.save();
    CLog::LangLog(fmt::format("主动设置语言={0}", LangName(lang)));
}

// Looked up at each call and not cached, so the result follows a language change. GetValue, by
// contrast, leaves backslash-n pairs in place.
std::string Lang::Value() const {
    return GameFrameEntry::GetModule<LangModule>().Get(key);
}

std::string Lang::GetValue(ELangType lang) const {
    return GameFrameEntry::GetModule<LangModule>().Get(key, lang);
}

}  // namespace gf
