#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// UIOutlet, SpriteAtlasList, ModelOutlet, ModelClick.
void RegisterUIWindowComponents(eng::ComponentRegistry& registry);

}  // namespace gf
