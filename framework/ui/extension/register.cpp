/*
 * Adds the AtlasSprite component type to the registry that the caller passes in.
 */
#include "framework/ui/extension/register.h"

#include "engine/core/registry.h"
#include "framework/ui/extension/atlas_sprites.h"

namespace gf {

void RegisterUIExtensionComponents(eng::ComponentRegistry& registry) {
    registry.add<AtlasSprite>();
}

}  // namespace gf
