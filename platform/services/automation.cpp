/*
 * Puts at most one placeholder component into the player's world, created only in test mode, which
 * logs a line when it wakes.
 */
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "platform/services/services.h"

namespace plat {

void AutomationServer::awake() {
    eng::log::info(
        "UI-automation server stand-in started: it does nothing; automated runs use the headless "
        "player with scripted input");
}

bool startAutomationServer(eng::Player& player, bool testMode) {
    // An existing one counts as started, whatever testMode says.
    if (player.world().findComponent<AutomationServer>(true)) return true;
    if (!testMode) return false;
    eng::Object::create("AutomationServer")->add<AutomationServer>();
    return true;
}

}  // namespace plat
