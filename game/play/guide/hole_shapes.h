// The holes of the guide mask: each shape writes itself into the mask's material, centred on a
// screen point that it turns into the UI canvas's local units.
#pragma once

#include <memory>

#include "engine/assets/types.h"
#include "engine/core/math.h"

namespace game {

class IHoleShape {
public:
    virtual ~IHoleShape() = default;
    virtual void SetMaterial(std::shared_ptr<eng::Material> material) = 0;
    virtual void DigHole() = 0;
};

class CircleHoleShape : public IHoleShape {
public:
    CircleHoleShape(float radius, eng::Vec2 center) : radius(radius), center(center) {}
    void SetMaterial(std::shared_ptr<eng::Material> m) override { material = std::move(m); }
    void DigHole() override;

    std::shared_ptr<eng::Material> material;
    float radius = 0;
    eng::Vec2 center;  // screen pixels
};

class RectHoleShape : public IHoleShape {
public:
    RectHoleShape(float width, float height, eng::Vec2 center, float cornerRadius)
        : width(width), height(height), cornerRadius(cornerRadius), center(center) {}
    void SetMaterial(std::shared_ptr<eng::Material> m) override { material = std::move(m); }
    void DigHole() override;
    // A second hole of the same size at another screen point.
    void DigHole_Add(eng::Vec2 screenPoint);

    std::shared_ptr<eng::Material> material;
    float width = 0, height = 0, cornerRadius = 0;
    eng::Vec2 center;  // screen pixels
};

// A screen point in the UI canvas's local units (the point itself without a canvas).
eng::Vec2 CanvasLocalPoint(eng::Vec2 screenPoint);

}  // namespace game
