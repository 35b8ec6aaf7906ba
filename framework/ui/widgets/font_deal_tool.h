// FontDealTool: the main scene's font switch for Korean. Windows, items and board objects call
// ChangeFont with their root when they are made; with Korean chosen and a Korean font set, every
// mesh text under the root takes that font and the Korean copy of its effect material.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace eng {
class Object;
}

namespace gf {

class FontDealTool : public eng::Component {
    ENG_COMPONENT(FontDealTool)
public:
    // The last tool created; none when the scene has none.
    static FontDealTool* I();
    // I()->ChangeFont(root) when there is a tool; nothing otherwise.
    static void ChangeFontIfAny(eng::Object& root);

    eng::AssetRef<eng::Font> tMP_FontAssetKO;
    std::vector<std::string> materialEffName;
    std::vector<eng::AssetRef<eng::Material>> materialEffKO;  // index-aligned with the names

    void fields(eng::Fields& f) override;
    void ChangeFont(eng::Object& root);

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace gf
