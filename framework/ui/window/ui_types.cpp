/*
 * Gives the window layers and stock animations their printable names and each animation its
 * duration.
 */
#include "framework/ui/window/ui_types.h"

#include <array>
#include <string_view>

namespace gf {

std::string EUINodeName(EUINode node) {
    // Indexed by the enum value, so the order must match EUINode.
    static constexpr std::array<std::string_view, 7> kNames = {
        "UIMain", "UIWindow", "UIPopup", "UITip", "UIAlert", "UIStory", "UIMessage"};
    // A negative value becomes a huge unsigned one and fails the bound: -1 gives the text "-1",
    // not a read before the array.
    auto i = static_cast<std::size_t>(node);
    return i < kNames.size() ? std::string(kNames[i]) : std::to_string(static_cast<int>(node));
}

std::string EUIAnimName(EUIAnim anim) {
    static constexpr std::array<std::string_view, 6> kNames = {"None",    "FadeIn",   "FadeOut",
                                                               "ScaleIn", "ScaleOut", "Customize"};
    auto i = static_cast<std::size_t>(anim);
    return i < kNames.size() ? std::string(kNames[i]) : std::to_string(static_cast<int>(anim));
}

float UIAnimTime(EUIAnim anim) {
    switch (anim) {
        case EUIAnim::FadeOut:
            return 0.35f;
        case EUIAnim::ScaleOut:
            return 0.2f;
        // None and Customize get 0.5 as well.
        default:
            return 0.5f;
    }
}

}  // namespace gf
