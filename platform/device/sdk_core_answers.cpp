// The device's answers to the SDK root and its platform tools that go beyond one value of the
// profile: the host platform's start-game request, and asset packs that download on demand.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/player.h"
#include "platform/device/device.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::textAt;
using eng::bridge::Value;
using nlohmann::json;

void Device::defineSdkCoreAnswers() {
    auto& s = specials_;

    // The host platform asks for its game once the app has started, and again whenever the
    // game goes back to the host's home page (the desktop host has one game: it starts it).
    auto requestStart = [this](double after) {
        const auto& start = profile_["startGame"];
        std::string game = start.value("gameName", "");
        if (game.empty()) return;
        answerLater(after, "showEngineGame", json{{"gameName", game}}.dump());
    };
    requestStart(profile_["startGame"].value("delaySeconds", 0.5));
    s["goUnionGameHomeStatic"] = [this, requestStart](const Args&) {
        requestStart(delay());
        return Value();
    };

    // Asset packs: "tools.assetPacks" maps a module to its folder on the device; a download
    // reports half and then all of "tools.assetPackSize" bytes before its result, and a
    // successful one puts the pack under the persistent data folder when its answer is sent.
    auto arrivals = std::make_shared<std::map<std::string, double>>();
    auto packPath = [this, arrivals](const std::string& module) {
        if (auto it = arrivals->find(module); it != arrivals->end() && now() + 1e-9 >= it->second)
            profile_["tools"]["assetPacks"][module] =
                (player_.app().persistentDataPath() / "assetpacks" / module).string();
        const auto& packs = profile_["tools"]["assetPacks"];
        auto it = packs.find(module);
        return it != packs.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto packSize = [this] { return profile_["tools"].value("assetPackSize", std::int64_t{100}); };
    s["getGoogleAssetPath"] = [packPath](const Args& a) { return Value(packPath(textAt(a, 0))); };
    s["getGoogleAssetTotalSize"] = [packSize](const Args&) { return Value(packSize()); };
    s["getGoogleAssetDownloadSize"] = [packPath, packSize](const Args& a) {
        return Value(packPath(textAt(a, 0)).empty() ? std::int64_t{0} : packSize());
    };
    s["downloadGoogleAsset"] = [this, packSize, arrivals](const Args& a) {
        std::string module = textAt(a, 0);
        std::int64_t total = packSize();
        for (std::int64_t done : {total / 2, total})
            answerLater(
                delay(), "downloadGoogleAssetScheduleCallBack",
                json{{"moduleName", module}, {"totalSize", total}, {"downloadSize", done}}.dump());
        const auto& tools = profile_["tools"];
        if (tools.value("assetDownloadSucceeds", false)) {
            (*arrivals)[module] = now() + 2 * delay();
            answerLater(2 * delay(), "downloadGoogleAssetSuccessCallBack",
                        json{{"moduleName", module}}.dump());
        } else {
            answerLater(2 * delay(), "downloadGoogleAssetFailCallBack",
                        json{{"moduleName", module},
                             {"errorCode", tools.value("assetDownloadErrorCode", 2)}}
                            .dump());
        }
        return Value();
    };
}

}  // namespace plat
