// The writable local folders of the game, all ending in "/":
//
//   RootPath               <persistent>/LocalFile/   (desktop: beside the data folder)
//   LogPath, UserDataPath  RootPath + "Log/", "UserData/"
//   MineGameDataBasePath   RootPath + <game name>/
//   MineGameDataPath       MineGameDataBasePath + <user id>/, or the base without a user
//   PatchMainfestPath      RootPath + "AssetsData/" + <game name>/  (+ "Data/": PatchAseetsPath)
//   StreamingAssetsPath    the read-only content folder as a URL
//
//   gf::GamePath& p = gf::GamePath::Instance();   // one per running player
//   p.FindMineGamePath();                          // at start-up, once the game name is known
//
// A user id becomes a folder only when it is one plain segment (letters, digits, "_", "-");
// any other id is refused with an error line: no user folder, the shared game folder is used.
#pragma once

#include <functional>
#include <string>

namespace gf {

class GamePath {
public:
    // The instance of the running player, built (and its four base folders created) on first use.
    static GamePath& Instance();
    // Where the logged-in user id comes from (the global data's stored id); empty: no user.
    static void SetUserIdSource(std::function<std::string()> source);

    GamePath();

    std::string RootPath;
    std::string LogPath;
    std::string UserDataPath;
    std::string AssetsDataPath;
    std::string MineGameDataBasePath;
    std::string MineGameDataPath;
    std::string PatchMainfestPath;
    std::string PatchAseetsPath;
    std::string StreamingAssetsPath;
    static constexpr const char* PlatformFolder = "Android";

    // Recomputes the game's data folders and creates them and the patch folders.
    void FindMineGamePath();
    // Recomputes MineGameDataBasePath and MineGameDataPath from the game name and user id.
    void ReshMineGameDataPath();
    // Creates RootPath + game name + "/" + userId + "/"; false (with a log line) for an empty
    // or refused id.
    bool CreateUserFolder(const std::string& userId);
    // Not an iOS build: warns and answers the empty string.
    std::string GetXcodeIosPath() const;

private:
    static inline std::function<std::string()> userIdSource_;
};

}  // namespace gf
