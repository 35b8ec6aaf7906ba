#include "framework/ui/widgets/register.h"

#include "engine/core/registry.h"
#include "framework/ui/widgets/font_deal_tool.h"
#include "framework/ui/widgets/gf_ui_lang_text.h"

namespace gf {

void RegisterUIWidgetComponents(eng::ComponentRegistry& registry) {
    registry.add<GFUILangText>();
    registry.add<FontDealTool>();
}

}  // namespace gf
