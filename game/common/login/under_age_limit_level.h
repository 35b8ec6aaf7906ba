// UnderAgeLimitLevel: the age-rating badge on a button. When it first becomes active it shows
// the sprite for the rating level the SDK gives (imgs[1] for 12, imgs[2] for 16, imgs[0] for
// any other), or hides the button when the level is 0 or the native information page is used;
// a tap opens the SDK's age-rating notice.
//
//   {"type": "UnderAgeLimitLevel", "fields": {"m_button": "Badge",
//    "imgs": ["UI/AgeBadge/ageOther", "UI/AgeBadge/age12", "UI/AgeBadge/age16"]}}
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/controls.h"

namespace game::login {

class UnderAgeLimitLevel : public eng::Component {
    ENG_COMPONENT(UnderAgeLimitLevel)
public:
    eng::Ref<eng::Button> m_button;
    std::vector<eng::AssetRef<eng::Sprite>> imgs;  // other level, 12, 16

    void fields(eng::Fields& f) override;
    void OnClickBtn();
    // The sprite index of a level: 2 for 16, 1 for 12, 0 otherwise.
    static int SpriteIndex(int level);

protected:
    void start() override;
};

}  // namespace game::login
