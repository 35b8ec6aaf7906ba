// A skin of the immediate-mode GUI as content: the look of its styles and the font it draws
// with, authored as JSON (kind "guiskin"):
//
//   {"font": "Font/SIMHEI", "fontSize": 20, "scrollbarWidth": 14,
//    "verticalScrollbarWidth": -1, "horizontalScrollbarHeight": -1,
//    "styles": {"button": {"textColor": "#FFFFFF", "background": "#425C8C",
//                          "activeBackground": "#283D6B", "backgroundImage": "Debugger/bar",
//                          "activeBackgroundImage": "Debugger/button_active", "border": 1,
//                          "margin": [1, 1, 1, 1], "padding": [8, 8, 4, 4], "fontSize": 0,
//                          "bold": false, "alignment": "MiddleCenter", "clipping": true,
//                          "wordWrap": false, "fixedWidth": 0, "fixedHeight": 0,
//                          "imageLeft": true, "scrollbars": true},
//               "debuggerItem": {"base": "label", "fontSize": 15}}}
//
// "font" names a font and the images name textures, found by the resolver (the skin's own
// bundle when decoded). Every field is optional; what a style leaves out keeps the look of its
// base: the GUI's own style of that name, "label" for other names, or the one of the GUI's six
// styles that "base" names. Edges are left, right,
// top, bottom. Unknown members, wrong types and values out of range are errors.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/types.h"

namespace eng {

class GuiSkinAsset : public Asset {
public:
    static constexpr std::string_view kKind = "guiskin";
    std::string_view kind() const override { return kKind; }

    struct StyleData {
        std::string name;
        // The style it starts from: absent, the GUI's style of that name, else "label".
        std::optional<std::string> base;
        std::optional<Color> textColor, background, activeBackground;
        std::shared_ptr<Texture> backgroundImage, activeBackgroundImage;
        std::optional<float> border, fixedWidth, fixedHeight;
        std::optional<std::array<float, 4>> margin, padding;
        std::optional<int> fontSize;
        std::optional<bool> bold, clipping, wordWrap, imageLeft, scrollbars;
        // One of the nine text anchors, upper-left (0) to lower-right (8), in reading order.
        std::optional<int> alignment;
    };

    std::shared_ptr<Font> font;
    int fontSize = 0;  // 0: the font's own default size
    std::optional<float> scrollbarWidth, verticalScrollbarWidth, horizontalScrollbarHeight;
    std::vector<StyleData> styles;  // by name
};

// Finds a referenced asset by name and kind; none when it does not exist.
using SkinResolver =
    std::function<std::shared_ptr<Asset>(const std::string& name, std::string_view kind)>;

// The skin described by the JSON, or none with error naming the member at fault.
std::shared_ptr<GuiSkinAsset> readGuiSkin(const nlohmann::json& j, const SkinResolver& resolve,
                                          std::string& error);

// The anchors' names, in the order of GuiSkinAsset::StyleData::alignment.
const std::array<std::string_view, 9>& skinAnchorNames();
// The GUI's own styles a skin style may start from.
const std::array<std::string_view, 6>& skinBaseStyles();

}  // namespace eng
