/*
 * Finds model nodes by name in a lazily built map and turns presses into clickEvents.
 */
#include "framework/ui/window/model_outlet.h"

#include "framework/kernel/global/utils.h"

namespace gf {

eng::Object* ModelOutlet::GetNode(const std::string& name) {
    if (!dicOutletInfo_) {
        dicOutletInfo_.emplace();
        // emplace keeps the first entry when two share a NodeName.
        for (auto& info : OutletInfos) dicOutletInfo_->emplace(info.NodeName, info.transform);
    }
    auto it = dicOutletInfo_->find(name);
    return it == dicOutletInfo_->end() ? nullptr : it->second.get();
}

void ModelClick::OnClick() {
    if (Utils::IsClickOnUI() && NeedCheck()) return;
    clickEvents.invoke();
}

}  // namespace gf
