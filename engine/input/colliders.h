// 2D colliders for taps on world objects: box, circle and polygon, tested in world space
// through the object's transform (rotation and scale included).
//
//   if (auto* c = eng::overlapPoint(camera.screenToWorldAtZ(tap, 0).xy())) ...
//   if (auto hit = eng::raycast2D(origin, {1, 0}, 10)) hit->collider ...
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

class Collider;

struct RaycastHit2D {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
};

class Collider : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;
    void fields(Fields& f) override;

    bool overlapPoint(Vec2 world) const;
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float maxDistance) const;

protected:
    void enableChanged(bool on) override;
    // In the collider's local space (offset removed).
    virtual bool containsLocal(Vec2 p) const = 0;
    // Nearest entry of the local ray p + d t, t >= 0: the t and the local normal.
    virtual std::optional<std::pair<float, Vec2>> rayLocal(Vec2 p, Vec2 d) const = 0;
};

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    Vec2 size{1, 1};
    void fields(Fields& f) override;

protected:
    bool containsLocal(Vec2 p) const override;
    std::optional<std::pair<float, Vec2>> rayLocal(Vec2 p, Vec2 d) const override;
};

class CircleCollider : public Collider {
    ENG_COMPONENT(CircleCollider)
public:
    float radius = 0.5f;
    void fields(Fields& f) override;

protected:
    bool containsLocal(Vec2 p) const override;
    std::optional<std::pair<float, Vec2>> rayLocal(Vec2 p, Vec2 d) const override;
};

class PolygonCollider : public Collider {
    ENG_COMPONENT(PolygonCollider)
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void fields(Fields& f) override;

protected:
    bool containsLocal(Vec2 p) const override;
    std::optional<std::pair<float, Vec2>> rayLocal(Vec2 p, Vec2 d) const override;
};

// Over every active collider of the world: the first containing the point (highest z first
// among several: the one nearest a camera looking down +z), every one, or the nearest ray hit.
Collider* overlapPoint(Vec2 world);
std::vector<Collider*> overlapPointAll(Vec2 world);
std::optional<RaycastHit2D> raycast2D(Vec2 origin, Vec2 direction, float maxDistance = 1e9f);

// Components on collider objects that want presses from the pointer: the world pointer system
// (startInput adds it) calls these for touch 0 / the left button through Camera::main().
class MouseHandler {
public:
    virtual ~MouseHandler() = default;
    virtual void onMouseDown() {}
    virtual void onMouseUp() {}
    // Released over the object it was pressed on.
    virtual void onTapRelease() {}
};

class Input;
// Runs the world pointer for one frame (startInput adds it to Phase::Input, after the UI).
// A press the UI takes (Input::uiBlocks) reaches no collider.
void updateWorldPointer(Input& input, bool overUi);

}  // namespace eng
