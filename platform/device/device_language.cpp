/*
 * Maps the device profile to one of three languages and looks up the phone's own texts in it. The
 * enum values serve directly as table indices, so their order and the table's must change
 * together.
 */
#include "platform/device/device_language.h"

#include <array>

namespace plat {

DeviceLanguage deviceLanguage(const nlohmann::json& profile) {
    // A missing "values" object, a missing code or a code that is not an integer, such as "1" in
    // quotes or 1.0, gives English.
    auto values = profile.find("values");
    if (values == profile.end() || !values->is_object()) return DeviceLanguage::En;
    auto code = values->find("getLocaleLanguageCode");
    if (code == values->end() || !code->is_number_integer()) return DeviceLanguage::En;
    switch (code->get<int>()) {
        case 1:
            return DeviceLanguage::ZhCn;
        case 2:
            return DeviceLanguage::ZhTw;
        default:
            return DeviceLanguage::En;
    }
}

const char* deviceText(DeviceLanguage language, DeviceText text) {
    // Rows in the order of DeviceText; columns simplified, traditional, English.
    static constexpr std::array<std::array<const char*, 3>, 9> kTexts{{
        {"模拟激励视频", "模擬激勵影片", "Simulated rewarded video"},
        {"模拟插屏广告", "模擬插頁廣告", "Simulated interstitial ad"},
        {"看完可得奖励 · 还剩 ", "看完可得獎勵 · 還剩 ", "Watch to the end for the reward · "},
        {"广告 · 还剩 ", "廣告 · 還剩 ", "Ad · "},
        {" 秒", " 秒", " s left"},
        {"退出游戏", "退出遊戲", "Quit game"},
        {"确定要退出游戏吗？", "確定要退出遊戲嗎？", "Do you really want to quit the game?"},
        {"退出", "退出", "Quit"},
        {"取消", "取消", "Cancel"},
    }};
    // For example ExitConfirm is row 7 and En column 2, which gives "Quit".
    return kTexts[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

}  // namespace plat
