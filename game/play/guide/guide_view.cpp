/*
 * Moves the mask's hole and the tap catcher onto one target, working from the target's centre in
 * screen pixels.
 */
#include "game/play/guide/guide_view.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/play/guide/force_guide_ctrl.h"
#include "game/play/guide/hole_shapes.h"

namespace game {

void GuideView::awake() {
    if (auto* img = object().get<eng::Image>()) material_ = img->material();
}

// Does nothing until the material, camera, canvas and target are all there. Without a catcher or
// its parent the hole still moves.
void GuideView::SetTarget(eng::RectTransform* target) {
    ForceGuideCtrl& ctrl = ForceGuideCtrl::I();
    if (!material_ || !ctrl.UICamera() || !ctrl.UICanvasRect() || !target) return;
    Target = eng::Ref<eng::RectTransform>(target);
    EventPermeate* permeate = guideEventPermeate.get();
    if (permeate) permeate->target = eng::Ref<eng::Object>(&target->object());
    eng::Vec2 screen = ctrl.ScreenCenter(*target);
    eng::Vec2 local = CanvasLocalPoint(screen);
    // Clears the last two parts, where the hole shapes store their half sizes.
    material_->setVector("_Center", {local.x, local.y, 0, 0});
    eng::RectTransform* catcher = permeate ? permeate->rect() : nullptr;
    eng::Object* parentObj = catcher ? catcher->object().parent() : nullptr;
    auto* parent = parentObj ? parentObj->get<eng::RectTransform>() : nullptr;
    if (!catcher || !parent) return;
    eng::Vec2 inParent;
    if (!parent->screenPointToLocal(screen, inParent)) return;
    // The catcher covers the target exactly, so taps round the hole stay on the mask.
    catcher->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    catcher->setPivot({0.5f, 0.5f});
    catcher->setSizeDelta(target->rect().size());
    eng::Vec2 parentCenter = parent->rect().center();
    // With centred anchors the position counts from the parent's centre: a point at 70 in a rect
    // from 0 to 100 gives 20.
    catcher->setAnchoredPosition(inParent - parentCenter);
}

}  // namespace game
