/*
 * Adds DebuggerSystem to the registry that the caller passes in.
 */
#include "game/common/debugger/register.h"

#include "game/common/debugger/debugger_system.h"

namespace game {

void RegisterDebuggerComponents(eng::ComponentRegistry& registry) {
    registry.add<DebuggerSystem>();
}

}  // namespace game
