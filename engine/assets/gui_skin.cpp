/*
 * Turns parsed JSON into a GUI skin and gives up on the whole skin at the first member it cannot
 * accept. readGuiSkin walks the top-level members and hands each named style to readStyle, while
 * font and image names go through the caller's resolver. Values are checked for type and range
 * before an optional field is set, so an empty optional means the member was left out, which
 * differs from an explicit 0 or false. The two name tables at the end also drive the reading: one
 * limits "base", the other turns an anchor name into its stored index.
 */
#include "engine/assets/gui_skin.h"

#include <algorithm>

#include "engine/assets/decode.h"
#include "engine/core/json_read.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Several error messages below spell these limits out as text ("at most 256 styles", "edges are
// numbers from 0 to 4096"), so changing a constant means changing its message too. readNumber
// builds its message from the bounds it is given.
constexpr std::size_t kMaxStyles = 256;
constexpr std::size_t kMaxNameLength = 64;
constexpr float kMaxExtent = 4096;  // sizes and edges in GUI units
constexpr float kMaxBorder = 64;
constexpr float kMaxBar = 256;
constexpr int kMaxFontSize = 256;

// The constant false result lets a bool reader write "return fail(...)". Functions that return a
// pointer call it for the message and then return nullptr themselves.
bool fail(std::string& error, const std::string& where, const std::string& why) {
    error = where + ": " + why;
    return false;
}

// Both bounds are inclusive, and a NaN fails the comparisons. On a range failure out may already
// hold the rejected value, so callers pass a local and copy it on only after success.
bool number(const json& v, float min, float max, float& out) {
    return toFloat(v, out) && out >= min && out <= max;
}

