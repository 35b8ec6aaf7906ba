// The login's shared vocabulary: the machine's event ids, the bus events it sends, the kinds of
// attempt, failure codes, progress values, and the result record of one attempt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/login/login_user_data.h"

namespace game::login {

// Event ids of the login machine.
struct LoginFSMEvent {
    static constexpr int GoCheckServerConnection = 1;
    static constexpr int GoLoginSdk = 2;
    static constexpr int GoCutoverLogin = 3;
    static constexpr int LoginCallback = 4;    // with a SdkLoginCallBackInfo
    static constexpr int LoginOut = 5;         // fired by the concrete procedure
    static constexpr int LoginBindResult = 6;  // with a bool: true binds the tourist's data
    static constexpr int LoginInvalid = 7;
};

// Events the login sends on the bus.
struct LoginEvent {
    static constexpr std::string_view LoginProgress = "LoginProgress";  // [User_LoginProgress]
    static constexpr std::string_view CutOverLogin = "CutOverLogin";    // no arguments
};

enum class SdkLoginType { CutoverLogin = 0, Login = 1 };

enum class LoginFailCode {
    unknown = 0,
    ServerConnection = 1,
    LoginSDK = 2,
    LoginServer = 3,
    SynData = 4,
    SDKCutoverLogin = 5,
    ServerCutoverLogin = 6,
    CheckConnectionOften = 7,
    FSMStateError = 8,
};
std::string_view NameOf(LoginFailCode code);

enum class User_LoginProgress {
    E_CheckServerConnection_Begin = 0,
    E_CheckServerConnection_Failed = 1,
    E_CheckServerConnection_Success = 2,
    E_LoginSDK_Begin = 3,
    E_LoginSDK_Failed = 4,
    E_LoginSDK_Success = 5,
    E_LoginServer_Begin = 6,
    E_LoginServer_Failed = 7,
    E_LoginServer_Success = 8,
    E_Lobby_Connect = 9,
    E_Lobby_ConnectFailed = 10,
    E_Lobby_BeginLogin = 11,
    E_Lobby_LoginFailed = 12,
    E_Lobby_LoginSuccess = 13,
};

enum class OSType { Android = 0, IOS = 1, Editor = 2, Other = 3 };

// The outcome of one attempt: the game server's answer and the SDK user it was made for.
struct LoginUseInfo {
    std::int64_t Uid = 0;
    std::string shortId;
    bool IsNewPlayer = false;  // the server holds no uploaded data of this account
    bool IsNewDevice = false;
    std::string UserId, Attachment, Token, userExt, OpenId;
    std::vector<int> haroute;
    int Lobby = 0;
    std::string LobbyHost, Param;
    std::shared_ptr<gf::LoginUserData> sdkUserData;
};

// The SDK's login answer, as the machine event LoginCallback carries it.
struct SdkLoginCallBackInfo {
    int Code = 0;
    std::string UserData;
};

}  // namespace game::login
