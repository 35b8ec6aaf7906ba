/*
 * Makes the input components known to the registry and ties callback cleanup to framework
 * shutdown.
 */
#include "framework/ui/input/register.h"

#include "engine/core/player.h"
#include "engine/core/registry.h"
#include "framework/kernel/core/game_frame_entry.h"
#include "framework/ui/input/event_listener.h"
#include "framework/ui/input/input_manager.h"

namespace gf {

void RegisterUIInputComponents(eng::ComponentRegistry& registry) {
    registry.add<EventListener>();
    registry.add<DragEventListener>();
    registry.add<LongPressEventTrigger>();
    registry.add<LongPressOrClickEventTrigger>();
    registry.add<InputManager>();
    GameFrameEntry::SetShutdownHook("InputManager", [] {
        // Instance() searches the world and may create an object there, so it is called only while
        // a player exists.
        if (eng::Player::hasCurrent()) InputManager::Instance().Shutdown();
    });
}

}  // namespace gf
