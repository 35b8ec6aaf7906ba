// What the network layer needs of the SDK layer: analytics reports and the app's facts. The SDK
// start-up fills them in; unset members send nothing and read as empty texts.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace gf {

// One record of the login data sync, sent under its record name ("login_startsyndata", ...).
struct LoginSyncReport {
    std::string name;
    std::string uid;
    std::string lastUid;  // login_SynDatachangeuser
    std::string keys;     // the need-update and need-upload records: "key*key*"
    std::optional<int> isFocusUpdate, isNewPlayer;  // login_startsyndata
};

struct NetHooks {
    // Network quality: net type, url, "1"/"0", error kind, error text, milliseconds.
    std::function<void(int netType, const std::string& url, const std::string& result,
                       int errorCode, const std::string& errorMsg, int timeMs)>
        reportGameNetInfo;
    // login_nethttperror.
    std::function<void(int errorCode, const std::string& uid)> reportHttpError;
    std::function<void(const LoginSyncReport&)> reportLoginSync;
    std::function<std::string()> versionName, packageName, deviceId;
};

class NetLinks {
public:
    static void SetHooks(NetHooks hooks);
    static void ReportGameNetInfo(int netType, const std::string& url, const std::string& result,
                                  int errorCode, const std::string& errorMsg, int timeMs);
    static void ReportHttpError(int errorCode, const std::string& uid);
    static void ReportLoginSync(const LoginSyncReport& report);
    static std::string VersionName();
    static std::string PackageName();
    static std::string DeviceId();
};

}  // namespace gf
