/*
 * Makes the concrete layouts available as components; their abstract base AutoLayout_M is not
 * added.
 */
#include "framework/ui/layout/register.h"

#include "engine/core/registry.h"
#include "framework/ui/layout/layouts.h"

namespace gf {

void RegisterUILayoutComponents(eng::ComponentRegistry& registry) {
    registry.add<GridLayout_M>();
    registry.add<VerticalLayout_M>();
    registry.add<MidLayoutMono>();
}

}  // namespace gf
