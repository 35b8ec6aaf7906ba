/*
 * Registers the render components and looks up the current player's renderer, giving null when
 * there is no current player.
 */
#include "engine/core/player.h"
#include "engine/core/registry.h"
#include "engine/render/render.h"

namespace eng {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
    registry.add<SpriteRenderer>();
    registry.add<LineRenderer>();
}

Renderer* renderer() {
    return Player::hasCurrent() ? player().get<Renderer>() : nullptr;
}

}  // namespace eng
