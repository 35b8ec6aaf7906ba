/*
 * Keeps two small records in memory for the running player and moves them between memory and JSON
 * text files. Loading reads a file, parses the whole text into a fresh record and swaps it in only
 * on success; saving serialises the record, logs the text and replaces the file. Callers change
 * the records through the references handed out by the utility, and nothing reaches the disk until
 * a save is called. Load has to come before the first save, or the save overwrites the stored data
 * with defaults.
 */
#include "sdk/services/report/cash_data.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/core/files/atomic_write.h"
#include "engine/core/files/keep_aside.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/game_path.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// The two records of the running player.
struct CashStore {
    CashData game;
    GlobalCashData global;
};

// Creates the records on first use and ties them to the current player, so a new player starts
// with empty ones. Don't keep the returned reference beyond that player.
CashStore& store() {
    eng::Player& player = eng::player();
    if (CashStore* s = player.get<CashStore>()) return *s;
    return player.set(std::make_shared<CashStore>());
}

Json guidesJson(const std::vector<GuideCashData>& guides) {
    Json out = Json::array();
    for (const auto& g : guides) out.push_back(Json{{"guideId", g.guideId}, {"count", g.count}});
    return out;
}

// A member that is missing or null keeps its default; a member of the wrong type throws.
template <class T>
void read(const Json& object, const char* key, T& into) {
    auto it = object.find(key);
    if (it != object.end() && !it->is_null()) into = it->template get<T>();
}

void readGuides(const Json& object, const char* key, std::vector<GuideCashData>& into) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    // The stored list replaces the one held, it is not appended to it.
    into.clear();
    // get_ref throws when the member is not an array; iterating the value directly would accept an
    // object or a single number as well.
    for (const auto& entry : it->get_ref<const Json::array_t&>()) {
        // Needed because find on a non-object just reports "not found", which would turn a stray 5
        // in the list into an entry with guideId 0 and count 0.
        if (!entry.is_object()) throw std::runtime_error("guide entry is not an object");
        GuideCashData g;
        read(entry, "guideId", g.guideId);
        read(entry, "count", g.count);
        into.push_back(g);
    }
}

// Gives nullopt both for a missing file, which is normal on a first run and stays silent, and for
// one that cannot be opened, which is logged.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        gf::CLog::Error("读取文件失败: " + path.generic_string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Drops a leading UTF-8 byte order mark; rfind from position 0 tests the prefix only.
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
    return s;
}

// A failed write is only logged. The record in memory is untouched, so a later save can still
// store it.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::string error;
    if (!eng::writeFileAtomic(path, text, &error))
        gf::CLog::Error("写入文件失败: " + path.generic_string() + " " + error);
}

// A file that does not parse is moved beside itself under a name of its own, so that nothing of
// it is lost (an earlier bad copy included); one error line names it, the text and the copy.
template <class Record, class Parse>
void loadFile(const std::filesystem::path& path, Record& record, Parse parse, const char* badLog,
              const char* readLog) {
    // With no text the record stays as it is and nothing is moved aside.
    std::optional<std::string> text = readFile(path);
    if (!text) return;
    if (std::optional<Record> parsed = parse(*text)) {
        record = std::move(*parsed);
    } else {
        std::string why;
        auto aside = eng::keepAside(path, &why);
        gf::CLog::Error(badLog + *text + "（" + path.generic_string() + "，" +
                        (aside ? "已另存为: " + aside->generic_string() : why) + "）");
    }
    gf::CLog::SDKLog(readLog + *text);
}

}  // namespace

// The pointer goes into the vector, so a later append to the same list may invalidate it. With
// duplicate ids the first entry wins.
GuideCashData* CashData::GetGuideCashData(int guideId, std::vector<GuideCashData>* list) {
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const GuideCashData& g) { return g.guideId == guideId; });
    if (it != list->end()) return &*it;
    list->push_back({guideId, 0});
    return &list->back();
}

CashData& CashDataUtility::SDKCashData() {
    return store().game;
}
GlobalCashData& CashDataUtility::SDKGlobalCashData() {
    return store().global;
}

