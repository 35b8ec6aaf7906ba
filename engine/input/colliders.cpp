/*
 * Tests points and rays against 2D shapes and turns pointer presses into MouseHandler calls.
 * Collider moves a query into local space, lets the shape answer through containsLocal() and
 * rayLocal(), and moves a ray's hit back to world space. The world queries walk the player's set
 * of enabled colliders, which enableChanged() keeps up to date. updateWorldPointer() uses them to
 * find the object under the pointer and remembers the pressed one until the release.
 */
#include "engine/input/colliders.h"

#include <cmath>

#include "engine/core/enabled_set.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace eng {

void Collider::fields(Fields& f) {
    f.field("offset", offset);
    f.field("isTrigger", isTrigger);
}

bool Collider::overlapPoint(Vec2 world) const {
    // The point takes the object's own z, so the query ignores depth. The offset comes off after
    // the transform, which makes it a local length that scales with the object.
    Vec3 local = transform().worldToLocal().point({world.x, world.y, transform().position().z});
    return containsLocal(local.xy() - offset);
}

std::optional<RaycastHit2D> Collider::raycast(Vec2 origin, Vec2 direction,
                                              float maxDistance) const {
    float len = direction.length();
    if (len <= 0) return std::nullopt;
    Vec2 dir = direction / len;
    Mat4 toLocal = transform().worldToLocal();
    float z = transform().position().z;
    Vec2 p = toLocal.point({origin.x, origin.y, z}).xy() - offset;
    // The local direction is not normalised again, so t stays a world distance. For a unit box
    // scaled by 2 and a ray from x = -5 along +x, p.x is -2.5 and d.x is 0.5; the hit is at t = 4,
    // world x = -1.
    Vec2 d = toLocal.vector({dir.x, dir.y, 0}).xy();
    auto hit = rayLocal(p, d);
    if (!hit) return std::nullopt;
    Mat4 toWorld = transform().localToWorld();
    Vec2 point = toWorld.point(Vec3(p + d * hit->first + offset)).xy();
    float dist = Vec2::dot(point - origin, dir);
    if (dist < 0 || dist > maxDistance) return std::nullopt;
    // Normals go through the inverse transpose; for the 2D parts that is the local inverse.
    Vec2 n{toLocal.m[0] * hit->second.x + toLocal.m[1] * hit->second.y,
           toLocal.m[4] * hit->second.x + toLocal.m[5] * hit->second.y};
    float nl = n.length();
    RaycastHit2D out{const_cast<Collider*>(this), point, nl > 0 ? n / nl : Vec2{}, dist};
    return out;
}

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    f.field("size", size);
}

bool BoxCollider::containsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

// Clips the ray against the x and y slabs: the latest entry and the earliest exit bound the part
// inside the box. A start inside hits at once, with a normal facing back along the ray.
std::optional<std::pair<float, Vec2>> BoxCollider::rayLocal(Vec2 p, Vec2 d) const {
    if (containsLocal(p)) return std::pair{0.f, -d};
    float tmin = -1e30f, tmax = 1e30f;
    Vec2 normal;
    const float o[2] = {p.x, p.y}, v[2] = {d.x, d.y}, h[2] = {size.x / 2, size.y / 2};
    for (int a = 0; a < 2; ++a) {
        // A ray parallel to this pair of sides misses if it starts outside them; otherwise the
        // axis sets no limit.
        if (std::fabs(v[a]) < 1e-12f) {
            if (std::fabs(o[a]) > h[a]) return std::nullopt;
            continue;
        }
        float t1 = (-h[a] - o[a]) / v[a], t2 = (h[a] - o[a]) / v[a];
        float sign = -1;
        // A ray going in the negative direction meets the far side first, so the entry and the
        // normal's sign swap.
        if (t1 > t2) std::swap(t1, t2), sign = 1;
        if (t1 > tmin) {
            tmin = t1;
            normal = a == 0 ? Vec2{sign, 0} : Vec2{0, sign};
        }
        tmax = std::min(tmax, t2);
    }
    // The start is known to be outside, so a negative entry means the box lies behind the ray.
    if (tmin > tmax || tmin < 0) return std::nullopt;
    return std::pair{tmin, normal};
}

void CircleCollider::fields(Fields& f) {
    Collider::fields(f);
    f.field("radius", radius);
}

bool CircleCollider::containsLocal(Vec2 p) const {
    return Vec2::dot(p, p) <= radius * radius;
}

std::optional<std::pair<float, Vec2>> CircleCollider::rayLocal(Vec2 p, Vec2 d) const {
    if (containsLocal(p)) return std::pair{0.f, -d};
    float a = Vec2::dot(d, d), b = 2 * Vec2::dot(p, d), c = Vec2::dot(p, p) - radius * radius;
    float disc = b * b - 4 * a * c;
    if (disc < 0 || a <= 0) return std::nullopt;
    // The smaller root is the entry. With p = (-2, 0), d = (1, 0) and radius 0.5, disc is 16 - 15
    // = 1 and t = (4 - 1) / 2 = 1.5.
    float t = (-b - std::sqrt(disc)) / (2 * a);
    if (t < 0) return std::nullopt;
    return std::pair{t, (p + d * t) / radius};
}

