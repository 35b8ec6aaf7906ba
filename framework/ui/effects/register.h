#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// TextVerticalGradientThreeColor, TextVerticalGradientTwoColor, MyOutline.
void RegisterUIEffectComponents(eng::ComponentRegistry& registry);

}  // namespace gf
