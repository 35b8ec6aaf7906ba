// PutCardView: the put-card area where dealt cards appear, with the count of cards still to
// deal.
#pragma once

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/meshtext/mesh_text.h"

namespace game {

class PutCardView : public eng::Component {
    ENG_COMPONENT(PutCardView)
public:
    void fields(eng::Fields& f) override { f.field("texNum", texNum); }
    void SetShow(bool show);
    void SetNum();

    eng::Ref<eng::MeshText> texNum;
    bool isShow = false;

protected:
    void awake() override;
};

}  // namespace game
