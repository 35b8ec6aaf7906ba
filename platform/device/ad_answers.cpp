// The advertising calls of the simulated phone whose answers depend on the profile or come
// later: a rewarded video or an interstitial goes full screen (ad_screen.h) for "videoSeconds"
// and answers when it closes; a video request answers with the readiness of the buttons; feed
// widgets get ids.
#include <nlohmann/json.hpp>

#include "engine/core/player.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::textAt;
using eng::bridge::Value;
using nlohmann::json;

void Device::defineAdAnswers() {
    auto& s = specials_;
    // Readiness as the game reads it (a value pinned in the profile, false otherwise).
    auto videoReady = [this] {
        const Value ready = answer('b', "isVideoReadyStatic", {});
        return std::holds_alternative<bool>(ready) && std::get<bool>(ready);
    };

    s["showVideoStatic"] = [this, videoReady](const Args& a) {
        const std::string flag = textAt(a, 0);
        if (!videoReady()) {
            eng::log::info("Simulated device: no rewarded video ready for flag ", flag);
            answerLater(delay(), "afterVideo", json{{"videoFlag", flag}, {"result", "1"}}.dump());
            return Value();
        }
        AdScreen::of(player_).show(AdKind::RewardedVideo, flag, videoSeconds(), [this, flag] {
            // Read when the video ends: a test may change the outcome while it plays.
            const auto& ads = profile_["ads"];
            if (!ads.value("answerVideo", true)) return;
            answerLater(
                0, "afterVideo",
                json{{"videoFlag", flag}, {"result", ads.value("videoResult", "0")}}.dump());
        });
        return Value();
    };
    s["requestVideoStatic"] = [this, videoReady](const Args&) {
        answerLater(delay(), "setVideoButtonStatus",
                    json{{"status", videoReady() ? "2" : "1"}}.dump());
        return Value();
    };

    // An interstitial reports that it opened, then that it closed when its time is over.
    auto showInterstitial = [this](const std::string& what) {
        const auto& ads = profile_["ads"];
        if (!ads.value("interstitialShows", true)) return false;
        answerLater(delay(), "showInterstitialResult",
                    json{{"result", ads.value("interstitialResult", "1")}}.dump());
        AdScreen::of(player_).show(AdKind::Interstitial, what, videoSeconds(),
                                   [this] { answerLater(0, "showInterstitialClose"); });
        return true;
    };
    s["showInterstitialResult"] = [showInterstitial](const Args& a) {
        return Value(showInterstitial(textAt(a, 1) + " mtype " + textAt(a, 2)));
    };
    s["showInterstitialStatic"] = [showInterstitial](const Args& a) {
        showInterstitial(textAt(a, 0));
        return Value();
    };

    s["showAdsStatic"] = [this](const Args&) { return Value(++nextAdWidget_); };
    s["requestGameOverBigAdsStatic"] = [this](const Args&) {
        answerLater(delay(), "requestGameOverBigAdsCallback",
                    json{{"result", profile_["ads"]["bigAdsResult"]}}.dump());
        return Value();
    };
}

}  // namespace plat
