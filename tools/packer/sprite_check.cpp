/*
 * Looks up each sprite named by the game's code in the planned atlases, using the sprite names in
 * the plan without opening a picture. checkCodeSprites takes the atlas from codeAtlas, which the
 * table check uses as well, so both follow one rule for what counts as packed. The two local
 * helpers only serve the error text.
 */
#include "tools/packer/sprite_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/assets/paths.h"

namespace packer {

// The bundle name is built from the same "UIAtlas/<atlas>.asset" path the plan uses for atlases
// marked as assets; the two must change together. An atlas packed only as a sprite atlas gives
// null.
const PlannedAsset* codeAtlas(const Plan& plan, const std::string& atlas) {
    const PlannedBundle* b =
        plan.bundleFor(eng::paths::genericBundle("UIAtlas/" + atlas + ".asset"));
    return b ? plan.find(*b, atlas, "atlas") : nullptr;
}

namespace {

// The atlas folder of any form with this name, for the error's place.
std::string AtlasFolder(const Plan& plan, const fs::path& contentDir, const std::string& atlas) {
    // Searches all bundles, so an atlas that lacks only the asset form is still reported at its
    // real folder. The path below the loop is for an atlas that is not planned at all.
    for (auto& [name, b] : plan.bundles)
        for (auto& a : b.assets)
            if (a.kind == "atlas" && a.name == atlas)
                return fs::relative(a.source, contentDir).generic_string();
    return "atlases/" + atlas;
}

// A sprite of the atlas whose name differs only in case, to point at the typo.
std::string CaseTwin(const std::vector<std::string>& sprites, const std::string& sprite) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    // The caller has already ruled out an exact match, so a hit here differs in case: a request
    // for "Gold" finds "gold".
    for (auto& s : sprites)
        if (lower(s) == lower(sprite)) return s;
    return {};
}

}  // namespace

void checkCodeSprites(const Plan& plan, const fs::path& contentDir,
                      const std::vector<CodeSpriteRef>& sprites, TableReport& report) {
    std::set<std::string> missingAtlases;
    for (const CodeSpriteRef& ref : sprites) {
        const std::string folder = AtlasFolder(plan, contentDir, ref.atlas);
        const PlannedAsset* atlas = codeAtlas(plan, ref.atlas);
        if (!atlas) {
            // insert() reports true only the first time, so an atlas missing for ten sprites gives
            // one error, naming the first place that asked.
            if (missingAtlases.insert(ref.atlas).second)
                report.errors.push_back(fmt::format(
                    "{}: the game's code ({}) loads atlas \"UIAtlas/{}.asset\", which the content "
                    "does not pack (an atlas folder with \"asset\": true in atlas.json)",
                    folder, ref.place, ref.atlas));
            continue;
        }
        // An empty sprite name asks for the atlas alone, which the test above has just confirmed.
        if (ref.sprite.empty() || std::find(atlas->sprites.begin(), atlas->sprites.end(),
                                            ref.sprite) != atlas->sprites.end())
            continue;
        std::string twin = CaseTwin(atlas->sprites, ref.sprite);
        report.errors.push_back(fmt::format(
            "{}: sprite \"{}\", named by the game's code ({}), is not in the atlas{}", folder,
            ref.sprite, ref.place,
            twin.empty() ? "" : " (it has \"" + twin + "\"; names are case-sensitive)"));
    }
}

}  // namespace packer
