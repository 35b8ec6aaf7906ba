/*
 * Adds the screen fitting, notch, camera and curtain components to the caller's registry in one
 * call; a new component of this folder needs its own line here.
 */
#include "framework/ui/screen/register.h"

#include "engine/core/registry.h"
#include "framework/ui/screen/adaptive_bangs.h"
#include "framework/ui/screen/screen_fit.h"
#include "framework/ui/screen/transition_anima.h"

namespace gf {

void RegisterUIScreenComponents(eng::ComponentRegistry& registry) {
    registry.add<AdaptiveBangs>();
    registry.add<CameraAdjust>();
    registry.add<CanvasAdaptive>();
    registry.add<ScreenFitCamera>();
    registry.add<UIBGScaler>();
    registry.add<TransitionAnima>();
}

}  // namespace gf
