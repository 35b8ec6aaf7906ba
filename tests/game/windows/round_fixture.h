// The round after a level's orders: the windows of the completion chain, found open and bound,
// and worked by tapping their buttons as a player would.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/events.h"
#include "framework/ui/window/ui_module.h"
#include "tests/game/start/scripted_level.h"

namespace game::test {

template <class W>
std::shared_ptr<W> OpenBound() {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    auto w = ui ? ui->GetUI<W>() : nullptr;
    return w && w->isInstance && !w->IsClosing() ? w : nullptr;
}

inline bool Tap(eng::Button* button) {
    if (!button || !button->object().activeInHierarchy()) return false;
    button->onClick.invoke();
    return true;
}

// A tap on the control as the event system delivers it (a video button takes taps only so).
inline void PointerTap(eng::Component& control) {
    eng::PointerEvent e;
    eng::execute<eng::PointerClickHandler>(
        &control.object(), [&](eng::PointerClickHandler& h) { h.onPointerClick(e); });
}

inline bool AnyWindowOpen(const std::string& name) {
    auto* ui = gf::GameFrameEntry::HaveModule<gf::UIModule>();
    return ui && ui->GetUI(name) != nullptr;
}

}  // namespace game::test
