// Where the text graphic's glyphs of a rich-text string sit: the text graphic draws six stream
// vertices per drawn character and none for whitespace or markup, and one quad per quad tag.
// Positions here count code points, as the renderer does.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace gf {

struct TextMatch {
    int start = 0, length = 0;  // code points
    std::vector<std::string> groups;
    std::vector<int> groupStart, groupLength;  // code points; -1 for an absent group
};

// The matches of a pattern over UTF-8 text, with code-point positions.
std::vector<TextMatch> FindMatches(const std::regex& pattern, const std::string& text);

class RichTextMarks {
public:
    // The colour, bold, italic and size tags, every quad tag and the whitespace of text, and
    // where the text graphic draws its glyphs (rich: markup is read as tags).
    void Collect(const std::string& text, bool rich = true);
    // Code point index p lowered by the tags before it: a quad tag counts as one glyph.
    int GlyphIndex(int p) const;
    // Whitespace characters in [from, to).
    int WhitespaceBetween(int from, int to) const;
    // Glyphs the text graphic draws before code point p, as its layout reads the text: tags
    // and whitespace (also inside tags) draw none, a quad tag one. Six stream vertices each.
    int DrawnBefore(int p) const;
    const std::vector<TextMatch>& Quads() const { return quads_; }

private:
    std::vector<TextMatch> tags_, quads_, spaces_;
    std::vector<int> drawn_;  // code point index of each drawn glyph, ascending
};

}  // namespace gf
