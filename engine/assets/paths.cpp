/*
 * Builds bundle names from content paths and splits asset references into the bundle, asset and
 * kind to load. The name builders all lower-case the path and append the extension, while asset
 * names keep their letter case. locate() picks the builder by the kind asked for and works on text
 * alone, so a result does not mean that the bundle exists.
 */
#include "engine/assets/paths.h"

#include <algorithm>
#include <cctype>

namespace eng::paths {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string lastComponent(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string assetName(std::string_view path) {
    std::string last = lastComponent(path);
    // Without a dot, find() gives npos and substr keeps the whole component. "click.en.wav"
    // becomes "click".
    return last.substr(0, last.find('.'));
}

std::string genericBundle(std::string_view path) {
    return lower(path) + std::string(kBundleExtension);
}

std::string templateBundle(std::string_view path) {
    return genericBundle(std::string(path) + std::string(kTemplateSuffix));
}

std::string materialBundle(std::string_view path) {
    return genericBundle("Materials/" + std::string(path) + std::string(kMaterialSuffix));
}

std::string atlasBundle(std::string_view tag) {
    return genericBundle("UIAtlas/" + std::string(tag) + std::string(kAtlasSuffix));
}

std::string textureBundle(std::string_view path) {
    return genericBundle("Textures/" + std::string(path) + ".png");
}

std::string sceneBundle(std::string_view path) {
    return "scene/" + lower(path) + std::string(kSceneSuffix) + std::string(kBundleExtension);
}

std::optional<Location> locate(std::string_view path, std::string_view kind) {
    auto hash = path.find('#');
    std::string base(path.substr(0, hash));
    std::string inner = hash == std::string_view::npos ? "" : std::string(path.substr(hash + 1));
    // Refuses an empty path and a "#" with nothing on either side, such as "#ok" or "UI/Card#".
    if (base.empty() || (hash != std::string_view::npos && inner.empty())) return std::nullopt;
    // Removes a prefix only when text follows it, so "Textures/" alone does not match. The
    // comparison is case-sensitive: "textures/a" is not taken as a texture path.
    auto strip = [&](std::string_view prefix) -> std::optional<std::string> {
        if (base.size() > prefix.size() && base.compare(0, prefix.size(), prefix) == 0)
            return base.substr(prefix.size());
        return std::nullopt;
    };
    std::string k(kind);
    if (k == "sprite") {
        if (!inner.empty()) {
            if (auto tag = strip("UIAtlas/"))
                return Location{atlasBundle(*tag), lastComponent(*tag), "atlas", inner};
            return Location{genericBundle(base), inner, k, ""};
        }
        if (auto p = strip("Textures/"))
            return Location{textureBundle(*p), lastComponent(*p), "texture", ""};
        return Location{genericBundle(base), assetName(base), k, ""};
    }
    // These kinds take their asset name from the path itself, so a "#" part is refused rather than
    // ignored.
    if (!inner.empty() && (k == "atlas" || k == "texture" || k == "material" || k == "scene"))
        return std::nullopt;
    if (k == "atlas") {
        auto tag = strip("UIAtlas/");
        if (!tag) return std::nullopt;
        return Location{atlasBundle(*tag), lastComponent(*tag), k, ""};
    }
    // A path outside "Textures/" falls through to the generic rule at the end.
    if (k == "texture") {
        if (auto p = strip("Textures/"))
            return Location{textureBundle(*p), lastComponent(*p), k, ""};
    }
    if (k == "material") {
        auto p = strip("Materials/");
        if (!p) return std::nullopt;
        return Location{materialBundle(*p), lastComponent(*p), k, ""};
    }
    // Uses the full last component, dots included: "UI/Card.v2" asks for "Card.v2", where the
    // generic rule would ask for "Card".
    if (k == "template")
        return Location{templateBundle(base), inner.empty() ? lastComponent(base) : inner, k, ""};
    if (k == "scene") return Location{sceneBundle(base), lastComponent(base), k, ""};
    return Location{genericBundle(base), inner.empty() ? assetName(base) : inner, k, ""};
}

}  // namespace eng::paths
