#include "framework/data/user_data_prefs.h"

#include <unordered_map>

#include "engine/core/files/keep_aside.h"
#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/data/encoding/file_bytes.h"
#include "framework/kernel/cipher/md5.h"

namespace gf {
namespace {

struct Store {
    UserDataPrefs::Setup setup;
    bool initialized = false;
    bool loaded = false;  // the table exists
    std::vector<UserVariable> records;
    std::unordered_map<std::string, std::size_t> index;
    std::string lastSavedDigest;

    UserVariable* find(std::string_view key) {
        auto it = index.find(std::string(key));
        return it == index.end() ? nullptr : &records[it->second];
    }
    void put(UserVariable record) {
        if (auto* existing = find(record.Key)) {
            *existing = std::move(record);
            return;
        }
        index.emplace(record.Key, records.size());
        records.push_back(std::move(record));
    }
    void reportError(const std::string& text) {
        if (setup.reportClientError) setup.reportClientError(1001, text);
    }
};

Store& store() {
    static Store s;
    return s;
}

template <class Write>
void setSlot(std::string_view key, Write&& write, UserVariable fresh) {
    auto& s = store();
    if (!s.loaded || key.empty()) return;
    if (auto* record = s.find(key))
        write(*record);
    else
        s.put(std::move(fresh));
}

// The records of a cut-off file that closed before the cut (a crash or a full disk mid-write).
std::vector<UserVariable> completeRecords(const std::string& text) {
    std::string cut;
    auto tree = Json::ToObjectKeepingComplete(text, &cut);
    if (!tree || cut.empty()) return {};
    auto data = Json::GetT<UserData>(*tree);
    return data ? std::move(data->UserDataList) : std::vector<UserVariable>{};
}

void load() {
    auto& s = store();
    auto path = UserDataPrefs::FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        s.reportError("文件不存在");
        return;
    }
    std::string why;
    std::optional<fileio::Bytes> bytes;
    if (std::filesystem::is_directory(path, ec))
        why = "a folder stands in its place";
    else
        bytes = fileio::readBytes(path, &why);
    std::optional<UserData> data;
    std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    if (bytes && !bytes->empty()) data = Json::ToObject<UserData>(text, &why);
    if (!data) {
        if (why.empty()) why = "empty file";
        std::vector<UserVariable> kept = completeRecords(text);
        // One line: the file, why it does not read, where it is kept, what was recovered.
        std::string moveError;
        auto aside = eng::keepAside(path, &moveError);
        std::string line = "UserData.txt 无法解析：" + path.string() + ": " + why;
        line += aside ? "，已保留为：" + aside->string() : "，" + moveError;
        if (!kept.empty()) line += "，恢复了" + std::to_string(kept.size()) + "条完整记录";
        CLog::Error(line);
        s.reportError("数据解析失败");
        for (auto& record : kept)
            if (!record.Key.empty()) s.put(std::move(record));
        return;
    }
    for (auto& record : data->UserDataList)
        if (!record.Key.empty()) s.put(std::move(record));
}

}  // namespace

UserVariable UserVariable::BuildVariable(std::string key, int value) {
    return {std::move(key), std::nullopt, value, 0};
}
UserVariable UserVariable::BuildVariable(std::string key, std::string value) {
    return {std::move(key), std::move(value), 0, 0};
}
UserVariable UserVariable::BuildVariable(std::string key, float value) {
    return {std::move(key), std::nullopt, 0, value};
}
UserVariable UserVariable::BuildVariable(std::string key, std::string text, int integer,
                                         float number) {
    return {std::move(key), std::move(text), integer, number};
}

void UserDataPrefs::Configure(Setup setup) {
    store().setup = std::move(setup);
}

std::filesystem::path UserDataPrefs::FilePath() {
    const auto& folder = store().setup.folder;
    if (!folder.empty()) return folder / kFileName;
    return eng::app().persistentDataPath() / "LocalFile" / "UserData" / kFileName;
}

void UserDataPrefs::OnInit() {
    auto& s = store();
    if (s.initialized) {
        CLog::FrameworkLog("UserDataPrefs已经初始化");
        return;
    }
    s.initialized = true;
    s.loaded = true;
    load();
}

bool UserDataPrefs::OnSave() {
    auto& s = store();
    if (s.setup.saveDisabled && s.setup.saveDisabled()) {
        CLog::Warning("UserDataPrefs数据存储功能被禁用了");
        return false;
    }
    if (!s.loaded) return false;
    std::string text = Json::ToJson(Snapshot());
    std::string digest = digest::md5Hex(text);
    if (digest == s.lastSavedDigest) {
        CLog::Log("UserData数据没有发生变化，不存储");
        return true;
    }
    std::string why;
    if (!fileio::writeText(FilePath(), text, &why)) {
        CLog::Error("UserDataPrefs存储失败：" + why);
        return false;
    }
    // Only a write that landed counts: a failed one is tried again at the next save.
    s.lastSavedDigest = digest;
    if (s.setup.reportSave) {
        const auto* user = s.find(UserDataKey::LoginUserID);
        s.setup.reportSave(!user                                    ? "空"
                           : user->StrVar && !user->StrVar->empty() ? *user->StrVar
                                                                    : "userId空");
    }
    return true;
}

int UserDataPrefs::GetInt(std::string_view key, int fallback) {
    auto* record = store().loaded ? store().find(key) : nullptr;
    return record ? record->IntVar : fallback;
}

float UserDataPrefs::GetFloat(std::string_view key, float fallback) {
    auto* record = store().loaded ? store().find(key) : nullptr;
    return record ? record->FloatVar : fallback;
}

std::string UserDataPrefs::GetString(std::string_view key, std::string_view fallback) {
    auto* record = store().loaded ? store().find(key) : nullptr;
    return record && record->StrVar ? *record->StrVar : std::string(fallback);
}

void UserDataPrefs::SetInt(std::string_view key, int value) {
    setSlot(
        key, [&](UserVariable& r) { r.IntVar = value; },
        UserVariable::BuildVariable(std::string(key), value));
}

void UserDataPrefs::SetFloat(std::string_view key, float value) {
    setSlot(
        key, [&](UserVariable& r) { r.FloatVar = value; },
        UserVariable::BuildVariable(std::string(key), value));
}

void UserDataPrefs::SetString(std::string_view key, std::optional<std::string> value) {
    if (!value) return;
    setSlot(
        key, [&](UserVariable& r) { r.StrVar = *value; },
        UserVariable::BuildVariable(std::string(key), *value));
}

bool UserDataPrefs::HasKey(std::string_view key) {
    return store().loaded && store().find(key) != nullptr;
}

void UserDataPrefs::DeleteKey(std::string_view key) {
    auto& s = store();
    auto it = s.index.find(std::string(key));
    if (it == s.index.end()) return;
    s.records.erase(s.records.begin() + std::ptrdiff_t(it->second));
    s.index.clear();
    for (std::size_t i = 0; i < s.records.size(); ++i) s.index.emplace(s.records[i].Key, i);
}

void UserDataPrefs::DeleteAll() {
    store().records.clear();
    store().index.clear();
}

UserData UserDataPrefs::Snapshot() {
    return {store().records};
}

void UserDataPrefs::Reset() {
    store() = Store{};
}

}  // namespace gf
