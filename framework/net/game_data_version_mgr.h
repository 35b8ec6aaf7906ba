// GameDataVersionMgr: a version number per server-synced data key, kept in the user's
// enciphered "GameDataVer.txt", compared with the server's at login to decide what to download
// and what to upload; "GF_LoginSynDataOver" once both directions are done.
//
//   auto& sync = gf::GameDataVersionMgr::Instance();
//   sync.UserLogin(uid, /*isFocusUpdate*/ false, /*isNewPlayer*/ false);   // asks for versions
//   ...answers arrive through the protocol's handlers...
//   sync.AddGameVer("LevelData");          // after each local save of a synced key
//
// A failed request leaves its keys pending, so the sync does not finish; the login flow may
// CloseSynData. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/net/http_messages.h"

namespace gf {

struct GameDataVersionRecord {
    std::string dataKey;
    int versionNumber = -1;
    static constexpr auto JsonFields() {
        return std::tuple{jsonField("dataKey", &GameDataVersionRecord::dataKey),
                          jsonField("versionNumber", &GameDataVersionRecord::versionNumber)};
    }
};

class GameDataVersionMgr {
public:
    static constexpr const char* VersionFileKey = "GameDataVer";
    static inline bool IsUseOldDataUpload = true;

    static GameDataVersionMgr& Instance();

    void UserLogin(std::int64_t uid, bool isFocusUpdate, bool isNewPlayer);
    void CloseSynData();
    void AddGameVer(const std::string& dataKey);
    void RequestPlayerData(const std::vector<std::string>& keys);

    void OnServerVersions(const std::map<std::string, int>& versions);
    void OnServerDataReceived(const std::vector<ServerGameData>& list);
    void OnDataUploaded(const std::map<std::string, int>& versions);

    const std::map<std::string, GameDataVersionRecord>& LocalVersions() const {
        return localVersions_;
    }
    const std::vector<std::string>& ToDownload() const { return toDownload_; }
    const std::vector<std::string>& ToUpload() const { return toUpload_; }
    bool IsSyncing() const { return isSyncing_; }
    bool IsClosed() const { return isClosed_; }
    // Forgets everything held in memory (a fresh start of the program).
    void Reset();

private:
    void LoadLocalVersions(const std::string& uid);
    void SaveVersions();
    void Compare();
    void StartTransfer();
    void Upload();
    void CheckFinish();

    std::map<std::string, GameDataVersionRecord> localVersions_, serverVersions_;
    std::vector<GameDataVersionRecord> versionList_;
    std::vector<std::string> toDownload_, toUpload_;
    bool isSyncing_ = false, isFocusUpdate_ = false, isForceUpload_ = false, isClosed_ = false;
};

// The analytics records of a login sync; every record carries the sync's user id.
class LoginSyncLogViewer {
public:
    static inline std::string syncUserId;
    static void Start(const std::string& uid, bool isFocusUpdate, bool isNewPlayer);
    static void ChangeUser(const std::string& lastUid);
    static void FocusUpdate();
    static void FocusUpload();
    static void NeedUpdate(const std::vector<std::string>& keys);
    static void NeedUpload(const std::vector<std::string>& keys);
    static void ActionSuccess();
};

// Points the data managers' server hooks (version bump, upload, download) at this layer.
void LinkDataSync();

}  // namespace gf
