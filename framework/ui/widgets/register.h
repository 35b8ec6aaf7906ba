#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// GFUILangText, FontDealTool, ButtonScale, BtnChildGray, ReverseMark, UIPolygonImage,
// materialGroup, UILangText, MeshLangText, MLangImage.
void RegisterUIWidgetComponents(eng::ComponentRegistry& registry);

}  // namespace gf
