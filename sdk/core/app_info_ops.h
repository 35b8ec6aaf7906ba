// The application and device operations: one entry each (format: op_table.h).
#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/value_text.h"

// Keeps the operations as one list that is expanded with different X macros, so the declarations
// and definitions of AppInfoAndroid and AppInfoManager stay in step. Parameters and argument names
// stand in brackets so that a comma inside them cannot split an entry. The NC and AC entries have
// hand-written manager bodies in app_info_manager.cpp and the N entries have none, so a change of
// kind means adding or removing a body there. The AC entries name no Java class or method. For
// example, SetGameId(3001) calls "setGameId" and logs "调用安卓setGameId: gameId[3001]".
#define SDK_APP_INFO_OPS(X)                                                                     \
    X(N, OptString, GetPackageName, (), (), GameActHelper, "getPackageName", LOG)               \
    X(N, OptString, GetVersionName, (), (), GameActHelper, "getVersionName", LOG)               \
    X(N, OptString, GetInstallVersion, (), (), GameActHelper, "getInstallVersion", LOG)         \
    X(N, bool, IsInstallVersion, (), (), GameActHelper, "isInstallVersion", LOG)                \
    X(N, OptString, GetAppChannel, (), (), GameActHelper, "getAppChannel", LOG)                 \
    X(N, int, GetAppChannelId, (), (), GameActHelper, "getAppChannelId", LOG)                   \
    X(N, void, SetAppChannelId, (int channelId), (channelId), GameActHelper, "setAppChannelId", \
      LOG)                                                                                      \
    X(N, bool, IsFirstStartVer, (), (), GameActHelper, "isFirstStartVer", LOG)                  \
    X(N, int, GetStartNum, (), (), GameActHelper, "getStartNum", LOG)                           \
    X(N, std::int64_t, GetFirstInstallTime, (), (), GameActHelper, "getFirstInstallTime", LOG)  \
    X(N, int, GetScreenWidth, (), (), GameActHelper, "getScreenWidth", LOG)                     \
    X(N, int, GetScreenHeight, (), (), GameActHelper, "getScreenHeight", LOG)                   \
    X(N, int, GetSystemLanguage, (), (), GameActHelper, "getSystemLanguage", LOG)               \
    X(N, OptString, GetDeviceId, (), (), GameActHelper, "getDeviceId", LOG)                     \
    X(N, OptString, GetUUID, (), (), GameActHelper, "getUUID", LOG)                             \
    X(N, bool, IsWifi, (), (), GameActHelper, "isWifi", LOG)                                    \
    X(N, bool, IsRootSystem, (), (), GameActHelper, "isRootSystem", LOG)                        \
    X(N, OptString, GetOsCountryCode, (), (), GameActHelper, "getOsCountryCode", LOG)           \
    X(N, int, GetPublishCountryCode, (), (), GameActHelper, "getPublishCountryCode", LOG)       \
    X(N, OptString, GetPhoneInfo, (), (), GameActHelper, "getPhoneInfo", LOG)                   \
    X(N, OptString, GetLocalMacAddress, (), (), GameActHelper, "getLocalMacAddress", LOG)       \
    X(AC, OptString, GetIDFA, (), (), None, "", QUIET)                                          \
    X(NC, OptString, GetAndroidId, (), (), GameActHelper, "getAndroidId", LOG)                  \
    X(NC, OptString, GetIMEI, (), (), GameActHelper, "getIMEI", LOG)                            \
    X(NC, OptString, GetIMSI, (), (), GameActHelper, "getIMSI", LOG)                            \
    X(N, std::int64_t, GetAppBuildTime, (), (), GameActHelper, "getAppBuildTime", LOG)          \
    X(N, void, ShowPreferences, (), (), GameActHelper, "showPreferences", LOG)                  \
    X(N, int, GetSDAvailableSizeStatic, (), (), GameActHelper, "getSDAvailableSizeStatic", LOG) \
    X(N, int, GetDesignModeStatic, (), (), GameActHelper, "getDesignModeStatic", LOG)           \
    X(N, bool, ShowMoreGameStatic, (), (), GameActHelper, "showMoreGameStatic", LOG)            \
    X(N, OptString, GetOnlineConfigParams, (const std::string& param), (param),                 \
      BaseActivityHelper, "getOnlineConfigParams", LOG)                                         \
    X(N, OptString, GetOnlineConfigParamsByAppVer, (const std::string& param), (param),         \
      BaseActivityHelper, "getOnlineConfigParamsByAppVer", LOG)                                 \
    X(NC, void, SetGameId, (int gameId), (gameId), GameActHelper, "setGameId", LOG)             \
    X(AC, int, GetATTrackStateStatic, (), (), None, "", QUIET)                                  \
    X(AC, void, ShowAllowedUserATTrackStatic, (), (), None, "", QUIET)                          \
    X(N, int, GetDeviceLocalStatic, (), (), GameActHelper, "getDeviceLocalStatic", LOG)         \
    X(N, void, JumpToAppSetting, (), (), GameActHelper, "jumpToAppSetting", LOG)                \
    X(N, void, GetOnlineOsCountryCode, (), (), GameActHelper, "getOnlineOsCountryCode", LOG)    \
    X(N, int, GetLocaleLanguageCode, (), (), GameActHelper, "getLocaleLanguageCode", LOG)       \
    X(N, std::int64_t, GetAppLastLaunchTimeStatic, (), (), GameActHelper,                       \
      "getAppLastLaunchTimeStatic", LOG)                                                        \
    X(N, OptString, GetUmengAppKey, (), (), UserAppHelper, "getUmengAppKey", LOG)               \
    X(N, OptString, GetAllOnlineConfigParamsStatic, (), (), GameActHelper,                      \
      "getAllOnlineConfigParamsStatic", LOG)                                                    \
    X(N, void, OpenPrivacyRecallActStatic, (), (), GameActHelper, "openPrivacyRecallActStatic", \
      LOG)                                                                                      \
    X(N, void, JumpToPermissionSettingStatic, (), (), GameActHelper,                            \
      "jumpToPermissionSettingStatic", LOG)                                                     \
    X(N, bool, ShowPrivacyRecallStatic, (), (), GameActHelper, "showPrivacyRecallStatic", LOG)  \
    X(N, int, GetLocaleCountryCode, (), (), GameActHelper, "getLocaleCountryCode", LOG)         \
    X(N, OptString, GetChannelInfoStatic, (), (), GameActHelper, "getChannelInfoStatic", LOG)
