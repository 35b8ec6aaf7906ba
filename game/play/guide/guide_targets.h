// Where the guide's targets are on screen: the level-play window's rectangles.
#pragma once

#include "engine/ui/rect_transform.h"

namespace game {

enum class GuideTargetType;

// The rectangle of a step's target, or none while the level-play window is not up.
eng::RectTransform* GuideTargetRect(GuideTargetType type, int param);
// The level-play window's magnet button (the item step's second hole), or none.
eng::RectTransform* GuideMagnetRect();

}  // namespace game
