#include "framework/kernel/core/game_path.h"

#include <filesystem>
#include <memory>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/app_setting.h"
#include "framework/kernel/core/safe_name.h"

namespace gf {

namespace {

void CreateFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) CLog::Error("创建文件夹失败[" + path + "] " + ec.message());
}

std::string BasePath() {
    const auto& platform = eng::app().identity().platform;
    if (platform == "Android" || platform == "iOS")
        return eng::app().persistentDataPath().generic_string() + "/";
    // Desktop: the folder that holds the data folder.
    std::string data = eng::app().dataPath().generic_string();
    return data.substr(0, data.find_last_of('/') + 1);
}

// The user id when it may become a folder; empty otherwise (refusals are logged).
std::string UsableUserId(const std::string& id) {
    if (id.empty() || IsPlainUserId(id)) return id;
    CLog::Error("用户ID不能作为文件夹名，已拒绝: [" + id + "]");
    return {};
}

}  // namespace

GamePath& GamePath::Instance() {
    eng::Player& player = eng::player();
    if (GamePath* p = player.get<GamePath>()) return *p;
    return player.set(std::make_shared<GamePath>());
}

void GamePath::SetUserIdSource(std::function<std::string()> source) {
    userIdSource_ = std::move(source);
}

GamePath::GamePath() {
    RootPath = BasePath() + "LocalFile/";
    LogPath = RootPath + "Log/";
    UserDataPath = RootPath + "UserData/";
    AssetsDataPath = RootPath + "AssetsData/";
    StreamingAssetsPath = eng::app().streamingAssetsUrl() + "/";
    for (const auto* folder : {&RootPath, &LogPath, &UserDataPath, &AssetsDataPath})
        CreateFolder(*folder);
}

void GamePath::ReshMineGameDataPath() {
    MineGameDataBasePath = RootPath + AppSetting::MineGameName() + "/";
    std::string userId = UsableUserId(userIdSource_ ? userIdSource_() : std::string());
    MineGameDataPath = userId.empty() ? MineGameDataBasePath : MineGameDataBasePath + userId + "/";
}

void GamePath::FindMineGamePath() {
    ReshMineGameDataPath();
    CreateFolder(MineGameDataPath);
    CreateFolder(MineGameDataBasePath);
    PatchMainfestPath = AssetsDataPath + AppSetting::MineGameName() + "/";
    PatchAseetsPath = AssetsDataPath + AppSetting::MineGameName() + "/Data/";
    CreateFolder(PatchMainfestPath);
    CreateFolder(PatchAseetsPath);
}

bool GamePath::CreateUserFolder(const std::string& userId) {
    if (userId.empty()) {
        CLog::Error("创建用户文件夹失败，用户ID为空");
        return false;
    }
    if (UsableUserId(userId).empty()) return false;
    CreateFolder(RootPath + AppSetting::MineGameName() + "/" + userId + "/");
    return true;
}

std::string GamePath::GetXcodeIosPath() const {
    CLog::Warning("当前平台不是IOS，此方法返回null");
    return {};
}

}  // namespace gf
