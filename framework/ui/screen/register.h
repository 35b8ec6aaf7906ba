// The screen adaptation and fitting components as component types.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {
void RegisterUIScreenComponents(eng::ComponentRegistry& registry);
}
