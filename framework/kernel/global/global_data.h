// GlobalData: small global values of the running game. The stored ones live in UserDataPrefs
// under fixed keys (read with their defaults when absent); the others are plain flags of this
// run or come from the SDK layer through the hooks it installs.
//
//   gf::GlobalData::SetSoundGameVolume(0.5f);
//   float v = gf::GlobalData::SoundGameVolume();       // 1 on a fresh store
//   gf::GlobalData::CheckNewDay();                     // "GameEnterNewDay" [new day, old day]
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/kernel/core/lang_types.h"

namespace gf {

class GlobalData {
public:
    // What the SDK layer answers; unset hooks read as a device without the SDK would.
    struct Hooks {
        std::function<void(const std::string& previous, const std::string& next)>
            reportUserIdChange;
        std::function<bool()> isDebugVer;        // unset: a debug build
        std::function<int()> daysByFirstLaunch;  // unset: 0
        std::function<bool()> adsVideoOpen;      // unset: false
    };
    static void SetHooks(Hooks hooks);

    // Stored values.
    static std::string LoginUserID();
    // Reports the change (previous id, new id) first, then stores.
    static void SetLoginUserID(const std::string& id);
    static int IsSynLocalData();
    static void SetIsSynLocalData(int value);
    static int LastShowEvaluateUIDay();
    static void SetLastShowEvaluateUIDay(int value);
    static int ShowEvaluateUICount();
    static void SetShowEvaluateUICount(int value);
    static int IsShowEvaluate();
    static void SetIsShowEvaluate(int value);
    static float SoundGameVolume();
    static void SetSoundGameVolume(float value);
    static float MusicGameVolume();
    static void SetMusicGameVolume(float value);
    static int Day();
    static void SetDay(int value);
    static int NoticeCount();
    static void SetNoticeCount(int value);
    static std::string NoticeTouchtime();
    static void SetNoticeTouchtime(const std::string& value);
    static int IDFAReceiveAward();
    static void SetIDFAReceiveAward(int value);
    static int IDFAIsOpen();
    static void SetIDFAIsOpen(int value);
    static std::string IDFATouchtime();
    static void SetIDFATouchtime(const std::string& value);
    static int ClickUserProtocol();
    static void SetClickUserProtocol(int value);
    static std::string ZuruRaraZoduGame();
    static void SetZuruRaraZoduGame(const std::string& value);
    static int Vibration();
    static void SetVibration(int value);
    static int IsFirstStart();
    static void SetIsFirstStart(int value);
    static int CommonGold();
    static void SetCommonGold(int value);

    // Flags of this run.
    static inline bool IsUseApplicationFocus = true;
    static inline std::string MineAppName = "-1";
    static inline ELangType appDefaultLangType = ELangType::ZH_CN;
    static inline LocalELangLibrary localELangLibrary = LangBit(ELangType::ZH_CN);
    static inline bool IsFirstStartGame = true;
    static inline int EngineType = 0;
    static inline std::optional<std::string> GameName;
    static inline bool IsLookVideo = false;
    static inline bool UseGameCollectionNetVersion = false;
    // Read false in a release build whatever was set.
    static bool JumpVideo();
    static void SetJumpVideo(bool on);
    static bool HideVideo();
    static void SetHideVideo(bool on);

    // Derived values.
    static bool IsReleaseVersion();
    static int InstallDay();
    static bool ActiveVideoBtn();
    static bool IsGamePause();
    static void PauseGame(bool pause);

    // When the install-day count moved since the last check: store it and send
    // "GameEnterNewDay" with the new day and the old one.
    static void CheckNewDay();
};

}  // namespace gf
