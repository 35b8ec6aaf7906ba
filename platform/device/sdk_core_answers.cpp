#include "platform/device/sdk_core_answers.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/bridge/bridge.h"
#include "platform/device/calls.h"
#include "platform/device/device.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::Value;
using nlohmann::json;

void AddSdkCoreAnswers(Device& device, eng::Player& player) {
    auto& bridge = eng::bridge::Bridge::of(player);
    Device* d = &device;
    auto delay = [d] { return d->profile().value("answerDelaySeconds", 0.1); };
    for (const char* cls : nativeClasses()) {
        bridge.add(cls, "u3DGameStart", 0, [d, delay](const Args&) {
            d->answerLater(delay(), "showUnityGame",
                           json{{"gameName", d->profile().value("gameName", "milktea")}}.dump());
            return Value();
        });
        bridge.add(cls, "downloadGoogleAsset", 1, [d, delay](const Args& a) {
            std::string module = a.empty() ? std::string() : eng::bridge::text(a[0]);
            const auto& tools = d->profile()["tools"];
            std::int64_t total = tools.value("assetPackSize", std::int64_t{100});
            for (std::int64_t done : {total / 2, total})
                d->answerLater(delay(), "downloadGoogleAssetScheduleCallBack",
                               json{{"moduleName", module},
                                    {"totalSize", std::to_string(total)},
                                    {"downloadSize", std::to_string(done)}}
                                   .dump());
            if (tools.value("assetDownloadSucceeds", false))
                d->answerLater(2 * delay(), "downloadGoogleAssetSuccessCallBack",
                               json{{"moduleName", module}}.dump());
            else
                d->answerLater(2 * delay(), "downloadGoogleAssetFailCallBack",
                               json{{"moduleName", module}, {"errorCode", 2}}.dump());
            return Value();
        });
    }
}

}  // namespace plat
