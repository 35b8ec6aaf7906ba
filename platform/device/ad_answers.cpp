// The advertising calls of the simulated phone whose answers depend on the profile or come
// later: a rewarded video or an interstitial goes full screen (ad_screen.h) for "videoSeconds"
// and answers when it closes; a video request answers with the readiness of the buttons; feed
// widgets get ids.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "platform/device/ad_screen.h"
#include "platform/device/device.h"
#include "platform/device/feed_widgets.h"

namespace plat {

using eng::bridge::Args;
using eng::bridge::textAt;
using eng::bridge::Value;
using nlohmann::json;

namespace {

int intAt(const Args& a, std::size_t i) {
    const int* v = i < a.size() ? std::get_if<int>(&a[i]) : nullptr;
    return v ? *v : 0;
}

// The leading elements of an int-array argument; missing ones stay 0.
template <std::size_t N>
void copyInts(const Args& a, std::size_t i, std::array<int, N>& out) {
    const auto* v = i < a.size() ? std::get_if<std::vector<int>>(&a[i]) : nullptr;
    if (!v) return;
    for (std::size_t k = 0; k < N && k < v->size(); ++k) out[k] = (*v)[k];
}

}  // namespace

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

    // Feed widgets: kept with their rectangles and colours until removed (feed_widgets.h).
    s["showAdsStatic"] = [this](const Args& a) {
        FeedWidget w;
        w.scene = intAt(a, 0);
        w.feedId = intAt(a, 1);
        copyInts(a, 2, w.root);
        copyInts(a, 3, w.picture);
        copyInts(a, 4, w.footer);
        copyInts(a, 5, w.titleColor);
        copyInts(a, 6, w.actionBackgroundColor);
        copyInts(a, 7, w.actionColor);
        return Value(FeedWidgets::of(player_).add(w));
    };
    s["removeAdsWidgetStatic"] = [this](const Args& a) {
        if (!FeedWidgets::of(player_).remove(intAt(a, 0)))
            eng::log::info("Simulated device: no feed widget ", intAt(a, 0), " to remove");
        return Value();
    };
    s["setAdsVisibleStatic"] = [this](const Args& a) {
        const bool* on = a.size() > 1 ? std::get_if<bool>(&a[1]) : nullptr;
        FeedWidgets::of(player_).setVisible(intAt(a, 0), on && *on);
        return Value();
    };
    s["requestGameOverBigAdsStatic"] = [this](const Args&) {
        answerLater(delay(), "requestGameOverBigAdsCallback",
                    json{{"result", profile_["ads"]["bigAdsResult"]}}.dump());
        return Value();
    };
}

}  // namespace plat
