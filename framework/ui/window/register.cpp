#include "framework/ui/window/register.h"

#include "engine/core/registry.h"
#include "framework/ui/screen/register.h"
#include "framework/ui/window/model_outlet.h"
#include "framework/ui/window/ui_outlet.h"

namespace gf {

void RegisterUIWindowComponents(eng::ComponentRegistry& registry) {
    registry.add<UIOutlet>();
    registry.add<SpriteAtlasList>();
    registry.add<ModelOutlet>();
    registry.add<ModelClick>();
    // The UI root template carries the notch adaptor.
    RegisterUIScreenComponents(registry);
}

}  // namespace gf