// Plain concatenation adds no separator, so UserDataPath must end with one. The game name is read
// at each call, so load and save meet in the same file only while it stays the same.
std::filesystem::path CashDataUtility::CashDataPath() {
    return gf::GamePath::Instance().UserDataPath + gf::AppSetting::MineGameName() +
           CashDataFileName;
}

std::filesystem::path CashDataUtility::GlobalCashDataPath() {
    return gf::GamePath::Instance().UserDataPath + GlobalCashDataFileName;
}

std::string CashDataUtility::ToJson(const CashData& d) {
    Json j;
    j["StartguideCount"] = guidesJson(d.StartguideCount);
    j["CompleteguideCount"] = guidesJson(d.CompleteguideCount);
    j["OnceReportKeys"] = d.OnceReportKeys;
    j["OnceReportEvent"] = d.OnceReportEvent;
    j["EventReportQueue"] = d.EventReportQueue;
    j["EventReportFailQueue"] = d.EventReportFailQueue;
    // Compact, on one line. The replace handler turns invalid UTF-8 into U+FFFD, where the default
    // handler would throw and lose the save.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CashDataUtility::ToJson(const GlobalCashData& d) {
    Json j;
    j["GameIsplayed"] = d.GameIsplayed;
    j["lastGameName"] = d.lastGameName;
    // An unset id is written as null, which the parser reads back as unset.
    j["dev_id"] = d.dev_id ? Json(*d.dev_id) : Json(nullptr);
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Accepts {} as a record of defaults and ignores unknown members. One member of the wrong type,
// such as "OnceReportKeys": 5, rejects the whole text, so a half-filled record never gets out.
std::optional<CashData> CashDataUtility::ParseCashData(const std::string& text) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) return std::nullopt;
        CashData d;
        readGuides(j, "StartguideCount", d.StartguideCount);
        readGuides(j, "CompleteguideCount", d.CompleteguideCount);
        read(j, "OnceReportKeys", d.OnceReportKeys);
        read(j, "OnceReportEvent", d.OnceReportEvent);
        read(j, "EventReportQueue", d.EventReportQueue);
        read(j, "EventReportFailQueue", d.EventReportFailQueue);
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<GlobalCashData> CashDataUtility::ParseGlobalCashData(const std::string& text) {
    try {
        Json j = Json::parse(text);
        if (!j.is_object()) return std::nullopt;
        GlobalCashData d;
        read(j, "GameIsplayed", d.GameIsplayed);
        read(j, "lastGameName", d.lastGameName);
        if (auto it = j.find("dev_id"); it != j.end() && !it->is_null())
            d.dev_id = it->get<std::string>();
        return d;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void CashDataUtility::SaveCashData() {
    std::string text = ToJson(SDKCashData());
    gf::CLog::SDKLog("缓存SDK数据:" + text);
    writeFile(CashDataPath(), text);
}

void CashDataUtility::SaveGlobalCashData() {
    std::string text = ToJson(SDKGlobalCashData());
    gf::CLog::SDKLog("缓存SDK全局数据:" + text);
    writeFile(GlobalCashDataPath(), text);
}

void CashDataUtility::LoadCashData() {
    loadFile(CashDataPath(), SDKCashData(), ParseCashData, "CashData数据异常：", "读取SDK数据:");
    loadFile(GlobalCashDataPath(), SDKGlobalCashData(), ParseGlobalCashData,
             "GlobalCashData数据异常：", "读取SDK全局数据:");
    // Runs after the global file is read, so a stored id is kept. An empty id counts as missing.
    auto& id = SDKGlobalCashData().dev_id;
    if (!id || id->empty()) id = NewDeviceId();
}

std::string CashDataUtility::NewDeviceId() {
    std::random_device device;
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        // Takes the highest four bits first and keeps leading zeros: 0x2A gives "0000002a". Each
        // word thus adds exactly eight digits.
        for (int nibble = 7; nibble >= 0; --nibble) id += digits[(bits >> (nibble * 4)) & 0xF];
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return id + std::to_string(ms);
}

}  // namespace sdk
