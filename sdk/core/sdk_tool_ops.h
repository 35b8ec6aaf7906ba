// The platform tools' operations: one entry each (format: op_table.h).
#pragma once

#include <cstdint>
#include <string>

#include "sdk/core/value_text.h"

#define SDK_TOOL_OPS(X)                                                                            \
    X(N, void, VibrateStatic, (std::int64_t milliseconds, int shakeLevel),                         \
      (milliseconds, shakeLevel), GameActHelper, "vibrateStatic", LOG)                             \
    X(N, void, ShowToast, (const std::string& msg), (msg), GameActHelper, "showToast", LOG)        \
    X(N, void, ShowExitDialog, (), (), GameActHelper, "showExitDialog", LOG)                       \
    X(N, void, OpenUrl, (const std::string& url), (url), GameActHelper, "openUrl", LOG)            \
    X(N, void, CopyMsgToClipboard, (const std::string& msg), (msg), GameActHelper,                 \
      "copyMsgToClipboard", LOG)                                                                   \
    X(N, OptString, GetClipboardMsg, (), (), GameActHelper, "getClipboardMsg", LOG)                \
    X(N, void, Copy2SystemDCIM, (const std::string& copyFile), (copyFile), GameActHelper,          \
      "copy2SystemDCIM", LOG)                                                                      \
    X(N, void, GotoAppStore, (const std::string& packageName), (packageName), GameActHelper,       \
      "gotoAppStore", LOG)                                                                         \
    X(N, OptString, GetNetworkTypeStatic, (), (), GameActHelper, "getNetworkTypeStatic", LOG)      \
    X(N, bool, IsShowPolicy, (), (), GameActHelper, "isShowPolicy", LOG)                           \
    X(N, void, GotoTermsServiceStatic, (), (), GameActHelper, "gotoTermsServiceStatic", LOG)       \
    X(N, void, GotoPrivacyPolicyStatic, (), (), GameActHelper, "gotoPrivacyPolicyStatic", LOG)     \
    X(N, void, OpenApp, (int id), (id), GameActHelper, "openApp", LOG)                             \
    X(N, bool, IsAppInstalled, (int id), (id), GameActHelper, "isAppInstalled", LOG)               \
    X(N, bool, IsShowRealNameRegistration, (), (), GameActHelper, "isShowRealNameRegistration",    \
      LOG)                                                                                         \
    X(N, bool, IsShowContactInformation, (), (), GameActHelper, "isShowContactInformation", LOG)   \
    X(N, int, GetDurationTimeStatic, (), (), GameActHelper, "getDurationTimeStatic", QUIET)        \
    X(N, bool, OnlineResStatic, (), (), GameActHelper, "onlineResStatic", LOG)                     \
    X(N, void, U3DGameStart, (), (), GameActHelper, "u3DGameStart", LOG)                           \
    X(N, void, PreloadEffect, (const std::string& path), (path), GameActHelper, "preloadEffect",   \
      LOG)                                                                                         \
    X(N, int, PlayEffect, (const std::string& path, bool isLoop), (path, isLoop), GameActHelper,   \
      "playEffect", QUIET)                                                                         \
    X(N, int, PlayEffect,                                                                          \
      (const std::string& path, bool isLoop, float pitch, float pan, float gain),                  \
      (path, isLoop, pitch, pan, gain), GameActHelper, "playEffect", QUIET)                        \
    X(N, void, PauseEffect, (int soundId), (soundId), GameActHelper, "pauseEffect", LOG)           \
    X(N, void, ResumeEffect, (int soundId), (soundId), GameActHelper, "resumeEffect", LOG)         \
    X(N, void, StopEffect, (int soundId), (soundId), GameActHelper, "stopEffect", QUIET)           \
    X(N, float, GetEffectsVolume, (), (), GameActHelper, "getEffectsVolume", LOG)                  \
    X(N, void, SetEffectsVolume, (float volume), (volume), GameActHelper, "setEffectsVolume", LOG) \
    X(N, void, UnloadEffect, (const std::string& path), (path), GameActHelper, "unloadEffect",     \
      LOG)                                                                                         \
    X(N, void, PauseAllEffects, (), (), GameActHelper, "pauseAllEffects", LOG)                     \
    X(N, void, ResumeAllEffects, (), (), GameActHelper, "resumeAllEffects", LOG)                   \
    X(N, void, StopAllEffects, (), (), GameActHelper, "stopAllEffects", LOG)                       \
    X(N, void, SetAudioFocus, (bool isAudioFocus), (isAudioFocus), GameActHelper, "setAudioFocus", \
      LOG)                                                                                         \
    X(N, void, End, (), (), GameActHelper, "end", LOG)                                             \
    X(N, int, GetDaysByFirstLaunch, (), (), GameActHelper, "getDaysByFirstLaunch", LOG)            \
    X(N, bool, IsDebugVersion, (), (), GameActHelper, "isDebugVersion", LOG)                       \
    X(N, int, GetGameBanHaoType, (), (), GameActHelper, "getGameBanHaoType", LOG)                  \
    X(N, void, ShowGameBanHao, (), (), GameActHelper, "showGameBanHao", LOG)                       \
    X(N, OptString, CreateQRcodeSyncStatic,                                                        \
      (const std::string& content, int widthPix, int heightPix, int padding),                      \
      (content, widthPix, heightPix, padding), GameActHelper, "createQRcodeSyncStatic", LOG)       \
    X(N, void, CreateQRcodeAsyncStatic,                                                            \
      (const std::string& content, int widthPix, int heightPix, int padding),                      \
      (content, widthPix, heightPix, padding), GameActHelper, "createQRcodeAsyncStatic", LOG)      \
    X(N, OptString, CheckSensitiveWord, (const std::string& content), (content), GameActHelper,    \
      "checkSensitiveWord", LOG)                                                                   \
    X(N, void, ShowUnionGameStatic, (int gameType, const std::string& gameName),                   \
      (gameType, gameName), GameActHelper, "showUnionGameStatic", LOG)                             \
    X(N, void, GoUnionGameHomeStatic, (), (), GameActHelper, "goUnionGameHomeStatic", LOG)         \
    X(N, int, GetGameHomePageEngineStatic, (), (), GameActHelper, "getGameHomePageEngineStatic",   \
      LOG)                                                                                         \
    X(A, int, IsAllowedUserNotificationStatic, (), (), None, "", QUIET)                            \
    X(A, void, ShowAllowedUserNotificationStatic, (), (), None, "", QUIET)                         \
    X(A, void, CancelUserNotificationInfoStatic, (), (), None, "", QUIET)                          \
    X(A, void, CreateUserNotificationInfoStatic,                                                   \
      (const std::string& title, const std::string& content, const std::string& dateStr,           \
       int type),                                                                                  \
      (title, content, dateStr, type), None, "", QUIET)                                            \
    X(A, void, CreateBadgeNumberNotificationInfoStatic, (const std::string& dateStr), (dateStr),   \
      None, "", QUIET)                                                                             \
    X(N, OptString, GetPreviousVersion, (), (), GameActHelper, "getPreviousVersion", LOG)          \
    X(N, int, GetNetworkingStateStatic, (), (), GameActHelper, "getNetworkingStateStatic", LOG)    \
    X(N, OptString, GetShiLingTiShiStatic, (), (), GameActHelper, "getShiLingTiShiStatic", LOG)    \
    X(N, void, SetAppDebugStatic, (int debug), (debug), BaseActivityHelper, "setAppDebugStatic",   \
      LOG)                                                                                         \
    X(N, int, GetAppDebugStatic, (int debugLevel), (debugLevel), BaseActivityHelper,               \
      "getAppDebugStatic", LOG)                                                                    \
    X(N, bool, CanShowOppoGameCenterStatic, (), (), GameActHelper, "canShowOppoGameCenterStatic",  \
      LOG)                                                                                         \
    X(N, void, OpenOppoGameCenterStatic, (), (), GameActHelper, "openOppoGameCenterStatic", LOG)   \
    X(N, int, GetKeyboardHeightStatic, (), (), GameActHelper, "getKeyboardHeightStatic", LOG)      \
    X(N, int, GetPhotoCameraAuthorizationStateStatic, (int ptype), (ptype), GameActHelper,         \
      "getPhotoCameraAuthorizationStateStatic", LOG)                                               \
    X(N, void, ShowPhotoCameraAuthorizationStatic, (int ptype), (ptype), GameActHelper,            \
      "showPhotoCameraAuthorizationStatic", LOG)                                                   \
    X(N, std::int64_t, GetServerTimeByServerTimeZoneStatic, (), (), GameActHelper,                 \
      "getServerTimeByServerTimeZoneStatic", QUIET)                                                \
    X(N, int, GetAppInfoPageVersion, (), (), GameActHelper, "getAppInfoPageVersion", LOG)          \
    X(N, void, DownloadGoogleAsset, (const std::string& moduleName), (moduleName), GameActHelper,  \
      "downloadGoogleAsset", LOG)                                                                  \
    X(N, OptString, GetGoogleAssetPath, (const std::string& moduleName), (moduleName),             \
      GameActHelper, "getGoogleAssetPath", LOG)                                                    \
    X(N, void, GameShowDelayNotify, (const std::string& jsonStr), (jsonStr), GameActHelper,        \
      "gameShowDelayNotify", LOG)                                                                  \
    X(N, void, GameClearLocalNotify, (const std::string& notifyId), (notifyId), GameActHelper,     \
      "gameClearLocalNotify", LOG)                                                                 \
    X(N, bool, GameGetNotificationOpenState, (), (), GameActHelper,                                \
      "gameGetNotificationOpenState", LOG)                                                         \
    X(N, OptString, GetGlobeIntent, (), (), GameActHelper, "getGlobeIntent", LOG)                  \
    X(N, bool, IsAutoTestStatic, (), (), GameActHelper, "IsAutoTestStatic", LOG)                   \
    X(N, void, SetUserProperty, (const std::string& jsonString, bool isSaveToLocal),               \
      (jsonString, isSaveToLocal), GameActHelper, "setUserProperty", LOG)                          \
    X(N, void, CheckSensitiveWordByUrlStatic, (const std::string& value), (value), GameActHelper,  \
      "checkSensitiveWordByUrlStatic", LOG)                                                        \
    X(N, void, RedeemGetAllInfoStatic, (), (), GameActHelper, "redeemGetAllInfoStatic", LOG)       \
    X(N, void, RedeemGetCodeStatic, (const std::string& InfoId), (InfoId), GameActHelper,          \
      "redeemGetCodeStatic", LOG)                                                                  \
    X(N, void, RedeemVerifyCodeStatic, (const std::string& CdkCode), (CdkCode), GameActHelper,     \
      "redeemVerifyCodeStatic", LOG)                                                               \
    X(N, void, RedeemOffCodeStatic, (const std::string& InfoId, const std::string& CdkCode),       \
      (InfoId, CdkCode), GameActHelper, "redeemOffCodeStatic", LOG)                                \
    X(N, OptString, GetGameCDNDomainStatic, (const std::string& key), (key), GameActHelper,        \
      "getGameCDNDomainStatic", LOG)                                                               \
    X(N, OptString, GetGameBizDomainStatic,                                                        \
      (const std::string& gamename, const std::string& businessName), (gamename, businessName),    \
      GameActHelper, "getGameBizDomainStatic", LOG)                                                \
    X(N, OptString, GetGameBizIpStatic,                                                            \
      (const std::string& gamename, const std::string& businessName), (gamename, businessName),    \
      GameActHelper, "getGameBizIpStatic", LOG)                                                    \
    X(N, bool, CheckCanOpenAppStatic,                                                              \
      (const std::string& packageName, const std::string& appleUrl), (packageName, appleUrl),      \
      GameActHelper, "checkCanOpenAppStatic", LOG)                                                 \
    X(N, bool, OpenJumpAppActionStatic,                                                            \
      (const std::string& packageName, const std::string& appleUrl), (packageName, appleUrl),      \
      GameActHelper, "openJumpAppActionStatic", LOG)                                               \
    X(N, void, CheckTestModeStatic, (), (), GameActHelper, "checkTestModeStatic", LOG)             \
    X(A, OptString, GetOpenAppUserInfoStatic, (), (), None, "", QUIET)                             \
    X(N, bool, IsSupportLogStatic, (), (), GameActHelper, "isSupportLogStatic", LOG)               \
    X(N, void, SetForbiddenBackPressStatic, (bool forbidden), (forbidden), GameActHelper,          \
      "setForbiddenBackPressStatic", LOG)                                                          \
    X(N, void, FileSelectorStatic, (const std::string& fileFormat), (fileFormat), GameActHelper,   \
      "fileSelectorStatic", LOG)                                                                   \
    X(N, std::int64_t, GetServerTimeStatic, (), (), GameActHelper, "getServerTimeStatic", LOG)     \
    X(N, bool, IsCurrentVersionOnlineParam, (), (), GameActHelper, "isCurrentVersionOnlineParam",  \
      LOG)                                                                                         \
    X(N, void, StartSettingStatic, (const std::string& pageTitle), (pageTitle), GameActHelper,     \
      "startSettingStatic", LOG)                                                                   \
    X(N, bool, IsShowMoreSettingStatic, (), (), GameActHelper, "isShowMoreSettingStatic", LOG)     \
    X(N, void, SetGlobeIntent, (const std::string& value), (value), GameActHelper,                 \
      "setGlobeIntent", LOG)                                                                       \
    X(N, void, CheckThirdSensitiveInfoStatic,                                                      \
      (int etype, const std::string& checkInfo, const std::string& scenestr),                      \
      (etype, checkInfo, scenestr), GameActHelper, "checkThirdSensitiveInfoStatic", LOG)           \
    X(N, std::int64_t, GetGoogleAssetTotalSize, (const std::string& moduleName), (moduleName),     \
      GameActHelper, "getGoogleAssetTotalSize", LOG)                                               \
    X(N, std::int64_t, GetGoogleAssetDownloadSize, (const std::string& moduleName), (moduleName),  \
      GameActHelper, "getGoogleAssetDownloadSize", LOG)
