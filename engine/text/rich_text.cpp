/*
 * Parses markup in one pass over the code points, emitting an atom per plain character or quad
 * tag. Recognised style tags emit nothing; they change the running colour, size, bold and italic
 * state that later atoms copy. Anything not recognised stays as text, character by character.
 * stripTags() goes through the same parser, so it agrees with layout on what counts as markup.
 */
#include "engine/text/rich_text.h"

#include <cctype>
#include <charconv>

namespace eng {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};
// Names must be in lower case, since parseTextColor() lowers its input before comparing.
constexpr NamedColor kNames[] = {{"black", {0, 0, 0, 1}},
                                 {"white", {1, 1, 1, 1}},
                                 {"red", {1, 0, 0, 1}},
                                 {"green", {0, 0.5f, 0, 1}},
                                 {"lime", {0, 1, 0, 1}},
                                 {"blue", {0, 0, 1, 1}},
                                 {"yellow", {1, 1, 0, 1}},
                                 {"cyan", {0, 1, 1, 1}},
                                 {"aqua", {0, 1, 1, 1}},
                                 {"magenta", {1, 0, 1, 1}},
                                 {"fuchsia", {1, 0, 1, 1}},
                                 {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                 {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                 {"orange", {1, 0.65f, 0, 1}},
                                 {"purple", {0.5f, 0, 0.5f, 1}},
                                 {"brown", {0.65f, 0.16f, 0.16f, 1}},
                                 {"navy", {0, 0, 0.5f, 1}},
                                 {"olive", {0.5f, 0.5f, 0, 1}},
                                 {"maroon", {0.5f, 0, 0, 1}},
                                 {"teal", {0, 0.5f, 0.5f, 1}},
                                 {"silver", {0.75f, 0.75f, 0.75f, 1}},
                                 {"darkblue", {0, 0, 0.63f, 1}},
                                 {"lightblue", {0.68f, 0.85f, 0.9f, 1}}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Removes one matching pair of quotes. The length check keeps a lone quote from serving as both
// ends. The result views the caller's buffer.
std::string_view trimQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// True only when the whole value is a number. A number followed by other text, such as 12px,
// returns false but has already written 12 to out; with no leading number, out is unchanged.
bool number(std::string_view v, float& out) {
    v = trimQuotes(v);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size();
}

}  // namespace

// On failure out is left untouched.
bool parseTextColor(std::string_view t, Color& out) {
    t = trimQuotes(t);
    if (!t.empty() && t[0] == '#') {
        // Seven characters are # and three hex pairs; nine add an alpha pair.
        if (t.size() != 7 && t.size() != 9) return false;
        // Alpha stays 1 when no fourth pair is given: #FF8000 becomes 1, 128/255 (about 0.5), 0,
        // 1.
        float ch[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i * 2 + 1 < t.size(); ++i) {
            int hi = hexDigit(t[1 + i * 2]), lo = hexDigit(t[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::string lower;
    // The cast matters because tolower() is undefined for negative char values, which bytes above
    // 127 can be.
    for (char c : t) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& n : kNames)
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<Atom> parseRichText(std::u32string_view text, bool rich, const Style& base) {
    std::vector<Atom> atoms;
    // The base value stays at the bottom of each stack: closing tags pop only when more than one
    // entry is left, so back() is valid throughout.
    std::vector<Color> colors{base.color};
    std::vector<float> sizes{base.size};
    // Counters rather than flags, so after two nested b tags one closing tag leaves the text bold.
    // A bold base counts as one open tag, which a closing tag can end.
    int bold = base.bold ? 1 : 0, italic = base.italic ? 1 : 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (rich && c == U'<') {
            // Takes the first > after the <. In "1 < 2 <b>x" the first candidate is " 2 <b", which
            // is unknown, so that < becomes text and the scan goes on to find the real tag.
            std::size_t close = text.find(U'>', i);
            if (close != std::u32string_view::npos) {
                std::string tag = encodeUtf8(text.substr(i + 1, close - i - 1));
                bool known = true;
                Color col;
                float f = 0;
                // A condition that fails, such as a bad colour or a closing tag with nothing open,
                // falls through to the end of the chain and leaves the tag as text.
                if (tag == "b")
                    ++bold;
                else if (tag == "/b" && bold > 0)
                    --bold;
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i" && italic > 0)
                    --italic;
                else if (tag == "/color" && colors.size() > 1)
                    colors.pop_back();
                else if (tag == "/size" && sizes.size() > 1)
                    sizes.pop_back();
                else if (tag.rfind("color=", 0) == 0 && parseTextColor(tag.substr(6), col))
                    colors.push_back(col);
                else if (tag.rfind("size=", 0) == 0 && number(tag.substr(5), f) && f > 0)
                    sizes.push_back(f);
                else if (tag.rfind("quad", 0) == 0 && tag.size() > 4 && tag.back() == '/' &&
                         std::isspace(static_cast<unsigned char>(tag[4]))) {
                    Atom q;
                    q.isQuad = true;
                    q.charIndex = static_cast<int>(i);
                    q.style = {colors.back(), sizes.back(), bold > 0, italic > 0};
                    // Negative means not given; width and height then count as 1 in the aspect.
                    float size = sizes.back(), w = -1, h = -1;
                    std::string_view rest(tag);
                    // Cuts "quad" with its following space from the front and the slash from the
                    // back. The test above guarantees at least six characters, so the length can't
                    // underflow.
                    rest = rest.substr(5, rest.size() - 6);
                    while (!rest.empty()) {
                        auto sp = rest.find(' ');
                        std::string_view kv = rest.substr(0, sp);
                        rest =
                            sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
                        auto eq = kv.find('=');
                        // Also skips the empty pieces that repeated spaces produce.
                        if (eq == std::string_view::npos) continue;
                        std::string_view k = kv.substr(0, eq), v = kv.substr(eq + 1);
                        if (k == "width")
                            number(v, w);
                        else if (k == "height")
                            number(v, h);
                        else if (k == "size")
                            number(v, size);
                        else if (k == "img" || k == "name")
                            q.image = std::string(trimQuotes(v));
                    }
                    // size is the quad's height (the current size when not given); width
                    // and height set its aspect: <quad width=2 height=1/> is two sizes wide.
                    float aspect = (w > 0 ? w : 1) / (h > 0 ? h : 1);
                    // size=20 width=3 height=2 gives an aspect of 1.5 and a quad 30 wide and 20
                    // high.
                    q.quadSize = {size * aspect, size};
                    atoms.push_back(std::move(q));
                } else
                    known = false;
                if (known) {
                    // The loop's own increment then steps past the >.
                    i = close;
                    continue;
                }
            }
        }
        Atom a;
        a.cp = c;
        // Indexes the source with its markup, so indices jump where a tag was removed.
        a.charIndex = static_cast<int>(i);
        a.style = {colors.back(), sizes.back(), bold > 0, italic > 0};
        atoms.push_back(std::move(a));
    }
    return atoms;
}

// Quad tags vanish, while whitespace and unrecognised tags stay: "a<b>b</b><x>" gives "ab<x>".
std::string stripTags(std::string_view text) {
    std::u32string out;
    for (auto& a : parseRichText(decodeUtf8(text), true, {})) {
        if (a.isQuad) continue;
        out.push_back(a.cp);
    }
    return encodeUtf8(out);
}

}  // namespace eng
