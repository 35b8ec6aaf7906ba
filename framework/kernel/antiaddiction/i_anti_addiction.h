// What the SDK layer's user manager calls on the healthy-gaming notice it creates.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace eng {
class Object;
}

namespace gf {

class IAntiAddiction {
public:
    virtual ~IAntiAddiction() = default;
    // UIrect: the window root's rectangle (x, y, width, height).
    virtual void InitAntiAddiction(eng::Object* parent, eng::Rect UIrect, bool isTop,
                                   float OffsetY) = 0;
    // ContentCorlor: an HTML colour (white when empty or not one); txtContent replaces the
    // text when not empty.
    virtual void ShowAntiAddiction(const std::string& ContentCorlor,
                                   const std::string& txtContent) = 0;
    virtual void CloseAntiAddiction() = 0;
};

}  // namespace gf
