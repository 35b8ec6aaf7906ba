// Copies and frees scene objects handed out by pools and window loaders.
#pragma once

#include "engine/core/object.h"
#include "engine/core/template.h"

namespace gf {

namespace UIFormHelper {
// An engine copy of the asset; empty for none.
eng::Ref<eng::Object> InstantiateUIForm(eng::Object* asset);
eng::Ref<eng::Object> InstantiateUIForm(const eng::TemplateAsset* asset);
// Destroys the instance; the asset is not touched. A missing instance is ignored.
void ReleaseUIForm(const void* asset, eng::Object* instance);
}  // namespace UIFormHelper

}  // namespace gf