// Fills s from one style object. On false, s may be partly filled and the caller must drop it. No
// look is inherited here: "base" is only recorded, so its position among the members does not
// matter.
bool readStyle(const std::string& name, const json& j, const SkinResolver& resolve,
               GuiSkinAsset::StyleData& s, std::string& error) {
    // Builds the path shown in errors, so a bad border reads "styles.button.border: expected a
    // number from 0 to 64".
    const std::string at = "styles." + name;
    if (!j.is_object()) return fail(error, at, "expected an object");
    s.name = name;
    // Named, not bound: the lambdas below capture them, and clang 14 cannot capture a binding.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const json& v = item.value();
        const std::string where = at + "." + key;
        auto readNumber = [&](std::optional<float>& out, float min, float max) {
            float f = 0;
            if (!number(v, min, max, f))
                return fail(error, where,
                            "expected a number from " + std::to_string(int(min)) + " to " +
                                std::to_string(int(max)));
            out = f;
            return true;
        };
        auto readFlag = [&](std::optional<bool>& out) {
            if (!v.is_boolean()) return fail(error, where, "expected true or false");
            out = v.get<bool>();
            return true;
        };
        auto readTint = [&](std::optional<Color>& out) {
            Color c;
            if (!readColor(v, c))
                return fail(error, where, "expected \"#RRGGBB[AA]\" or [r, g, b, a]");
            out = c;
            return true;
        };
        auto readImage = [&](std::shared_ptr<Texture>& out) {
            if (!v.is_string()) return fail(error, where, "expected a texture name");
            // A null result and an asset that is not a Texture both end as a null pointer after
            // the cast, so both are reported as not found.
            auto t =
                std::dynamic_pointer_cast<Texture>(resolve(v.get<std::string>(), Texture::kKind));
            if (!t) return fail(error, where, "texture not found: " + v.get<std::string>());
            out = std::move(t);
            return true;
        };
        auto readEdges = [&](std::optional<std::array<float, 4>>& out) {
            // The edges gather in a local array, so a bad third number leaves the style's field
            // unset rather than half written.
            std::array<float, 4> e{};
            if (!v.is_array() || v.size() != 4)
                return fail(error, where, "expected [left, right, top, bottom]");
            for (std::size_t i = 0; i < 4; ++i)
                if (!number(v[i], 0, kMaxExtent, e[i]))
                    return fail(error, where, "edges are numbers from 0 to 4096");
            out = e;
            return true;
        };
        // Branches that use a helper lambda put its result here for the check after the chain.
        // Branches that validate inline return at once and leave it true.
        bool ok = true;
        if (key == "base") {
            // The string test must come first, because get<std::string>() throws on any other JSON
            // type.
            const auto& bases = skinBaseStyles();
            if (!v.is_string() ||
                std::find(bases.begin(), bases.end(), v.get<std::string>()) == bases.end())
                return fail(error, where,
                            "expected one of label, box, button, toggle, textField, window");
            s.base = v.get<std::string>();
        } else if (key == "textColor") {
            ok = readTint(s.textColor);
        } else if (key == "background") {
            ok = readTint(s.background);
        } else if (key == "activeBackground") {
            ok = readTint(s.activeBackground);
        } else if (key == "backgroundImage") {
            ok = readImage(s.backgroundImage);
        } else if (key == "activeBackgroundImage") {
            ok = readImage(s.activeBackgroundImage);
        } else if (key == "border") {
            ok = readNumber(s.border, 0, kMaxBorder);
        } else if (key == "fixedWidth") {
            ok = readNumber(s.fixedWidth, 0, kMaxExtent);
        } else if (key == "fixedHeight") {
            ok = readNumber(s.fixedHeight, 0, kMaxExtent);
        } else if (key == "margin") {
            ok = readEdges(s.margin);
        } else if (key == "padding") {
            ok = readEdges(s.padding);
        } else if (key == "fontSize") {
            // Zero is in range and is stored as a present value, so it stays distinct from a style
            // with no fontSize.
            int size = 0;
            if (!toInt(v, size, 0, kMaxFontSize))
                return fail(error, where, "expected an integer from 0 to 256");
            s.fontSize = size;
        } else if (key == "bold") {
            ok = readFlag(s.bold);
        } else if (key == "clipping") {
            ok = readFlag(s.clipping);
        } else if (key == "wordWrap") {
            ok = readFlag(s.wordWrap);
        } else if (key == "imageLeft") {
            ok = readFlag(s.imageLeft);
        } else if (key == "scrollbars") {
            ok = readFlag(s.scrollbars);
        } else if (key == "alignment") {
            const auto& names = skinAnchorNames();
            // A value that is not a string takes the end iterator directly, so it shares the error
            // path of an unknown name and get is not called on it.
            auto it = v.is_string() ? std::find(names.begin(), names.end(), v.get<std::string>())
                                    : names.end();
            if (it == names.end())
                return fail(error, where, "expected an anchor name such as \"MiddleCenter\"");
            // The position in the table is the stored value: "UpperLeft" gives 0, "MiddleCenter" 4
            // and "LowerRight" 8.
            s.alignment = int(it - names.begin());
        } else {
            // Rejecting unknown keys makes a misspelt member an error instead of a setting that
            // silently has no effect.
            return fail(error, where, "unknown member");
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// The order is part of the data format, since readStyle stores positions in this array. Reordering
// the names would change what existing alignment numbers mean.
const std::array<std::string_view, 9>& skinAnchorNames() {
    static const std::array<std::string_view, 9> names = {
        "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    return names;
}

// readStyle accepts exactly these names for "base", and its error message lists them again, so the
// two must change together.
const std::array<std::string_view, 6>& skinBaseStyles() {
    static const std::array<std::string_view, 6> names = {"label",  "box",       "button",
                                                          "toggle", "textField", "window"};
    return names;
}

// Returns a complete skin or nullptr. The skin under construction is owned by a local pointer, so
// an early return frees it along with the styles read so far.
std::shared_ptr<GuiSkinAsset> readGuiSkin(const json& j, const SkinResolver& resolve,
                                          std::string& error) {
    if (!j.is_object()) {
        error = "a GUI skin is a JSON object";
        return nullptr;
    }
    auto skin = std::make_shared<GuiSkinAsset>();
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const json& v = item.value();
        // The lower bound is a parameter because scrollbarWidth starts at 0, while the vertical
        // and horizontal sizes also admit -1.
        auto bar = [&](std::optional<float>& out, float min) {
            float f = 0;
            if (!number(v, min, kMaxBar, f)) {
                fail(error, key, "expected a number up to 256");
                return false;
            }
            out = f;
            return true;
        };
        if (key == "font") {
            if (!v.is_string()) {
                fail(error, key, "expected a font name");
                return nullptr;
            }
            skin->font =
                std::dynamic_pointer_cast<Font>(resolve(v.get<std::string>(), Font::kKind));
            if (!skin->font) {
                fail(error, key, "font not found: " + v.get<std::string>());
                return nullptr;
            }
        } else if (key == "fontSize") {
            if (!toInt(v, skin->fontSize, 0, kMaxFontSize)) {
                fail(error, key, "expected an integer from 0 to 256");
                return nullptr;
            }
        } else if (key == "scrollbarWidth") {
            if (!bar(skin->scrollbarWidth, 0)) return nullptr;
        } else if (key == "verticalScrollbarWidth") {
            if (!bar(skin->verticalScrollbarWidth, -1)) return nullptr;
        } else if (key == "horizontalScrollbarHeight") {
            if (!bar(skin->horizontalScrollbarHeight, -1)) return nullptr;
        } else if (key == "styles") {
            if (!v.is_object()) {
                fail(error, key, "expected an object of named styles");
                return nullptr;
            }
            // Checked before any style is read, so an oversized object costs no texture lookups.
            if (v.size() > kMaxStyles) {
                fail(error, key, "at most 256 styles");
                return nullptr;
            }
            // The default nlohmann object iterates in key order, so the styles are appended sorted
            // by name, whatever order the author wrote them in.
            for (const auto& [name, style] : v.items()) {
                if (name.empty() || name.size() > kMaxNameLength) {
                    fail(error, key, "style names have 1 to 64 characters");
                    return nullptr;
                }
                GuiSkinAsset::StyleData s;
                if (!readStyle(name, style, resolve, s, error)) return nullptr;
                skin->styles.push_back(std::move(s));
            }
        } else {
            fail(error, key, "unknown member");
            return nullptr;
        }
    }
    return skin;
}

}  // namespace eng
