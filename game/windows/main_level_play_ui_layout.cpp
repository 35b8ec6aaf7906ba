/*
 * Turns the measured input into positions by arithmetic alone, without touching a UI object.
 */
#include "game/windows/main_level_play_ui_layout.h"

#include <algorithm>

namespace game {

LevelPlayLayout SolveLevelPlayLayout(const LevelPlayLayoutInput& in) {
    LevelPlayLayout out;
    float ratio = in.rootWidth > 0 ? in.rootHeight / in.rootWidth : 0;
    out.tall = ratio > kWideRatio;
    if (out.tall) {
        out.k = ratio / 2.3333333f;
        // A 1080 x 2520 screen has ratio 2.333, so k is about 1, the gap about 100 and the grid
        // about 1040 high.
        out.gap = std::max(40.0f, out.k * 60 + 40);
    }
    float g = out.gap;
    out.gridHeight = 2 * g + 840;
    out.places.reserve(std::size_t(std::max(0, in.places)));
    // Five places fill a row: with gap 40, places 0 to 4 get y 320 and 5 to 9 get y 0.
    for (int j = 0; j < in.places; ++j)
        out.places.push_back({kBoxColumnX[std::size_t(j % 5)], (g + 280) * float(1 - j / 5)});
    out.upY = in.upY;
    out.downY = in.downY;
    if (!out.tall) return out;
    float d = in.oneEndedNotch ? -in.notchAnchoredY : 0;
    float H = in.rootHeight, h = out.gridHeight, y0 = in.gridY, f = in.counterParentY;
    float a = out.k * 120 + 95 + d;
    // If the group would pass the top edge less the notch, it is set to end exactly there.
    out.upY = a + (h / 2 + y0) + f > H / 2 - d ? H / 2 - d - (h / 2 + y0) - f : a;
    float b = -13 - out.k * 120;
    out.downY = (h / 2 - y0) - b + 400 > H / 2 ? -(H / 2 - (h / 2 - y0) - 400) : b;
    return out;
}

}  // namespace game
