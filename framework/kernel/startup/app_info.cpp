/*
 * Wires the storage classes to the running game and brings up the SDK and the persistent framework
 * object. Most of the wiring is callbacks, so a later change of game, user or hook takes effect
 * without configuring again. The storage links are made before the SDK hook and
 * GameFrameMono::Init run, so both find them in place.
 */
#include "framework/kernel/startup/app_info.h"

#include "engine/core/scenes.h"
#include "framework/data/clog.h"
#include "framework/data/user_data_prefs.h"
#include "framework/kernel/cipher/file_cipher.h"
#include "framework/kernel/core/app_build_version.h"
#include "framework/kernel/core/game_frame_mono.h"
#include "framework/kernel/core/game_path.h"
#include "framework/kernel/datamgr/data_manager_pool.h"
#include "framework/kernel/global/global_data.h"
#include "framework/kernel/startup/startup_hooks.h"

namespace gf {

namespace {

// The local folders follow the running game and the logged-in user, read when used.
void LinkLocalData() {
    GamePath::SetUserIdSource([] { return GlobalData::LoginUserID(); });
    FileCipher::SetLocalData({
        .dataFolder =
            [](bool userData) {
                GamePath& p = GamePath::Instance();
                return std::filesystem::path(userData ? p.MineGameDataPath
                                                      : p.MineGameDataBasePath);
            },
        .clearFolders =
            [] {
                GamePath& p = GamePath::Instance();
                // Plain string joining, so RootPath has to end with its own separator: "/data/"
                // and "proj_tesk" give "/data/proj_tesk".
                return std::vector<std::filesystem::path>{p.RootPath + AppSetting::MineGameName(),
                                                          p.RootPath + "UserData"};
            },
        .disableSaving = [] { DataManagerPool::SetSaveDisabled(true); },
    });
    UserDataPrefs::Configure({
        .folder = GamePath::Instance().UserDataPath,
        .saveDisabled = [] { return DataManagerPool::IsSaveDisabled(); },
        .reportClientError =
            [](int code, const std::string& text) {
                // The hook is looked up at the time of the report, so it may be installed after
                // this call; without one the report is dropped.
                if (const auto& report = Startup::Hooks().reportClientError) report(code, text);
            },
        .reportSave =
            [](const std::string& info) {
                if (const auto& report = Startup::Hooks().reportSaveUserData) report(info);
            },
    });
}

}  // namespace

void APPInfo::InitializeApp() {
    CLog::Log("InitAppInfo");
    AppSetting::EPlatformType = releasePlatform();
    AppSetting::IsReleaseAB = true;
    CLog::Log("IsReleaseAB");
    LinkLocalData();
    if (Startup::Hooks().initSdk) Startup::Hooks().initSdk();
    GameFrameMono::Init();
    // Once the first scene has loaded: the build stamp (the debugger's icon shows it).
    auto hook = std::make_shared<int>(0);
    *hook = eng::scenes().onLoaded([hook](eng::Scene&, eng::SceneLoadMode) {
        eng::scenes().removeHandler(*hook);
        AppBuildVersion::ShowAppBuildVersion();
    });
}

}  // namespace gf
