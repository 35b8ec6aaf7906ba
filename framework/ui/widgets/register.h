#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// GFUILangText, FontDealTool.
void RegisterUIWidgetComponents(eng::ComponentRegistry& registry);

}  // namespace gf
