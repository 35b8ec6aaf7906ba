// The resources layer's authored components, for templates and scenes.
#pragma once

#include "engine/core/registry.h"

namespace gf {
void RegisterResourcesComponents(eng::ComponentRegistry& registry);
}
