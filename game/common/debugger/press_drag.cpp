/*
 * Finds where a press began and measures its drag, asking the GUI pointer first and the input
 * layer only when the GUI has none. CapturePress must have stored downPos before DragDelta's
 * result means anything.
 */
#include "game/common/debugger/press_drag.h"

#include "engine/gui/gui.h"
#include "engine/input/input.h"

namespace game {

// Presses on the debugger's own windows stay with the GUI; the input layer sees the others.
void CapturePress(eng::Vec2& downPos) {
    if (const eng::gui::Pointer p = eng::gui::pointer(); p.pressed) {
        downPos = p.position;
        return;
    }
    eng::Input* in = eng::input();
    if (!in) return;
    if (in->phoneMode) {
        if (in->touchCount() == 1 && in->touch(0).phase == eng::TouchPhase::Began)
            downPos = in->touch(0).position;
        return;
    }
    if (in->getMouseButtonDown(0)) {
        auto p = in->mousePosition();
        downPos = {p.x, p.y};
    }
}

eng::Vec2 DragDelta(const eng::Vec2& downPos, eng::Vec2* pointer) {
    eng::Input* in = eng::input();
    const eng::gui::Pointer gp = eng::gui::pointer();
    // A held GUI pointer is enough on its own, so a null input layer ends the call only without
    // one.
    if (!in && !gp.held) return {};
    eng::Vec2 at;
    if (gp.held) {
        at = gp.position;
    } else if (in->phoneMode) {
        if (in->touchCount() != 1) return {};
        at = in->touch(0).position;
    } else {
        if (!in->getMouseButton(0)) return {};
        auto p = in->mousePosition();
        at = {p.x, p.y};
    }
    // Reached only while the press lasts; the early returns leave pointer unwritten.
    if (pointer) *pointer = at;
    return {at.x - downPos.x, at.y - downPos.y};
}

}  // namespace game
