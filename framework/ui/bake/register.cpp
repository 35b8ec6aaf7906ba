#include "framework/ui/bake/register.h"

#include "engine/core/registry.h"
#include "framework/ui/bake/baked_animator.h"

namespace gf {

void RegisterUIBakeComponents(eng::ComponentRegistry& registry) {
    registry.add<Bake::BakedAnimator>();
    registry.add<Bake::TestBakedAnimator>();
}

}  // namespace gf
