// UtilityMathHelper: the Bezier formulas that move cards along curves, a point-in-quad test on
// the x-z plane, and the tween-stopping helper.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/motion/tween.h"

namespace gf {

class UtilityMathHelper {
public:
    static eng::Vec3 BesierOne(eng::Vec3 p0, eng::Vec3 p1, float t) { return p0 + (p1 - p0) * t; }
    static eng::Vec3 BesierTwo(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float t);
    static eng::Vec3 BesierTwoTan(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float t) {
        return (p2 - p1) * (2 * t) + (p1 - p0) * (2 * (1 - t));
    }
    // True when one of the points lies strictly inside the quad (corners 1 -> 0 -> 2 -> 3).
    static bool GetIntersectRect(const std::vector<eng::Vec3>& quad,
                                 const std::vector<eng::Vec3>& points);
    static bool IsInsideQuad(eng::Vec3 point, const std::vector<eng::Vec3>& quad);
    // Kills the tween (completing it first when asked) while it is live, and clears the handle.
    static void KillTween(eng::TweenHandle& tween, bool complete);
};

}  // namespace gf
