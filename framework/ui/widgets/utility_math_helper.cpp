/*
 * Provides stateless helpers for curves, a quad hit test and stopping tweens.
 */
#include "framework/ui/widgets/utility_math_helper.h"

namespace gf {

eng::Vec3 UtilityMathHelper::BesierTwo(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float t) {
    eng::Vec3 a = p0 + (p1 - p0) * t, b = p1 + (p2 - p1) * t;
    return a + (b - a) * t;
}

bool UtilityMathHelper::GetIntersectRect(const std::vector<eng::Vec3>& quad,
                                         const std::vector<eng::Vec3>& points) {
    for (auto& p : points)
        if (IsInsideQuad(p, quad)) return true;
    return false;
}

bool UtilityMathHelper::IsInsideQuad(eng::Vec3 point, const std::vector<eng::Vec3>& quad) {
    // Fewer than four corners contain nothing.
    if (quad.size() < 4) return false;
    eng::Vec3 u[4];
    for (int i = 0; i < 4; ++i) {
        eng::Vec3 d = quad[static_cast<std::size_t>(i)] - point;
        float l = d.length();
        // A point on a corner gets a zero vector, so its cross products are 0 and the strict tests
        // fail.
        u[i] = l < 0.00001f ? eng::Vec3{} : d / l;
    }
    auto c = [](eng::Vec3 a, eng::Vec3 b) { return a.z * b.x - a.x * b.z; };
    // The signs fix the winding: with x right and z up, corners 0 to 3 are top left, bottom left,
    // top right, bottom right.
    return c(u[1], u[0]) > 0 && c(u[0], u[2]) > 0 && c(u[3], u[1]) > 0 && c(u[2], u[3]) > 0;
}

void UtilityMathHelper::KillTween(eng::TweenHandle& tween, bool complete) {
    if (tween && tween->isActive()) tween->kill(complete);
    // Cleared even when the tween had already ended.
    tween = nullptr;
}

}  // namespace gf
