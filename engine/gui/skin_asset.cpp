/*
 * Builds a Skin from a skin asset by laying the values the asset sets over defaults. Scrollbar
 * sizes and font come first, then the styles in two passes: those named by skinBaseStyles, then
 * the rest. Each style may start as a copy of another already in the skin, so the order of entries
 * within a pass matters too.
 */
#include "engine/assets/gui_skin.h"
#include "engine/gui/gui.h"

namespace eng::gui {

namespace {

// Fields the asset leaves unset keep what s already holds, be it a default or a value copied from
// its base.
void apply(const GuiSkinAsset::StyleData& d, Style& s) {
    if (d.textColor) s.textColor = *d.textColor;
    if (d.background) s.background = d.background;
    if (d.activeBackground) s.activeBackground = d.activeBackground;
    if (d.backgroundImage) s.backgroundImage = d.backgroundImage;
    if (d.activeBackgroundImage) s.activeBackgroundImage = d.activeBackgroundImage;
    if (d.border) s.border = *d.border;
    if (d.fixedWidth) s.fixedWidth = *d.fixedWidth;
    if (d.fixedHeight) s.fixedHeight = *d.fixedHeight;
    auto edges = [](const std::array<float, 4>& e) { return Edges{e[0], e[1], e[2], e[3]}; };
    if (d.margin) s.margin = edges(*d.margin);
    if (d.padding) s.padding = edges(*d.padding);
    if (d.fontSize) s.fontSize = *d.fontSize;
    if (d.bold) s.bold = *d.bold;
    if (d.clipping) s.clipping = *d.clipping;
    if (d.wordWrap) s.wordWrap = *d.wordWrap;
    if (d.imageLeft) s.imageLeft = *d.imageLeft;
    if (d.scrollbars) s.scrollbars = *d.scrollbars;
    if (d.alignment) s.alignment = static_cast<TextAnchor>(*d.alignment);
}

bool isOwnStyle(std::string_view name) {
    for (auto own : skinBaseStyles())
        if (own == name) return true;
    return false;
}

}  // namespace

Skin makeSkin(const GuiSkinAsset& asset) {
    Skin skin;
    if (asset.scrollbarWidth) skin.scrollbarWidth = *asset.scrollbarWidth;
    if (asset.verticalScrollbarWidth) skin.verticalScrollbarWidth = *asset.verticalScrollbarWidth;
    if (asset.horizontalScrollbarHeight)
        skin.horizontalScrollbarHeight = *asset.horizontalScrollbarHeight;
    skin.font = asset.font;
    skin.fontSize = asset.fontSize;
    // The GUI's own styles first, so that the others may start from them as the skin has them.
    for (const auto& d : asset.styles) {
        if (!isOwnStyle(d.name)) continue;
        Style& s = skin[d.name];
        if (d.base && *d.base != d.name) {
            // The copy brings the base's name along, so the style's own is put back. A style
            // naming itself as base skips this.
            s = *skin.find(*d.base);
            s.name = d.name;
        }
        apply(d, s);
    }
    for (const auto& d : asset.styles) {
        if (isOwnStyle(d.name)) continue;
        // Without a base the style starts from label, as the first pass left it or a later entry
        // changed it.
        Style s = *skin.find(d.base.value_or("label"));
        s.name = d.name;
        apply(d, s);
        skin[d.name] = std::move(s);
    }
    return skin;
}

}  // namespace eng::gui
