// The login's scene components: the logout window, the age-rating badge and LoginTest.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game::login {

void RegisterLoginComponents(eng::ComponentRegistry& registry);

}  // namespace game::login
