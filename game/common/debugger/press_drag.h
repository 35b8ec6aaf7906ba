// Where the current press began and how far it has moved since, in screen pixels from the
// bottom-left: the single touch on a phone, the primary mouse button elsewhere. The debugger's
// lists scroll by this drag.
#pragma once

#include "engine/core/math.h"

namespace game {

// In the frame a press begins, stores its point in downPos; otherwise leaves it.
void CapturePress(eng::Vec2& downPos);
// While the press lasts, its point (also into pointer) minus downPos; otherwise (0, 0).
eng::Vec2 DragDelta(const eng::Vec2& downPos, eng::Vec2* pointer = nullptr);

}  // namespace game