void PolygonCollider::fields(Fields& f) {
    Collider::fields(f);
    f.field("points", points);
}

bool PolygonCollider::containsLocal(Vec2 p) const {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        Vec2 a = points[i], b = points[j];
        // Even-odd rule: each edge crossed to the right of p flips the result. The y test is
        // strict on one side only, so a shared corner isn't counted twice and a horizontal edge
        // never reaches the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

std::optional<std::pair<float, Vec2>> PolygonCollider::rayLocal(Vec2 p, Vec2 d) const {
    if (points.size() < 3) return std::nullopt;
    if (containsLocal(p)) return std::pair{0.f, -d};
    std::optional<std::pair<float, Vec2>> best;
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        Vec2 e = b - a;
        // Solves p + d t = a + e s by cross products; a den near zero means the edge is parallel
        // to the ray or has no length.
        float den = d.x * e.y - d.y * e.x;
        if (std::fabs(den) < 1e-12f) continue;
        Vec2 ap = a - p;
        float t = (ap.x * e.y - ap.y * e.x) / den;
        float s = (ap.x * d.y - ap.y * d.x) / den;
        if (t < 0 || s < 0 || s > 1) continue;
        if (!best || t < best->first) {
            Vec2 n{e.y, -e.x};
            // Flipped to face the ray, so the points may be listed in either winding order.
            if (Vec2::dot(n, d) > 0) n = -n;
            best = std::pair{t, n / n.length()};
        }
    }
    return best;
}

void Collider::enableChanged(bool on) {
    EnabledSet<Collider>::of(player()).set(this, on);
}

namespace {
// The enabled colliders in tree order (callers still skip one whose object is being destroyed).
const std::vector<Collider*>& liveColliders() {
    return EnabledSet<Collider>::of(player()).ordered();
}
}  // namespace

std::vector<Collider*> overlapPointAll(Vec2 p) {
    std::vector<Collider*> all;
    for (Collider* c : liveColliders())
        if (c->isActiveAndEnabled() && c->overlapPoint(p)) all.push_back(c);
    // Lowest z first, which is the one overlapPoint() returns; the stable sort keeps tree order
    // among equal z.
    std::stable_sort(all.begin(), all.end(), [](Collider* a, Collider* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    return all;
}

Collider* overlapPoint(Vec2 p) {
    auto all = overlapPointAll(p);
    return all.empty() ? nullptr : all.front();
}

std::optional<RaycastHit2D> raycast2D(Vec2 origin, Vec2 direction, float maxDistance) {
    std::optional<RaycastHit2D> best;
    for (Collider* c : liveColliders()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto hit = c->raycast(origin, direction, maxDistance))
            if (!best || hit->distance < best->distance) best = hit;
    }
    return best;
}

namespace {
struct WorldPointerState {
    Ref<Object> pressed;
};

// Looks for MouseHandler by cast because it is a separate interface, not a Component. The enabled
// check is made just before each call, so a handler can switch off a later one. A null object is
// ignored.
template <class Fn>
void sendMouse(Object* o, Fn fn) {
    if (!o) return;
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<MouseHandler*>(c.get()))
            if (!c->destroyed() && c->enabled()) fn(*h);
}
}  // namespace

void updateWorldPointer(Input& in, bool overUi) {
    if (!Player::hasCurrent()) return;
    auto* state = player().get<WorldPointerState>();
    if (!state) state = &player().set(std::make_shared<WorldPointerState>());
    const Touch* t = in.touchCount() > 0 ? &in.touch(0) : nullptr;
    bool down = t ? t->phase == TouchPhase::Began : in.getMouseButtonDown(0);
    bool up = t ? t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled
                : in.getMouseButtonUp(0);
    if (!down && !up) return;
    overUi = overUi || (in.uiBlocks && in.uiBlocks());
    Vec2 pos = t ? t->position : in.mousePosition().xy();
    // Looked up even when the UI has the pointer, since a release still has to be compared with
    // the pressed object.
    Object* under = nullptr;
    if (Camera* cam = Camera::main())
        if (Collider* c = overlapPoint(cam->screenToWorldAtZ(pos, 0).xy())) under = &c->object();
    if (down && !overUi && under) {
        state->pressed = Ref<Object>(under);
        sendMouse(under, [](MouseHandler& h) { h.onMouseDown(); });
    }
    if (up) {
        // Cleared before the handlers run. A press on A released over B gives A onMouseUp() but no
        // onTapRelease(); a press taken by the UI stored nothing, so its release reaches no one.
        Object* pressed = state->pressed.get();
        state->pressed.reset();
        sendMouse(pressed, [](MouseHandler& h) { h.onMouseUp(); });
        if (pressed && pressed == under)
            sendMouse(pressed, [](MouseHandler& h) { h.onTapRelease(); });
    }
}

}  // namespace eng
