// GuideView: on the guide window's mask image; places the hole and the tap catcher on a target.
#pragma once

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "game/play/guide/event_permeate.h"

namespace game {

class GuideView : public eng::Component {
    ENG_COMPONENT(GuideView)
public:
    void fields(eng::Fields& f) override { f.field("guideEventPermeate", guideEventPermeate); }

    void SetTarget(eng::RectTransform* target);
    // The mask image's material (the guide window hands it an own copy first).
    void SetMaskMaterial(std::shared_ptr<eng::Material> m) { material_ = std::move(m); }

    eng::Ref<eng::RectTransform> Target;
    eng::Ref<EventPermeate> guideEventPermeate;

protected:
    void awake() override;

private:
    std::shared_ptr<eng::Material> material_;
};

}  // namespace game
