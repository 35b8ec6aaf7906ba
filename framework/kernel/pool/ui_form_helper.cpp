/*
 * Wraps the engine's copy and destroy calls for pooled and window objects; a null asset yields an
 * empty reference, so callers must check the result before using it.
 */
#include "framework/kernel/pool/ui_form_helper.h"

#include "framework/kernel/global/utils.h"

namespace gf::UIFormHelper {

eng::Ref<eng::Object> InstantiateUIForm(eng::Object* asset) {
    return asset ? GlobalEngineAPI::Instantiate(*asset) : eng::Ref<eng::Object>();
}

eng::Ref<eng::Object> InstantiateUIForm(const eng::TemplateAsset* asset) {
    return asset ? eng::instantiate(*asset) : eng::Ref<eng::Object>();
}

void ReleaseUIForm(const void*, eng::Object* instance) {
    GlobalEngineAPI::Destroy(instance);
}

}  // namespace gf::UIFormHelper
