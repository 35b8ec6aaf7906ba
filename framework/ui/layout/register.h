#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// GridLayout_M, VerticalLayout_M, MidLayoutMono.
void RegisterUILayoutComponents(eng::ComponentRegistry& registry);

}  // namespace gf
