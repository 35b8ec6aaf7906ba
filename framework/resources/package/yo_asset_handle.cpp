/*
 * Wraps a package load handle so that a missing handle or a failed load gives empty results
 * instead of a crash.
 */
#include "framework/resources/package/yo_asset_handle.h"

#include "engine/core/template.h"

namespace gf {

eng::Ref<eng::Object> YOAssetHandle::Instantiate(bool active) {
    auto t = std::dynamic_pointer_cast<eng::TemplateAsset>(mainObject());
    if (!t) return {};
    eng::Ref<eng::Object> copy = eng::instantiate(*t, eng::InstantiateOptions{.name = t->name});
    if (copy && !active) copy->setActive(false);
    return copy;
}

const std::string& YOAssetHandle::Error() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return handle_ ? handle_->error() : none;
}

const std::vector<std::shared_ptr<eng::Asset>>& YOAssetHandle::AllAssetObjects() const {
    // One shared empty list serves every wrapper without a handle.
    static const std::vector<std::shared_ptr<eng::Asset>> none;
    return handle_ ? handle_->allAssetObjects() : none;
}

}  // namespace gf
