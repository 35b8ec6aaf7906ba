/*
 * Copies the player's clock, message queue and screen figures, with the machine's facts, into one
 * record by value; a later frame does not update it, so ask again for fresh figures.
 */
#include "engine/core/player.h"
#include "platform/services/services.h"

namespace plat {

RuntimeInfo runtimeInfo(eng::Player& player) {
    RuntimeInfo info;
    info.machine = eng::system::facts();
    const auto& t = player.time();
    info.frameCount = t.frameCount;
    info.realtime = player.realtime();
    info.unscaledTime = t.unscaledTime;
    info.timeScale = t.timeScale;
    info.pendingMessages = player.messages().pending();
    const auto& screen = player.app().screen();
    info.screenWidth = screen.width;
    info.screenHeight = screen.height;
    info.dpi = screen.dpi;
    return info;
}

}  // namespace plat
