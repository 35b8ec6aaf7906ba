// Rich-text markup to styled atoms: one per character or inline quad.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text.h"

namespace eng {

struct Style {
    Color color = Color::white();
    float size = 14;
    bool bold = false, italic = false;
};

struct Atom {
    char32_t cp = 0;
    int charIndex = 0;
    Style style;
    bool isQuad = false;
    Vec2 quadSize;
    std::string image;
};

std::vector<Atom> parseRichText(std::u32string_view text, bool rich, const Style& base);

}  // namespace eng
