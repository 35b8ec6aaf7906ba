// Cameras: orthographic (or perspective) views of the world, drawn in depth order; each sees
// the object layers in its culling mask. Screen points are pixels from the bottom-left, z the
// distance in front of the camera.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace eng {

enum class ClearFlags { SolidColor = 0, Depth = 1, Nothing = 2 };

class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees, when not orthographic
    float depth = 0;
    int cullingMask = -1;  // bit per object layer
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect viewport{0, 0, 1, 1};  // normalised

    void fields(Fields& f) override;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Rect pixelRect() const;
    bool sees(int objectLayer) const { return (cullingMask >> (objectLayer & 31)) & 1; }

    Vec3 worldToScreenPoint(Vec3 world) const;
    // The camera's pose and screen rectangle read once, for mapping many points.
    struct View {
        Mat4 worldToCamera;
        bool orthographic = true;
        float halfHeight = 1;  // orthographic; per unit of depth otherwise
        float aspect = 1;
        Rect rect;
        Vec3 toViewport(Vec3 world) const;
        // Orthographic: screen = origin + camera-space x, y times scale.
        Vec2 origin, scale;
        Vec3 toScreen(Vec3 world) const {
            if (orthographic) {
                Vec3 local = worldToCamera.point(world);
                return {origin.x + local.x * scale.x, origin.y + local.y * scale.y, local.z};
            }
            Vec3 v = toViewport(world);
            return {rect.x + v.x * rect.width, rect.y + v.y * rect.height, v.z};
        }
        // Equal non-zero keys: the same view (what was worked out through one holds for the
        // other); 0: unknown.
        std::uint64_t key = 0;
        bool sameAs(const View& o) const;
    };
    View view() const;
    // screen.z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    // The world point where a screen ray meets the plane z = worldZ.
    Vec3 screenToWorldAtZ(Vec2 screen, float worldZ) const;

    // Active cameras, lowest depth first; main() is the one tagged "Main", else the first.
    // collect fills a kept buffer with the same list.
    static void collect(std::vector<Camera*>& out);
    static std::vector<Camera*> all();
    static Camera* main();

protected:
    void enableChanged(bool on) override;

private:
    // The last view given and its key: a view equal to it keeps the key.
    mutable View last_;
};

}  // namespace eng
