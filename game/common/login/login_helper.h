// LoginHelper: the facts about the device, the app and the player's choices that a game-server
// login sends. Texts that could be missing read as "" unless noted.
//
//   game::login::LoginHelper::SetAppVersion("2.0.1");
//   std::string env = game::login::LoginHelper::GetDeviceID();   // the engine's own id
//
// GetDeviceID is this installation's engine id, not the SDK's device id (which a tourist
// account uses as its user id). Main thread only.
#pragma once

#include <optional>
#include <string>

#include "game/common/login/login_types.h"

namespace game::login {

class LoginHelper {
public:
    static std::string GetNetType();
    // No replacement of the empty text: the stored version as it is ("1.15.0" at start).
    static std::string GetAppVersion();
    // Keeps the previous version when v is empty.
    static void SetAppVersion(const std::string& v);
    static std::string GetOperatingSystem();
    static void SetSelectLobby(int lobby);
    static int GetSelectLobby();
    static std::string GetPackageName();
    // Stored and returned unchanged; nullopt until set.
    static void SetUserChannel(std::optional<std::string> channel);
    static std::optional<std::string> GetUserChannerl();
    static std::string GetDeviceModel();
    static std::string GetDeviceID();
    // "Android", "IOS", or "" on any other system.
    static std::string GetPlatform();
    static OSType GetOSType() { return OSType::Android; }
    static std::string GetVersionName();
    // As the SDK returns them (nullopt allowed).
    static std::optional<std::string> GetCountry();
    static std::optional<std::string> GetAppChannel();

    // Back to the values of a fresh start (tests).
    static void Reset();
};

}  // namespace game::login
