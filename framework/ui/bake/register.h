#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// Bake::BakedAnimator, Bake::TestBakedAnimator.
void RegisterUIBakeComponents(eng::ComponentRegistry& registry);

}  // namespace gf
