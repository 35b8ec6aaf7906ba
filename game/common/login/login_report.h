// Report: one analytics event per step of the login flow. Each takes the cached event record
// with its properties emptied, fills exactly the properties of its step and sends it.
//
//   game::login::Report::ReportLoginServer(10001, 1, "", false, true);   // Report::uid = "10001"
//   game::login::Report::ReportLoginSuccess();                            // login_uid "10001"
//
// Without the SDK's report manager nothing is sent. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace game::login {

class Report {
public:
    // The game-server id of the current attempt as decimal text; set by ReportLoginServer.
    static inline std::string uid;  // empty until the first game-server answer

    static void ReportLoginRequest(int type);
    static void ReportLoginSdk(int result, const std::string& reason);
    static void ReportLoginStartServer(const std::string& userId);
    static void ReportLoginServer(std::int64_t uid, int result, const std::string& reason,
                                  bool isNewDevice, bool isNewPlayer);
    static void ReportLoginRegister();
    static void ReportLoginBind();
    static void ReportLoginSynDataFsmSuccess();
    static void ReportLoginSuccess();
    static void ReportLoginFail(const std::string& reason);
    static void ReportLoginEnterFsm(const std::string& stateName);
    static void ReportLoginLeaveFsm(const std::string& stateName);
};

}  // namespace game::login
