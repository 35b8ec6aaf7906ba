/*
 * Writes circle or rectangle holes into the mask material through keywords and vectors. Without a
 * material nothing is dug.
 */
#include "game/play/guide/hole_shapes.h"

#include "engine/ui/rect_transform.h"
#include "game/play/guide/force_guide_ctrl.h"

namespace game {

eng::Vec2 CanvasLocalPoint(eng::Vec2 screenPoint) {
    eng::Vec2 local = screenPoint;
    // A failed conversion may leave a partial result, so the screen point is put back.
    if (eng::RectTransform* canvas = ForceGuideCtrl::I().UICanvasRect())
        if (!canvas->screenPointToLocal(screenPoint, local)) local = screenPoint;
    return local;
}

void CircleHoleShape::DigHole() {
    if (!material) return;
    material->enableKeyword("GuideCircle");
    material->disableKeyword("GuideRect");
    material->setFloat("_R", radius);
    eng::Vec2 p = CanvasLocalPoint(center);
    material->setVector("_Center", {p.x, p.y, radius * 0.5f, radius * 0.5f});
}

void RectHoleShape::DigHole() {
    if (!material) return;
    // Drops the second hole of an earlier step, so DigHole_Add has to come after DigHole.
    material->disableKeyword("DoubleRect");
    material->disableKeyword("GuideCircle");
    material->enableKeyword("GuideRect");
    if (cornerRadius > 0) {
        material->enableKeyword("RectCorner");
        material->setFloat("_CornerRadius", cornerRadius);
    } else {
        material->disableKeyword("RectCorner");
    }
    eng::Vec2 p = CanvasLocalPoint(center);
    // The shader gets half sizes: a 200 by 80 hole is stored as 100 and 40.
    material->setVector("_Center", {p.x, p.y, width * 0.5f, height * 0.5f});
}

void RectHoleShape::DigHole_Add(eng::Vec2 screenPoint) {
    if (!material) return;
    material->enableKeyword("DoubleRect");
    eng::Vec2 p = CanvasLocalPoint(screenPoint);
    material->setVector("_Center1", {p.x, p.y, width * 0.5f, height * 0.5f});
}

}  // namespace game
