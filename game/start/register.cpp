/*
 * Adds GameStart to the given registry, then has the game's windows registered through
 * RegisterGameWindows.
 */
#include "game/start/register.h"

#include "game/start/game_start.h"
#include "game/windows/register.h"

namespace game {

void RegisterStartComponents(eng::ComponentRegistry& registry) {
    registry.add<GameStart>();
    RegisterGameWindows();
}

}  // namespace game
