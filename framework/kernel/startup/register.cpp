/*
 * Adds the three start-up component types to the registry it is given; it creates no components
 * itself.
 */
#include "framework/kernel/startup/register.h"

#include "framework/kernel/startup/game_frame_load.h"
#include "framework/kernel/startup/game_start_entry.h"
#include "framework/kernel/startup/startup_game_start.h"

namespace gf {

void RegisterStartupComponents(eng::ComponentRegistry& registry) {
    registry.add<GameFrameLoad>();
    registry.add<GameStartEntry>();
    registry.add<StartupGameStart>();
}

}  // namespace gf
