// cardsMeshGroup: the grid of box places on the level-play window, one place object per box of
// the board, in board order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace game {

class cardsMeshGroup : public eng::Component {
    ENG_COMPONENT(cardsMeshGroup)
public:
    void fields(eng::Fields& f) override { f.field("cardsMeshItem", cardsMeshItem); }

    // The places in board order; a missing one stays as none so the indices hold.
    std::vector<eng::Object*> Places() const {
        std::vector<eng::Object*> out;
        out.reserve(cardsMeshItem.size());
        for (const auto& ref : cardsMeshItem) out.push_back(ref.get());
        return out;
    }

    std::vector<eng::Ref<eng::Object>> cardsMeshItem;
};

}  // namespace game
