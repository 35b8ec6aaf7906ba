/*
 * Grows a pixel rectangle to cover another and limits it to a target's size.
 */
#include "engine/render/pixel_box.h"

#include <algorithm>

namespace eng {

void PixelBox::add(const PixelBox& o) {
    if (o.empty()) return;
    // Otherwise an empty box's coordinates would stretch the union.
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

void PixelBox::clampTo(int width, int height) {
    x0 = std::clamp(x0, 0, width), x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height), y1 = std::clamp(y1, 0, height);
}

}  // namespace eng
