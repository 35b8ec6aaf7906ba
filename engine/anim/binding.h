// Animated properties: a property name on an object becomes a float setter.
//
//   "localPosition.x" "localScale.y" "localAngles.z"   transform channels
//   "localPosition" ... without a channel is not animatable: curves are per channel
//   "active"                                               the object's active flag (> 0.5)
//   "<Component>.<field>[.<channel>]"                      an authored field of a component
//        e.g. "Image.color.a", "SpriteRenderer.color.r", "CanvasGroup.alpha"
//
// Component fields are written through the component's own field declaration, so any float,
// int, bool, vector or colour field a type declares can be animated without extra code.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Object;

using FloatSetter = std::function<void(float)>;

// The setter, or none with `error` naming what is missing.
FloatSetter bindProperty(Object& target, std::string_view property, std::string& error);

}  // namespace eng
