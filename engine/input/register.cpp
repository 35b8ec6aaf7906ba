/*
 * Hands the three collider component types to the registry passed in, with one add for each.
 */
#include "engine/core/registry.h"
#include "engine/input/input.h"

namespace eng {

// BoxCollider, CircleCollider, PolygonCollider.
void registerInputComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider>();
    registry.add<CircleCollider>();
    registry.add<PolygonCollider>();
}

}  // namespace eng
