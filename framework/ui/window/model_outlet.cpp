#include "framework/ui/window/model_outlet.h"

#include "engine/input/input.h"
#include "engine/ui/events.h"

namespace gf {

eng::Object* ModelOutlet::GetNode(const std::string& name) {
    if (!dicOutletInfo_) {
        dicOutletInfo_.emplace();
        for (auto& info : OutletInfos) dicOutletInfo_->emplace(info.NodeName, info.transform);
    }
    auto it = dicOutletInfo_->find(name);
    return it == dicOutletInfo_->end() ? nullptr : it->second.get();
}

bool IsFirstTouchOverUI() {
    eng::Input* in = eng::input();
    eng::EventSystem* es = eng::EventSystem::current();
    if (!in || !es || in->touchCount() == 0) return false;
    return es->pointerOverUi(in->touch(0).fingerId);
}

void ModelClick::OnClick() {
    if (IsFirstTouchOverUI() && NeedCheck()) return;
    clickEvents.invoke();
}

}  // namespace gf
