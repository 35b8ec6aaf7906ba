// Where the level-play window puts its box places and its outer groups for a screen: tall
// screens (beyond 16:9) get a wider gap between the two rows of boxes and push the groups
// above and below the grid outwards, clear of a notch at one end.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct LevelPlayLayoutInput {
    float rootWidth = 1080, rootHeight = 1920;
    // A notch at one end only: the anchored y of the notch adaptor's rectangle.
    bool oneEndedNotch = false;
    float notchAnchoredY = 0;
    // The grid's anchored y, and the anchored y of the order counter's parent.
    float gridY = 0;
    float counterParentY = 0;
    // Where the template puts the outer groups (kept on screens up to 16:9).
    float upY = 0, downY = 0;
    int places = 10;
};

struct LevelPlayLayout {
    bool tall = false;
    float k = 0;
    float gap = 40;
    float gridHeight = 0;
    std::vector<eng::Vec2> places;
    float upY = 0, downY = 0;
};

inline constexpr std::array<float, 5> kBoxColumnX{-420, -210, 0, 210, 420};
inline constexpr float kWideRatio = 1.7777778f;

LevelPlayLayout SolveLevelPlayLayout(const LevelPlayLayoutInput& in);

}  // namespace game
