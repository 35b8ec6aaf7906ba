/*
 * Answers where the game's files live and how the process is configured, from state shared by the
 * whole process. The folder name comes from mineGameName_ and the platform from the running
 * player, and the content paths join the two afresh on each call, so set the name, EPlatformType
 * and the remote root before asking for a path. LoadProjectSetting runs apart from these, as a
 * routine that fills PSetting.
 */
#include "framework/kernel/core/app_setting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/player.h"
#include "framework/data/clog.h"
#include "framework/kernel/core/keyword_encryption.h"
#include "framework/kernel/core/safe_name.h"

namespace gf {

// The match is exact and case-sensitive: "iPhone" gives "iOS", while "android" gives an empty
// text.
std::string PlatformFolderName(std::string_view platform) {
    if (platform == "Android") return "Android";
    if (platform == "iOS" || platform == "iPhone") return "iOS";
    if (platform == "WebGL") return "WebGL";
    if (platform == "OSX" || platform == "macOS") return "OSX";
    if (platform == "Windows") return "Windows";
    return {};
}

const std::string& AppSetting::MineGameName() {
    if (mineGameName_.empty()) {
        std::string data = eng::app().dataPath().generic_string();
        std::size_t last = data.find_last_of('/');
        // For "/games/milktea/Data" last is 14 and prev is 6, so seven characters from 7 give
        // "milktea". The test last > 0 keeps last - 1 from wrapping around; "/Data" leaves the
        // name empty.
        if (last != std::string::npos && last > 0) {
            std::size_t prev = data.find_last_of('/', last - 1);
            mineGameName_ = data.substr(prev == std::string::npos ? 0 : prev + 1,
                                        last - (prev == std::string::npos ? 0 : prev + 1));
        }
    }
    return mineGameName_;
}

bool AppSetting::SetMineGameName(const std::string& name) {
    // An empty name is accepted and clears the stored one, so the next MineGameName call derives
    // it again.
    if (!name.empty() && !IsSafeFolderName(name)) {
        CLog::Error("游戏名不能作为文件夹名，已拒绝: [" + name + "]");
        return false;
    }
    mineGameName_ = name;
    return true;
}

std::string AppSetting::PlatformName() {
    return PlatformFolderName(eng::app().identity().platform);
}

std::string AppSetting::StreamingAssetsPath() {
    return eng::app().contentPath().generic_string() + "/" + PlatformName() + "/" +
           KeywordEncryption::GetValue(MineGameName()) + "/";
}

std::string AppSetting::StreamingAssetsURL() {
    return ABStreamingAssetsPath();
}

std::string AppSetting::ABStreamingAssetsPath() {
    std::string root =
        IsDYResMode_Web() ? Webgl_dy_RemoteURL : eng::app().contentPath().generic_string();
    return root + "/" + PlatformName() + "/" + KeywordEncryption::GetValue(MineGameName()) + "/";
}

std::string AppSetting::PersistentDataPath() {
    return eng::app().persistentDataPath().generic_string() + "/" + PlatformName() + "/";
}

std::string AppSetting::PersistentDataURL() {
    // A POSIX path already starts with "/": do not write four slashes.
    std::string path = PersistentDataPath();
    return "file:///" + (path.starts_with("/") ? path.substr(1) : path);
}

std::string AppSetting::DataPath() {
    return eng::app().dataPath().generic_string() + "/";
}

std::string AppSetting::ExportResBaseDir() {
    // Resolved against the current working directory, so the result changes if that does.
    std::string dir = std::filesystem::absolute("ProtoConfig/Product/AssetBundles/").string();
    std::replace(dir.begin(), dir.end(), '\\', '/');
    return dir;
}

bool AppSetting::IsDYResMode_Web() {
    static bool logged = false;
    bool on = EPlatformType == EReleasePlatform::RPWebGL_DY && !Webgl_dy_RemoteURL.empty();
    if (on && !logged) CLog::FrameworkLog("抖音Native模式，资源选择放在云存储");
    logged = true;
    return on;
}

bool AppSetting::IsXYXNativeMode() {
    static bool logged = false;
    bool on = EPlatformType == EReleasePlatform::RPWebGL_DY;
    if (on && !logged) CLog::FrameworkLog("启动抖音Native模式,SDK接口将转入小游戏DYISDK");
    logged = true;
    return on;
}

eng::Routine AppSetting::LoadProjectSetting() {
    if (projectSettingLoaded_) co_return;
    auto file = eng::app().contentPath() / "ProjectSetting.json";
    co_await eng::wait::nextFrame();
    // Set before the file is opened, so a missing or malformed file is not tried again.
    projectSettingLoaded_ = true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CLog::Warning("工程设置：" + file.generic_string() + " 不存在，使用默认设置");
        co_return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    PSetting = ProjectSetting::Parse(text.str(), &error);
    if (!PSetting) CLog::Warning("工程设置：" + file.generic_string() + " " + error);
}

}  // namespace gf
