// The login's scene components: the logout window and the age-rating badge.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game::login {

void RegisterLoginComponents(eng::ComponentRegistry& registry);

}  // namespace game::login
