#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// GFUILangText, FontDealTool, ButtonScale, BtnChildGray, ReverseMark, UIPolygonImage,
// materialGroup.
void RegisterUIWidgetComponents(eng::ComponentRegistry& registry);

}  // namespace gf
