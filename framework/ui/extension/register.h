// The extension folder's component types.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {
void RegisterUIExtensionComponents(eng::ComponentRegistry& registry);
}
