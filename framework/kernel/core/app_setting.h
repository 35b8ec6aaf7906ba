// Process-wide application settings: build constants, resource mode, platform, and the paths
// into the read-only content folder and the persistent folder (all ending in "/").
//
//   gf::AppSetting::SetMineGameName("milktea");
//   std::string root = gf::AppSetting::StreamingAssetsPath();   // <content>/Android/<folder>/
//   player.frame() ... UpdateManager::StartRoutine(gf::AppSetting::LoadProjectSetting());
//
// The build runs the bundle-manifest resource mode: UseNewRes is never set.
// Paths need a running player (eng::app()). Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/paths.h"
#include "engine/core/routine.h"
#include "framework/kernel/core/project_setting.h"

namespace gf {

enum class MineGameModel { None, LevelModel, InterminableModel, PVPModel, Customize };

enum class EReleasePlatform { None, RPAndroid, RPGoogle, RPIOS, RPWebGL, RPWebGL_WX, RPWebGL_DY };

// The content build's folder name of a platform ("Android", "iOS", "WebGL", "OSX",
// "Windows"); empty for any other.
std::string PlatformFolderName(std::string_view platform);

class AppSetting {
public:
    static constexpr int BundleOffset = 512;
    static constexpr int GameFrameRate = 60;
    static constexpr std::string_view ExtName = eng::paths::kBundleExtension;
    static constexpr std::string_view UIAtlasDir = "UIAtlas/";
    static constexpr std::string_view ConfigBundleDir = "Data/Config/";
    static constexpr std::string_view FGUIBundleDir = "FGUI/";
    static constexpr std::string_view ABFiles = "ABFiles.txt";
    static constexpr std::string_view VersionFile = "Version.txt";
    static constexpr std::string_view BusinessModuleDir = "Script/UI/";
    static constexpr std::string_view CommonGameModule = "CommonGameModule";
    static constexpr std::string_view BundleResDir = "Assets/GameRes/BundleRes/";
    static constexpr std::string_view BundleArtResDir = "Assets/GameRes/ArtRes/";
    static constexpr std::array<std::string_view, 4> BundleArtResFolders = {"Textures", "Prefabs",
                                                                            "Materials", "Model"};

    static inline bool IsPortrait = false;
    static inline bool IsBangs = false;
    static inline float BangsPixel = 0;
    static inline bool isHeightCtrWidthFixedWidth = true;
    static inline int GameId = 0;
    static inline std::string Webgl_dy_RemoteURL;
    static inline std::string DynamicABFile;
    static inline bool UseNewRes = false;
    static inline bool IsSmallPackage = false;
    static inline MineGameModel mineGameModel = MineGameModel::None;
    static inline std::string mineGameModelName = "None";
    static inline bool IsVersionPackage = false;
    static inline bool IsIgnoreSDK = false;
    static inline EReleasePlatform EPlatformType = EReleasePlatform::None;
    static inline bool IsReleaseAB = false;
    static inline bool IsGameColletion = false;
    static inline std::optional<ProjectSetting> PSetting;
    static inline std::string appBuildTestApkVer;

    // The running game's name. Read while empty, it becomes the name of the folder that holds
    // the application's data folder, and keeps it.
    static const std::string& MineGameName();
    // The name becomes a folder: one that is not a single plain segment ("..", separators,
    // absolute paths) is refused with an error line and the name stays as it was.
    static bool SetMineGameName(const std::string& name);

    static std::string PlatformName();
    static std::string StreamingAssetsPath();
    // As StreamingAssetsPath; on the mini-game platform with a remote root, that root instead.
    static std::string StreamingAssetsURL();
    static std::string ABStreamingAssetsPath();
    static std::string PersistentDataPath();
    static std::string PersistentDataURL();
    static std::string DataPath();
    static std::string ExportResBaseDir();
    static bool IsDYResMode_Web();
    static bool IsXYXNativeMode();

    // Reads "ProjectSetting.json" from the read-only content folder into PSetting, once; a
    // missing or malformed file leaves PSetting empty with a warning. Finishes a frame later.
    static eng::Routine LoadProjectSetting();

private:
    static inline std::string mineGameName_;
    static inline bool projectSettingLoaded_ = false;
};

}  // namespace gf
