/*
 * Adds the login's component types to the caller's registry; a further login component needs its
 * own add call here to be registered with them.
 */
#include "game/common/login/register.h"

#include "engine/core/registry.h"
#include "game/common/login/login_out_ui.h"
#include "game/common/login/login_test_component.h"
#include "game/common/login/under_age_limit_level.h"

namespace game::login {

void RegisterLoginComponents(eng::ComponentRegistry& registry) {
    registry.add<LoginOutUI>();
    registry.add<UnderAgeLimitLevel>();
    registry.add<LoginTest>();
}

}  // namespace game::login
