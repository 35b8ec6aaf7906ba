// The start-up's components, for the loader and main scenes.
#pragma once

#include "engine/core/registry.h"

namespace gf {
void RegisterStartupComponents(eng::ComponentRegistry& registry);
}
