/*
 * Each awake overwrites the shared instance, so the last component to wake wins.
 */
#include "game/common/login/login_test_component.h"

#include "engine/core/object.h"

namespace game::login {

void LoginTest::awake() {
    instance_ = eng::Ref<LoginTest>(this);
    object().keepAcrossLoads();
}

}  // namespace game::login
