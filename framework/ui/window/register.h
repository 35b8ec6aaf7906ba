#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// UIOutlet, SpriteAtlasList, ModelOutlet, ModelClick, and the screen adaptation components the
// UI root carries.
void RegisterUIWindowComponents(eng::ComponentRegistry& registry);

}  // namespace gf
