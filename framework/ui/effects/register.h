#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// TextVerticalGradientThreeColor, TextVerticalGradientTwoColor, MyOutline,
// MeshTextOnACircleCurve, MeshTextSpecialDeal, Test.
void RegisterUIEffectComponents(eng::ComponentRegistry& registry);

}  // namespace gf
