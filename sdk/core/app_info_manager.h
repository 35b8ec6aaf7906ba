// AppInfoManager: facts about the installed application, the device and the publishing
// channel, and the online configuration parameters. Every operation of app_info_ops.h follows
// the three-way rule (dispatch.h); on top of that: the channel parser, the cached channel
// record, the asynchronous online country code and the game-id check.
//
//   auto* info = sdk::AppInfoManager::Instance();
//   sdk::OptString v = info->GetOnlineConfigParams("OnlineKey");
//   info->GetOnlineOsCountryCode_Override([](const std::string& code) { ... });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "sdk/core/app_info_ops.h"
#include "sdk/core/channel_info.h"
#include "sdk/core/op_table.h"

namespace sdk {

class AppInfoManager : public eng::Component {
    ENG_COMPONENT(AppInfoManager)
public:
    static constexpr std::string_view oppo = "oppo", vivo = "vivo", xiaomi = "xiaomi",
                                      huawei = "huawei", google = "google", toutiao = "toutiao";

    // The live manager, or nullptr before the SDK root made one.
    static AppInfoManager* Instance() { return instance_.get(); }

    SDK_APP_INFO_OPS(SDK_MANAGER_DECL)

    OptString GetOnlineConfigParams_Override(const std::string& paramKey) {
        return GetOnlineConfigParams(paramKey);
    }
    // (kind, sub-channel number) of the channel string (channel_info.h).
    std::pair<int, int> GetAppChannel_Override();
    // The channel record, read once and kept (also when every field is empty).
    const ChannelInfo& GetChannelInfoStatic_Override();
    // Asks for the online country code; the latest callback gets every answer.
    void GetOnlineOsCountryCode_Override(std::function<void(const std::string&)> callback);
    // Native answer {"result": code}; an empty code falls back to the local one.
    void OnlineIsoCountryCodeCallback(const std::string& data);
    // The device id kept by the SDK's cache on the device; empty until the cache is loaded.
    std::string Dev_ID() const;

protected:
    void awake() override;

private:
    static inline eng::Ref<AppInfoManager> instance_;
    std::function<void(const std::string&)> OsCountryCodeCallBack;
    std::optional<ChannelInfo> channelInfo;
};

}  // namespace sdk
