#include "framework/net/game_data_version_mgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "framework/data/clog.h"
#include "framework/data/file_manager.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/core/global_event_type.h"
#include "framework/kernel/core/msg_dispatcher.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/datamgr/data_sync.h"
#include "framework/kernel/global/global_data.h"
#include "framework/net/http_manager.h"
#include "framework/net/net_hooks.h"

namespace gf {

namespace {

const char* Bool(bool b) {
    return b ? "True" : "False";
}

std::vector<std::string> SyncedKeys() {
    std::vector<std::string> keys;
    for (const auto& model : DataManagerPool::Instance().Models())
        if (model->userData) keys.push_back(model->DataKey());
    return keys;
}

// The largest version file read; a version file is a few dozen bytes per key.
constexpr std::size_t MaxVersionFileBytes = 1024 * 1024;

}  // namespace

GameDataVersionMgr& GameDataVersionMgr::Instance() {
    static GameDataVersionMgr instance;
    return instance;
}

void GameDataVersionMgr::Reset() {
    *this = GameDataVersionMgr();
}

void GameDataVersionMgr::UserLogin(std::int64_t uid, bool isFocusUpdate, bool isNewPlayer) {
    isClosed_ = false;
    const std::string uidText = std::to_string(uid);
    LoginSyncLogViewer::Start(uidText, isFocusUpdate, isNewPlayer);
    eng::log::info(fmt::format("GameData:开始数据同步：Uid={0} IsNewPlayer={1} IsFocusUpdate={2}",
                               uid, Bool(isNewPlayer), Bool(isFocusUpdate)));
    isFocusUpdate_ = isFocusUpdate;
    bool refresh = false;
    const std::string previous = GlobalData::LoginUserID();
    if (uidText == previous) {
        eng::log::info("GameData:和上次登陆ID一样 不用刷新内存数据");
    } else {
        LoginSyncLogViewer::ChangeUser(previous);
        eng::log::info("GameData:上次登陆的UserID:" + previous);
        refresh = true;
    }
    GlobalData::SetLoginUserID(uidText);
    if (isFocusUpdate) {
        LoginSyncLogViewer::FocusUpdate();
        eng::log::warning("GameData:强制下载数据");
        refresh = true;
    }
    GamePath::Instance().ReshMineGameDataPath();
    isForceUpload_ = false;
    const bool bound = GlobalData::IsSynLocalData() != 0;
    eng::log::info(std::string("GameData:IsSynLocalData：") + Bool(bound));
    if (!bound && isNewPlayer) {
        LoginSyncLogViewer::FocusUpload();
        isForceUpload_ = true;
        eng::log::warning("GameData:强制上传数据");
    } else if (refresh) {
        eng::log::info("GameData:刷新一下内存数据");
        for (const auto& model : DataManagerPool::Instance().Models())
            if (model->userData) model->UpdataData(false);
    }
    LoadLocalVersions(uidText);
    serverVersions_.clear();
    HttpManager::Instance().RequestDataVersions();
}

void GameDataVersionMgr::LoadLocalVersions(const std::string& uid) {
    GamePath::Instance().CreateUserFolder(uid);
    const std::string text = FileCipher::ReadDataFile(VersionFileKey, true);
    localVersions_.clear();
    if (text.empty()) {
        CLog::Warning("Login:用户[" + uid + "] 本地为拥有版本文件");
    } else {
        JsonTree tree = text.size() <= MaxVersionFileBytes ? JsonTree::parse(text, nullptr, false)
                                                           : JsonTree(nullptr);
        if (!tree.is_array())
            FileCipher::KeepDataFileAside(VersionFileKey, true,
                                          "GameData:版本文件格式错误，按无版本处理");
        if (tree.is_array())
            for (const auto& item : tree) {
                auto key = item.is_object() ? item.find("dataKey") : item.end();
                auto ver = item.is_object() ? item.find("versionNumber") : item.end();
                if (!item.is_object() || key == item.end() || !key->is_string() ||
                    ver == item.end() || !ver->is_number_integer()) {
                    CLog::Error("GameData:版本记录格式错误，已忽略");
                    continue;
                }
                GameDataVersionRecord r{key->get<std::string>(), ver->get<int>()};
                localVersions_[r.dataKey] = r;
            }
    }
    const auto synced = SyncedKeys();
    for (const auto& key : synced)
        if (!localVersions_.contains(key)) localVersions_[key] = {key, -1};
    std::erase_if(localVersions_, [&](const auto& entry) {
        return std::find(synced.begin(), synced.end(), entry.first) == synced.end();
    });
    SaveVersions();
}

void GameDataVersionMgr::SaveVersions() {
    versionList_.clear();
    for (const auto& [key, record] : localVersions_) versionList_.push_back(record);
    FileCipher::WriteDataFile(VersionFileKey, Json::ToJson(versionList_), true);
}

void GameDataVersionMgr::CloseSynData() {
    isClosed_ = true;
    isSyncing_ = false;
    toDownload_.clear();
    toUpload_.clear();
    isFocusUpdate_ = false;
    isForceUpload_ = false;
}

void GameDataVersionMgr::AddGameVer(const std::string& dataKey) {
    if (dataKey.empty()) {
        CLog::Error("GameData:AddGameVer时，DataKey为空");
        return;
    }
    auto [it, added] = localVersions_.try_emplace(dataKey, GameDataVersionRecord{dataKey, -1});
    ++it->second.versionNumber;
    SaveVersions();
}

void GameDataVersionMgr::RequestPlayerData(const std::vector<std::string>& keys) {
    HttpManager::Instance().RequestPlayerData(keys);
}

void GameDataVersionMgr::OnServerVersions(const std::map<std::string, int>& versions) {
    if (isClosed_) {
        CLog::GameModelLog("数据同步模块被关闭");
        return;
    }
    for (const auto& [key, version] : versions) serverVersions_[key] = {key, version};
    Compare();
}

void GameDataVersionMgr::Compare() {
    toDownload_.clear();
    toUpload_.clear();
    if (isFocusUpdate_) {
        for (const auto& [key, r] : serverVersions_) toDownload_.push_back(key);
    } else if (isForceUpload_) {
        for (const auto& [key, r] : localVersions_) {
            toUpload_.push_back(key);
            CLog::Warning("GameData:触发老用户数据绑定,强制上传本地数据");
        }
    } else {
        for (const auto& [key, server] : serverVersions_) {
            auto local = localVersions_.find(key);
            if (local == localVersions_.end() || local->second.versionNumber < server.versionNumber)
                toDownload_.push_back(key);
        }
        for (const auto& [key, local] : localVersions_) {
            auto server = serverVersions_.find(key);
            if (server == serverVersions_.end() ||
                server->second.versionNumber < local.versionNumber)
                toUpload_.push_back(key);
        }
    }
    StartTransfer();
}

void GameDataVersionMgr::StartTransfer() {
    isSyncing_ = true;
    CheckFinish();
    if (!toDownload_.empty()) {
        for (const auto& key : toDownload_) CLog::Log("需要下载的数据：" + key);
        LoginSyncLogViewer::NeedUpdate(toDownload_);
        HttpManager::Instance().RequestPlayerData(toDownload_);
    }
    if (!toUpload_.empty()) {
        LoginSyncLogViewer::NeedUpload(toUpload_);
        Upload();
    }
}

void GameDataVersionMgr::Upload() {
    const auto keys = toUpload_;  // answers may arrive only in later frames, but stay safe
    if (IsUseOldDataUpload) {
        DataManagerPool::Instance().UploadModels(keys);
        return;
    }
    for (const auto& key : keys)
        for (const auto& model : DataManagerPool::Instance().Models()) {
            if (model->DataKey() != key) continue;
            CLog::GameModelLog("Login:需要上传数据[" + key + "]");
            HttpManager::Instance().QueueGameData(key,
                                                  FileCipher::ReadDataFile(key, model->userData));
        }
}

void GameDataVersionMgr::CheckFinish() {
    // Only a running sync finishes, so "GF_LoginSynDataOver" goes out once per sync.
    if (!isSyncing_ || !toDownload_.empty() || !toUpload_.empty()) return;
    if (isForceUpload_) {
        eng::log::info("Login:账号数据同步 强制上传数据完成，把本地数据标识成无法再次绑定");
        GlobalData::SetIsSynLocalData(1);
    }
    LoginSyncLogViewer::ActionSuccess();
    isSyncing_ = false;
    SaveVersions();
    eng::log::info("Login:同步数据完成");
    MsgDispatcher::SendMessage(GlobalEventType::LoginSynDataOver);
}

void GameDataVersionMgr::OnServerDataReceived(const std::vector<ServerGameData>& list) {
    if (isClosed_) {
        CLog::GameModelLog("数据同步模块被关闭");
        return;
    }
    for (const auto& item : list) {
        DataManagerPool::Instance().OnServerData(item.dataKey, item.JsonData);
        if (!isSyncing_) continue;
        std::erase(toDownload_, item.dataKey);
        CLog::Log("收到游戏数据：,还剩" + std::to_string(toDownload_.size()));
        if (item.versionNumber == -1) {
            CLog::Warning(
                fmt::format("GameData:数据[{0}]版本号异常[{1}]", item.dataKey, item.versionNumber));
            continue;
        }
        auto local = localVersions_.find(item.dataKey);
        if (local != localVersions_.end()) local->second.versionNumber = item.versionNumber;
    }
    CheckFinish();
}

void GameDataVersionMgr::OnDataUploaded(const std::map<std::string, int>& versions) {
    if (isClosed_) {
        CLog::GameModelLog("数据同步模块被关闭");
        return;
    }
    if (!isSyncing_) return;
    GamePath& paths = GamePath::Instance();
    for (const auto& [key, version] : versions) {
        CLog::GameModelLog("GameData:数据上传成功" + key);
        std::erase(toUpload_, key);
        CLog::GameModelLog("GameData:剩余同步数据个数" + std::to_string(toUpload_.size()));
        auto local = localVersions_.find(key);
        if (local != localVersions_.end()) local->second.versionNumber = version;
        if (!isForceUpload_) continue;
        const std::string from = paths.MineGameDataBasePath + key + ".txt";
        const std::string to = paths.MineGameDataPath + key + ".txt";
        auto& files = FileManager::Instance();
        if (from != to && files.IsFileExists(from) && !files.CopyFile(from, to))
            CLog::Error("离线数据覆盖账号数据发生错误：" + from + " -> " + to);
    }
    CheckFinish();
}

namespace {

std::string KeysText(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += k + "*";
    return out;
}

void Send(LoginSyncReport r) {
    r.uid = LoginSyncLogViewer::syncUserId;
    NetLinks::ReportLoginSync(r);
}

}  // namespace

void LoginSyncLogViewer::Start(const std::string& uid, bool isFocusUpdate, bool isNewPlayer) {
    syncUserId = uid;
    Send({.name = "login_startsyndata",
          .isFocusUpdate = isFocusUpdate ? 1 : 0,
          .isNewPlayer = isNewPlayer ? 1 : 0});
}

void LoginSyncLogViewer::ChangeUser(const std::string& lastUid) {
    Send({.name = "login_SynDatachangeuser", .lastUid = lastUid});
}

void LoginSyncLogViewer::FocusUpdate() {
    Send({.name = "login_focusupdate"});
}

void LoginSyncLogViewer::FocusUpload() {
    Send({.name = "login_focusupload"});
}

void LoginSyncLogViewer::NeedUpdate(const std::vector<std::string>& keys) {
    Send({.name = "login_synData_needUpdateData", .keys = KeysText(keys)});
}

void LoginSyncLogViewer::NeedUpload(const std::vector<std::string>& keys) {
    Send({.name = "login_syndata_needuploaddata", .keys = KeysText(keys)});
}

void LoginSyncLogViewer::ActionSuccess() {
    Send({.name = "login_syndata_actionsuccess"});
}

void LinkDataSync() {
    DataSync::SetServerHooks(
        [](const std::string& key) { GameDataVersionMgr::Instance().AddGameVer(key); },
        [](const std::string& key, const std::string& json) {
            HttpManager::Instance().QueueGameData(key, json);
        },
        [](const std::vector<std::string>& keys) {
            GameDataVersionMgr::Instance().RequestPlayerData(keys);
        });
}

}  // namespace gf
