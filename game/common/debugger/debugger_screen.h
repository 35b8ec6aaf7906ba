// The device screen's pixel sizes as the debugger reads them at each use.
#pragma once

#include "engine/core/player.h"

namespace game {

inline float DeviceScreenWidth() {
    return eng::Player::hasCurrent() ? static_cast<float>(eng::app().screen().width) : 1080.f;
}
inline float DeviceScreenHeight() {
    return eng::Player::hasCurrent() ? static_cast<float>(eng::app().screen().height) : 1920.f;
}

}  // namespace game
