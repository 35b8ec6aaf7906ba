#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// GFUILangText.
void RegisterUIWidgetComponents(eng::ComponentRegistry& registry);

}  // namespace gf
