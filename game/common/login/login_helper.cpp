/*
 * Gathers the values a login sends from three places: the engine's system facts, the SDK's
 * managers, and a State in memory that the setters fill. The SDK's managers may be absent, so
 * those getters test the instance first and then answer "" or nullopt. State is not written to
 * storage here, so its values have to be set again in each run.
 */
#include "game/common/login/login_helper.h"

#include "engine/core/player.h"
#include "engine/system/system.h"
#include "sdk/core/app_info_manager.h"
#include "sdk/core/sdk_tool_manager.h"

namespace game::login {

namespace {

constexpr const char* kDefaultAppVersion = "1.15.0";

struct State {
    std::string appVersion = kDefaultAppVersion;
    std::optional<std::string> userChannel;
    int selectLobby = 0;
};
State& S() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static State state;
    return state;
}

std::string Text(const sdk::OptString& v) {
    return v.value_or("");
}

}  // namespace

std::string LoginHelper::GetNetType() {
    auto* tools = sdk::SDKToolManager::Instance();
    return tools ? Text(tools->GetNetworkTypeStatic()) : std::string();
}

std::string LoginHelper::GetAppVersion() {
    return S().appVersion;
}

void LoginHelper::SetAppVersion(const std::string& v) {
    if (!v.empty()) S().appVersion = v;
}

std::string LoginHelper::GetOperatingSystem() {
    return eng::system::facts().osText;
}

void LoginHelper::SetSelectLobby(int lobby) {
    S().selectLobby = lobby;
}

int LoginHelper::GetSelectLobby() {
    return S().selectLobby;
}

std::string LoginHelper::GetPackageName() {
    auto* info = sdk::AppInfoManager::Instance();
    return info ? Text(info->GetPackageName()) : std::string();
}

void LoginHelper::SetUserChannel(std::optional<std::string> channel) {
    S().userChannel = std::move(channel);
}

std::optional<std::string> LoginHelper::GetUserChannerl() {
    return S().userChannel;
}

std::string LoginHelper::GetDeviceModel() {
    return eng::system::facts().deviceModel;
}

std::string LoginHelper::GetDeviceID() {
    // The id is looked up through the player's preferences, so without a player there is none to
    // give.
    if (!eng::Player::hasCurrent()) return {};
    return eng::system::uniqueDeviceId(eng::player().prefs());
}

std::string LoginHelper::GetPlatform() {
    const std::string os = eng::system::facts().osName;
    if (os == "Android") return "Android";
    if (os == "iOS") return "IOS";
    return {};
}

std::string LoginHelper::GetVersionName() {
    auto* info = sdk::AppInfoManager::Instance();
    return info ? Text(info->GetVersionName()) : std::string();
}

std::optional<std::string> LoginHelper::GetCountry() {
    auto* info = sdk::AppInfoManager::Instance();
    return info ? info->GetOsCountryCode() : std::nullopt;
}

std::optional<std::string> LoginHelper::GetAppChannel() {
    auto* info = sdk::AppInfoManager::Instance();
    return info ? info->GetAppChannel() : std::nullopt;
}

void LoginHelper::Reset() {
    // Replaces the whole State, so a field added later is reset too, to its initializer.
    S() = State{};
}

}  // namespace game::login
