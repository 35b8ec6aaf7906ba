#pragma once

namespace eng {
class ComponentRegistry;
}

namespace gf {

// GFUILangText, FontDealTool, ButtonScale, BtnChildGray, ReverseMark, UIPolygonImage,
// materialGroup, UILangText, MeshLangText, MLangImage, AnswerText, ImageText.
void RegisterUIWidgetComponents(eng::ComponentRegistry& registry);

}  // namespace gf
