// The healthy-gaming notice's component, for the built-in template "AntiAddiction".
#pragma once

#include "engine/core/registry.h"

namespace gf {
void RegisterAntiAddictionComponents(eng::ComponentRegistry& registry);
}
