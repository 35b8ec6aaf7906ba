/*
 * Answers null for both rectangles, so callers must cope with no target.
 */
#include "game/play/guide_targets.h"

#include "game/play/guide_control.h"

namespace game {

eng::RectTransform* GuideTargetRect(GuideTargetType, int) {
    return nullptr;
}

eng::RectTransform* GuideMagnetRect() {
    return nullptr;
}

}  // namespace game
