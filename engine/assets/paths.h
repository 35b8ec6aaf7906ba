// Content paths and the bundle names they live in. The packer names bundles with these rules
// and the loaders request them with the same rules, so both sides always agree.
//
//   eng::paths::genericBundle("Audio/Once/click")     -> "audio/once/click.bundle"
//   eng::paths::assetName("Audio/Once/click.wav")     -> "click"
//   eng::paths::templateBundle("UI/MainMenu/SettingUI") -> "ui/mainmenu/settingui.prefab.bundle"
//   eng::paths::atlasBundle("Common")                 -> "uiatlas/common.spriteatlas.bundle"
//   eng::paths::sceneBundle("LevelScene")             -> "scene/levelscene.scene.bundle"
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::paths {

inline constexpr std::string_view kBundleExtension = ".bundle";
inline constexpr std::string_view kTemplateSuffix = ".prefab";
inline constexpr std::string_view kMaterialSuffix = ".mat";
inline constexpr std::string_view kAtlasSuffix = ".spriteatlas";
inline constexpr std::string_view kSceneSuffix = ".scene";
// The asset inside a manifest bundle that holds the bundle graph.
inline constexpr std::string_view kManifestAsset = "AssetBundleManifest";

std::string lower(std::string_view text);
// Text after the last "/" (the whole path when it has none).
std::string lastComponent(std::string_view path);
// The last component up to its first ".".
std::string assetName(std::string_view path);

// lower(path) + ".bundle".
std::string genericBundle(std::string_view path);
// lower(path + ".prefab") + ".bundle".
std::string templateBundle(std::string_view path);
// "Materials/" + path + ".mat", then the generic rule.
std::string materialBundle(std::string_view path);
// "UIAtlas/" + tag + ".spriteatlas", then the generic rule; the asset is the tag's last component.
std::string atlasBundle(std::string_view tag);
// "Textures/" + path + ".png", then the generic rule; the asset is the path's last component.
std::string textureBundle(std::string_view path);
// "scene/" + lower(path) + ".scene" + ".bundle"; the level name is the last component.
std::string sceneBundle(std::string_view path);

// Where an asset reference of a template lives. Reference forms, by the kind asked for:
//   sprite    "UIAtlas/<Tag>#<sprite>"   a sprite of the atlas <Tag>
//             "Textures/<p>"             the whole texture Textures/<p> as a sprite
//             "<path>#<sprite>"          the sprite asset <sprite> of the bundle of <path>
//   atlas     "UIAtlas/<Tag>"
//   texture   "Textures/<p>"             (any other path: the generic rule)
//   material  "Materials/<p>"
//   template  "<path>"                   e.g. "UI/MainMenu/SettingUI", "Prefabs/Card"
//   scene     "<name>"
//   others    "<path>" or "<path>#<asset>" (font, audio, text, animation): bundle of <path>,
//             asset <asset> or the last component of <path> up to its first "."
// A path the built-in resources hold (e.g. "Font/SIMHEI") is served from them first.
struct Location {
    std::string bundle;
    std::string asset;
    std::string loadKind;  // what to load from the bundle ("atlas" or "texture" for sprites)
    std::string sprite;    // the sprite inside the atlas, for the atlas form
};
std::optional<Location> locate(std::string_view path, std::string_view kind);

}  // namespace eng::paths
