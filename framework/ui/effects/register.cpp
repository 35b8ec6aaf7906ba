/*
 * Adds the UI effect components to the registry by type; a new effect component needs its own line
 * here to be registered along with them.
 */
#include "framework/ui/effects/register.h"

#include "engine/core/registry.h"
#include "framework/ui/effects/circle_text.h"
#include "framework/ui/effects/my_outline.h"
#include "framework/ui/effects/text_gradients.h"

namespace gf {

void RegisterUIEffectComponents(eng::ComponentRegistry& registry) {
    registry.add<TextVerticalGradientThreeColor>();
    registry.add<TextVerticalGradientTwoColor>();
    registry.add<MyOutline>();
    registry.add<MeshTextOnACircleCurve>();
    registry.add<MeshTextSpecialDeal>();
    registry.add<Test>();
}

}  // namespace gf
