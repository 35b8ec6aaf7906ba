/*
 * Maps points between world, viewport and screen space from the camera's settings and its object's
 * pose, and lists the enabled cameras by depth. view() gathers the projection into one value that
 * the world-to-screen direction uses; the way back computes from the live settings. Viewport
 * coordinates run from 0 to 1 across the camera's rectangle, and z carries the depth in front of
 * the camera.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enabled_set.h"
#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

void Camera::fields(Fields& f) {
    f.field("orthographic", orthographic);
    f.field("orthographicSize", orthographicSize);
    f.field("fieldOfView", fieldOfView);
    f.field("depth", depth);
    f.field("cullingMask", cullingMask);
    f.field("clearFlags", clearFlags);
    f.field("backgroundColor", backgroundColor);
    f.field("nearClipPlane", nearClipPlane);
    f.field("farClipPlane", farClipPlane);
    f.field("viewport", viewport);
}

int Camera::pixelWidth() const {
    // Rounds to whole pixels, halves away from zero: half of a 1281 pixel screen gives 641, while
    // pixelRect() keeps 640.5.
    return static_cast<int>(std::lround(static_cast<float>(app().screen().width) * viewport.width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(
        std::lround(static_cast<float>(app().screen().height) * viewport.height));
}
float Camera::aspect() const {
    // A rectangle without height gives 1 instead of a division by zero.
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight())
                             : 1.f;
}
Rect Camera::pixelRect() const {
    float w = static_cast<float>(app().screen().width),
          h = static_cast<float>(app().screen().height);
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

Camera::View Camera::view() const {
    View v;
    // The pose without scale: camera space is in world units.
    v.worldToCamera =
        Mat4::trs(transform().position(), transform().rotation(), {1, 1, 1}).inverse();
    v.orthographic = orthographic;
    // World units for an orthographic camera, but for a perspective one the half height at depth
    // 1: a field of view of 60 degrees gives about 0.577.
    v.halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * kDeg2Rad / 2);
    v.aspect = aspect();
    v.rect = pixelRect();
    v.origin = {v.rect.x + 0.5f * v.rect.width, v.rect.y + 0.5f * v.rect.height};
    // Pixels per world unit, at depth 1 in perspective. A 1920 by 1080 rectangle with a half
    // height of 5 gives 108 on both axes.
    v.scale = {v.rect.width / (2 * v.halfHeight * v.aspect), v.rect.height / (2 * v.halfHeight)};
    // The key changes only when the view does, so equal keys mean an unchanged view. Key 0 means
    // none was given, and the next call tries again.
    if (last_.key == 0 || !v.sameAs(last_)) {
        last_ = v;
        last_.key = Player::hasCurrent() ? world().nextCacheKey() : 0;
    }
    v.key = last_.key;
    return v;
}

bool Camera::View::sameAs(const View& o) const {
    // Floats are compared exactly, so the smallest move counts as a change. The key itself is left
    // out of the comparison.
    for (int i = 0; i < 16; ++i)
        if (worldToCamera.m[i] != o.worldToCamera.m[i]) return false;
    return orthographic == o.orthographic && halfHeight == o.halfHeight && aspect == o.aspect &&
           rect == o.rect && origin == o.origin && scale == o.scale;
}

Vec3 Camera::View::toViewport(Vec3 world) const {
    // Camera space: x right, y up, z forward (the camera looks down +z, as 2D scenes expect).
    Vec3 local = worldToCamera.point(world);
    // The visible height grows with depth in perspective. The lower bound avoids dividing by zero
    // and mirroring points behind the camera; their returned z still shows that they are behind.
    float halfH = orthographic ? halfHeight : std::max(local.z, 1e-6f) * halfHeight;
    float halfW = halfH * aspect;
    return {0.5f + local.x / (2 * halfW), 0.5f + local.y / (2 * halfH), local.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    return view().toViewport(world);
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    // The inverse of toViewport(), with vp.z as the depth. In perspective, depth 0 puts every
    // point at the camera's position.
    float halfH = orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * kDeg2Rad / 2);
    float halfW = halfH * aspect();
    Vec3 local{(vp.x - 0.5f) * 2 * halfW, (vp.y - 0.5f) * 2 * halfH, vp.z};
    return transform().position() + transform().rotation().rotate(local);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return view().toScreen(world);
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    Rect r = pixelRect();
    // With a rectangle starting at 100 and 400 wide, x = 300 becomes 0.5. An empty rectangle gives
    // 0.
    return viewportToWorldPoint(
        {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z});
}

Vec3 Camera::screenToWorldAtZ(Vec2 s, float worldZ) const {
    Vec3 a = screenToWorldPoint({s.x, s.y, nearClipPlane});
    Vec3 b = screenToWorldPoint({s.x, s.y, farClipPlane});
    float dz = b.z - a.z;
    // The line of sight runs parallel to the plane, so no crossing can be computed; the near
    // point's x and y stand in.
    if (std::fabs(dz) < 1e-6f) return {a.x, a.y, worldZ};
    // With a.z = -9, b.z = 91 and worldZ = 0, t is 0.09. It is not clamped, so planes outside the
    // clip range are reached by extending the line.
    float t = (worldZ - a.z) / dz;
    return a + (b - a) * t;
}

void Camera::enableChanged(bool on) {
    EnabledSet<Camera>::of(player()).set(this, on);
}

void Camera::collect(std::vector<Camera*>& out) {
    // The caller's vector is reused, so repeated calls can avoid the allocation that all() makes.
    out.clear();
    for (Camera* c : EnabledSet<Camera>::of(player()).ordered())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Insertion sort keeps equal depths in tree order and needs no buffer.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

std::vector<Camera*> Camera::all() {
    std::vector<Camera*> cams;
    collect(cams);
    return cams;
}

Camera* Camera::main() {
    // The first of collect()'s order (lowest depth, then tree order) among the tagged ones,
    // else among all, found in one pass: text asks for it per draw.
    Camera *tagged = nullptr, *first = nullptr;
    for (Camera* c : EnabledSet<Camera>::of(player()).ordered()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!first || c->depth < first->depth) first = c;
        // Depth is tested first, so the tag is compared only for cameras that could win. The
        // strict comparison keeps the earlier camera on a tie.
        if ((!tagged || c->depth < tagged->depth) && c->object().compareTag("Main")) tagged = c;
    }
    // Null when no camera is active and enabled.
    return tagged ? tagged : first;
}

}  // namespace eng
