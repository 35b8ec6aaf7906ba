#include "engine/core/registry.h"
#include "engine/input/input.h"

namespace eng {

// BoxCollider2D, CircleCollider2D, PolygonCollider2D.
void registerInputComponents(ComponentRegistry& registry) {
    registry.add<BoxCollider2D>();
    registry.add<CircleCollider2D>();
    registry.add<PolygonCollider2D>();
}

}  // namespace eng
