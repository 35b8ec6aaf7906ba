// Every sprite the game's code asks an atlas for by name is in that atlas, as the code loads
// it: the atlas data asset "UIAtlas/<atlas>.asset" (an atlas folder whose atlas.json says
// "asset": true), the sprite named exactly (case-sensitive, no extension). Errors name the
// atlas folder, the sprite and the code that asks for it.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/plan.h"
#include "tools/packer/table_check.h"

namespace packer {

struct CodeSpriteRef {
    std::string atlas;
    std::string sprite;  // empty: the code takes the names from a table (checked with it)
    std::string place;   // the code that asks
};

// The atlas the code loads, or null when the content does not pack it in the loaded form.
const PlannedAsset* codeAtlas(const Plan& plan, const std::string& atlas);

void checkCodeSprites(const Plan& plan, const fs::path& contentDir,
                      const std::vector<CodeSpriteRef>& sprites, TableReport& report);

}  // namespace packer
