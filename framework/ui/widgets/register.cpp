#include "framework/ui/widgets/register.h"

#include "engine/core/registry.h"
#include "framework/ui/widgets/gf_ui_lang_text.h"

namespace gf {

void RegisterUIWidgetComponents(eng::ComponentRegistry& registry) {
    registry.add<GFUILangText>();
}

}  // namespace gf
