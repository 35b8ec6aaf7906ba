// The pointer listeners and the input manager as component types; the module registry's
// shutdown then also drops the input manager's callbacks.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {
void RegisterUIInputComponents(eng::ComponentRegistry& registry);
}
