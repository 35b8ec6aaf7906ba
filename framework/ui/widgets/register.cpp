/*
 * Adds this folder's UI components to the registry the caller passes in, by type.
 */
#include "framework/ui/widgets/register.h"

#include "engine/core/registry.h"
#include "framework/ui/widgets/answer_text.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/widgets/gf_ui_lang_text.h"
#include "framework/ui/widgets/image_text.h"
#include "framework/ui/widgets/lang_components.h"
#include "framework/ui/widgets/press_feedback.h"

namespace gf {

// A new widget component needs both its header included above and a line here. The registry is
// only borrowed for the call, and nothing is kept in this file.
void RegisterUIWidgetComponents(eng::ComponentRegistry& registry) {
    registry.add<GFUILangText>();
    registry.add<FontDealTool>();
    registry.add<ButtonScale>();
    registry.add<BtnChildGray>();
    registry.add<ReverseMark>();
    registry.add<UIPolygonImage>();
    registry.add<materialGroup>();
    registry.add<UILangText>();
    registry.add<MeshLangText>();
    registry.add<MLangImage>();
    registry.add<AnswerText>();
    registry.add<ImageText>();
}

}  // namespace gf
