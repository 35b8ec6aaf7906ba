#include "framework/net/net_hooks.h"

namespace gf {

namespace {

NetHooks& Hooks() {
    static NetHooks hooks;
    return hooks;
}

std::string Read(const std::function<std::string()>& fn) {
    return fn ? fn() : std::string();
}

}  // namespace

void NetLinks::SetHooks(NetHooks hooks) {
    Hooks() = std::move(hooks);
}

void NetLinks::ReportGameNetInfo(int netType, const std::string& url, const std::string& result,
                                 int errorCode, const std::string& errorMsg, int timeMs) {
    if (Hooks().reportGameNetInfo)
        Hooks().reportGameNetInfo(netType, url, result, errorCode, errorMsg, timeMs);
}

void NetLinks::ReportHttpError(int errorCode, const std::string& uid) {
    if (Hooks().reportHttpError) Hooks().reportHttpError(errorCode, uid);
}

void NetLinks::ReportLoginSync(const LoginSyncReport& report) {
    if (Hooks().reportLoginSync) Hooks().reportLoginSync(report);
}

std::string NetLinks::VersionName() {
    return Read(Hooks().versionName);
}
std::string NetLinks::PackageName() {
    return Read(Hooks().packageName);
}
std::string NetLinks::DeviceId() {
    return Read(Hooks().deviceId);
}

}  // namespace gf
