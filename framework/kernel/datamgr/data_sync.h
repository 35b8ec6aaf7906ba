// What the data managers need of the account and the game server: whether a login flow
// exists and runs, the account type, whether the server is used, and the game-data version
// table and uploads. The SDK's account manager and the login flow fill it in; unset members
// answer as a device without an account (no login flow, account type None, no server).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gf {

enum class AccountType { TryGame = 1, OnlyLogin = 2, None = 10, Tourist = 11, Account = 12 };

struct DataSyncHooks {
    std::function<bool()> hasLoginProcedure;
    std::function<bool()> isLogining;
    std::function<AccountType()> accountType;
    std::function<bool()> isUseServer;
    // Raises the version of a data key in the game-data version table.
    std::function<void(const std::string& dataKey)> addGameVer;
    // Uploads one data key's text to the game server.
    std::function<void(const std::string& dataKey, const std::string& json)> upload;
    // Asks the game server for the data of these keys; answers come to OnServerData.
    std::function<void(const std::vector<std::string>& dataKeys)> requestServerData;
};

class DataSync {
public:
    static void SetHooks(DataSyncHooks hooks);
    // Sets only the game-server members (the network layer's), keeping the account ones.
    static void SetServerHooks(decltype(DataSyncHooks::addGameVer) addGameVer,
                               decltype(DataSyncHooks::upload) upload,
                               decltype(DataSyncHooks::requestServerData) requestServerData);
    // The hooks set now, so that one owner can change its members and keep the others'.
    static DataSyncHooks CurrentHooks();
    static bool HasLoginProcedure();
    static bool IsLogining();
    static AccountType Account();
    static bool IsUseServer();
    static void AddGameVer(const std::string& dataKey);
    static void Upload(const std::string& dataKey, const std::string& json);
    static void RequestServerData(const std::vector<std::string>& dataKeys);
};

}  // namespace gf
