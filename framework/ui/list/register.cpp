/*
 * Adds DynamicList to the component registry the caller passes in, keeping no state.
 */
#include "framework/ui/list/register.h"

#include "engine/core/registry.h"
#include "framework/ui/list/dynamic_list.h"

namespace gf {

void RegisterUIListComponents(eng::ComponentRegistry& registry) {
    registry.add<DynamicList>();
}

}  // namespace gf
