/*
 * Adds the animation component types to the registry it is given.
 */
#include "engine/anim/anim.h"
#include "engine/core/registry.h"

namespace eng {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<ClipPlayer>();
    registry.add<Animator>();
    registry.add<VertexAnimation>();
    registry.add<MeshRenderer>();
    registry.add<ParticleEmitter>();
}

}  // namespace eng
