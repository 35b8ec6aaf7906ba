/*
 * Adds four component types, taken from the atlas loader and prefab pool headers, to the registry
 * the caller passes in.
 */
#include "framework/resources/register.h"

#include "framework/resources/async_prefab_pool.h"
#include "framework/resources/atlas_loader.h"

namespace gf {

void RegisterResourcesComponents(eng::ComponentRegistry& registry) {
    registry.add<AtlasLoader>();
    registry.add<AsyncGameObject>();
    registry.add<AsyncEffectNode>();
    registry.add<AsyncPrefabAssetPool>();
}

}  // namespace gf
