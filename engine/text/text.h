// Text: rich-text strings laid out into glyph quads over SDL_ttf atlases.
//
//   eng::TextSettings s;                           // font none: the built-in CJK font
//   s.fontSize = 32; s.alignment = eng::TextAnchor::MiddleCenter;
//   eng::TextLayout l = eng::layoutText("得分 <color=#FF0000>99</color>", s, rect);
//   for (auto& q : l.quads) ...                    // one quad per drawn character
//
// Mesh contract: one quad per drawn character with corners TL, TR, BR, BL; a mesh takes it as
// triangles (TL, TR, BR), (BR, BL, TL): six vertices per character. Whitespace and markup make
// none; a <quad/> tag makes exactly one quad of its size. Colour = text colour x tag colour;
// italics shear x. Positions count code points, never bytes.
//
// Tags: <color=#RRGGBB[AA]> or a colour name, <b>, <i>, <size=N>, <quad width=W height=H/> or
// <quad img=PATH size=N width=.. height=../>; anything else in angle brackets is plain text.
// A quad is `size` high (the current size when not given) and size x W / H wide.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/math.h"
#include "engine/text/fonts.h"

namespace eng {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrap { Wrap = 0, Overflow = 1 };
enum class VerticalWrap { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct TextSettings {
    std::shared_ptr<Font> font;  // none: Fonts::defaultFont()
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow = VerticalWrap::Truncate;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Color color = Color::white();
    // Screen pixels per layout unit: glyphs rasterise at fontSize x this for sharp text.
    float pixelsPerUnit = 1;
};

struct GlyphQuad {
    Vec2 corners[4];  // TL, TR, BR, BL in layout units
    Vec2 uvs[4];
    Color color;
    std::shared_ptr<Texture> page;  // the glyph atlas (inline image quads too: a clear texel)
    std::string image;              // a quad tag's img path
    bool isImage = false;
    int charIndex = 0;  // code point index in the source string
};

struct TextLine {
    float width = 0, height = 0, baseline = 0;  // baseline y in layout units
    int firstChar = 0, charCount = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    float width = 0, height = 0;  // extent of the laid-out text
    int fontSizeUsed = 0;
    bool fits = true;  // everything fit the rect (best fit looks for this)
};

// Lays the string out in rect (layout units, y up).
TextLayout layoutText(std::string_view text, const TextSettings& settings, const Rect& rect);
// The code point index of every quad layoutText makes for the string, in stream order (before
// any truncation): markup and whitespace make none, a quad tag one.
std::vector<int> drawnCharIndices(std::string_view text, bool richText);
// Width of the longest line with no wrapping, and height wrapped at wrapWidth (<= 0: none).
float preferredWidth(std::string_view text, const TextSettings& settings);
float preferredHeight(std::string_view text, const TextSettings& settings, float wrapWidth);

// Rich-text colours: "#RRGGBB", "#RRGGBBAA" or a name (red, yellow, white, ...).
bool parseTextColor(std::string_view text, Color& out);
// The string without markup, as drawn.
std::string stripTags(std::string_view text);

// UTF-8 code points.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
std::size_t codePointCount(std::string_view text);

// "{0} of {1}" with the given arguments; stray or unknown braces stay as written.
std::string formatText(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace eng
