// The language the simulated phone itself speaks (its own screens: adverts, the exit dialog),
// from the locale it reports to the game ("values.getLocaleLanguageCode": 1 simplified
// Chinese, 2 traditional Chinese, anything else English).
#pragma once

#include <nlohmann/json.hpp>

namespace plat {

enum class DeviceLanguage { ZhCn, ZhTw, En };

DeviceLanguage deviceLanguage(const nlohmann::json& profile);

// The phone's own texts, in each language it speaks.
enum class DeviceText {
    RewardedVideo,   // title of a rewarded video
    Interstitial,    // title of an interstitial
    VideoCountdown,  // before the seconds left of a video
    AdCountdown,     // before the seconds left of an interstitial
    Seconds,         // after the seconds left
    ExitTitle,       // the exit dialog's question
    ExitMessage,     // its explanation
    ExitConfirm,     // the button that quits
    ExitCancel,      // the button that goes back to the game
};

const char* deviceText(DeviceLanguage language, DeviceText text);

}  // namespace plat
