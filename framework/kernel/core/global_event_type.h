// Names of the framework's events on the event bus. Arguments of the kernel's own events:
// "GamePause" [bool paused]; "GF_NewGamePause" [bool paused, PauseSource]; "GF_GameFocus"
// [bool hasFocus]; "ReadyExitGame", "MineGameExitLogic" and "ExitGame" none.
#pragma once

#include <string_view>

namespace gf::GlobalEventType {

inline constexpr std::string_view VideoButtonStatus = "VideoButtonStatus";
inline constexpr std::string_view ApplicationWillResignActive = "GF_ApplicationWillResignActive";
inline constexpr std::string_view ShowAdsVideo = "GF_ShowAdsVideo";
inline constexpr std::string_view AdsPlayCallBack = "GF_AdsPlayCallBack";
inline constexpr std::string_view ShowInterst = "GF_ShowInterst";
inline constexpr std::string_view GlobalVolumeChange = "GlobalVolumeChange";
inline constexpr std::string_view GamePause = "GamePause";
inline constexpr std::string_view NewGamePause = "GF_NewGamePause";
inline constexpr std::string_view GameFocus = "GF_GameFocus";
inline constexpr std::string_view PreLoadStart = "PreLoadStart";
inline constexpr std::string_view AudioPlayStart = "AudioPlayStart";
inline constexpr std::string_view AudioPlayEnd = "AudioPlayEnd";
inline constexpr std::string_view SceneLoadOver = "SceneLoadOver";
inline constexpr std::string_view EnterGame = "EnterGame";
inline constexpr std::string_view ReadyExitGame = "ReadyExitGame";
inline constexpr std::string_view MineGameExitLogic = "MineGameExitLogic";
inline constexpr std::string_view ExitGame = "ExitGame";
inline constexpr std::string_view BackGameCollection = "BackGameCollection";
inline constexpr std::string_view AndroidBackKey = "AndroidBackKey";
inline constexpr std::string_view AppChangeTestMode = "AppChangeTestMode";
inline constexpr std::string_view OpenUI = "OpenUI";
inline constexpr std::string_view CloseUI = "CloseUI";
inline constexpr std::string_view GameEnterNewDay = "GameEnterNewDay";
inline constexpr std::string_view CutoverLoginSuccess = "GF_CutoverLoginSuccess";
inline constexpr std::string_view GF_UIButtonClick = "GF_UIButtonClick";
inline constexpr std::string_view GF_CloseBefore = "GF_CloseBefore";
inline constexpr std::string_view HttpWebRequestError = "GF_HttpWebRequestError";
inline constexpr std::string_view HttpServerErrorCode = "GF_HttpServerErrorCode";
inline constexpr std::string_view ReceiveServerTime = "GF_ReceiveServerTime";
inline constexpr std::string_view ReceiveLogin = "GF_ReceiveLogin";
inline constexpr std::string_view ReceiveLoginOut = "GF_ReceiveLoginOut";
inline constexpr std::string_view ReceiveGameDataVer = "GF_ReceiveGameDataVer";
inline constexpr std::string_view LoginSynDataOver = "GF_LoginSynDataOver";
inline constexpr std::string_view ReceiveDataUploaded = "GF_ReceiveDataUploaded";
inline constexpr std::string_view ReceiveGetOtherGameData = "GF_ReceiveGetOtherGameData";
inline constexpr std::string_view ReceiveUserAttachment = "GF_ReceiveUserAttachment";
inline constexpr std::string_view ServerBindOver = "GF_ServerBindOver";
inline constexpr std::string_view LoginForcedbind = "GF_LoginForcedbind";

}  // namespace gf::GlobalEventType
