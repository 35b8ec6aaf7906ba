#include "framework/data/user_data_prefs.h"

#include <chrono>
#include <unordered_map>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/cipher/file_bytes.h"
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

void keepAside(const std::filesystem::path& file) {
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    auto aside = file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec)
        CLog::Error("UserData.txt 无法解析，也无法移走：" + file.string() + " " + ec.message());
    else
        CLog::Error("UserData.txt 无法解析，已保留为：" + aside.string());
}

void load() {
    auto& s = store();
    auto path = UserDataPrefs::FilePath();
    if (!fileio::exists(path)) {
        s.reportError("文件不存在");
        return;
    }
    std::string why;
    auto bytes = fileio::readBytes(path, &why);
    std::optional<UserData> data;
    if (bytes && !bytes->empty())
        data = Json::ToObject<UserData>(std::string(bytes->begin(), bytes->end()), &why);
    if (!data) {
        CLog::Error("UserDataPrefs: " + path.string() + ": " + (why.empty() ? "empty file" : why));
        keepAside(path);
        s.reportError("数据解析失败");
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
