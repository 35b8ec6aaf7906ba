/*
 * Finds tags, quads and whitespace in rich text and converts string positions into glyph counts.
 * Collect must run first, and again whenever the text changes, because the queries read only the
 * lists it stored. Regex matches come in bytes, so FindMatches translates them to code points
 * through a lookup table.
 */
#include "framework/ui/widgets/rich_text_marks.h"

#include <algorithm>

#include "engine/text/text.h"

namespace gf {

namespace {
// Collect relies on this order: 0 to 3 are paired tags with opening, content and closing groups, 4
// is the quad tag and 5 is whitespace. The dot doesn't match a line break, so a pair split across
// lines is not found.
const std::regex& Pattern(int which) {
    static const std::regex patterns[] = {
        std::regex("(<color=.*?>)(.*?)(</color>)", std::regex::icase),
        std::regex("(<b>)(.*?)(</b>)", std::regex::icase),
        std::regex("(<i>)(.*?)(</i>)", std::regex::icase),
        std::regex("(<size=.*?>)(.*?)(</size>)", std::regex::icase),
        std::regex("<quad .*?>", std::regex::icase),
        std::regex("\\s"),
    };
    return patterns[which];
}

// Code point index of every byte offset (continuation bytes share their lead's index).
std::vector<int> CodePointIndex(const std::string& text) {
    // The extra entry maps the end of the text, so a match reaching it still has a length. For a
    // two-byte letter followed by "a" the table is 0, 0, 1, 2.
    std::vector<int> at(text.size() + 1, 0);
    int cp = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++cp;
        at[i] = cp;
    }
    at[text.size()] = cp + 1;
    return at;
}
}  // namespace

std::vector<TextMatch> FindMatches(const std::regex& pattern, const std::string& text) {
    std::vector<TextMatch> out;
    std::vector<int> cp = CodePointIndex(text);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        TextMatch t;
        auto b = static_cast<std::size_t>(m.position(0));
        t.start = cp[b];
        t.length = cp[b + static_cast<std::size_t>(m.length(0))] - t.start;
        for (std::size_t g = 1; g < m.size(); ++g) {
            // An absent group still gets an entry, which keeps the three lists parallel. Entry 0
            // is the regex's group 1.
            t.groups.push_back(m[g].matched ? m[g].str() : std::string());
            if (m[g].matched) {
                auto gb = static_cast<std::size_t>(m.position(g));
                t.groupStart.push_back(cp[gb]);
                t.groupLength.push_back(cp[gb + static_cast<std::size_t>(m.length(g))] - cp[gb]);
            } else {
                t.groupStart.push_back(-1);
                t.groupLength.push_back(0);
            }
        }
        out.push_back(std::move(t));
    }
    return out;
}

void RichTextMarks::Collect(const std::string& text, bool rich) {
    drawn_ = eng::drawnCharIndices(text, rich);
    tags_.clear();
    for (int k = 0; k < 4; ++k) {
        auto m = FindMatches(Pattern(k), text);
        tags_.insert(tags_.end(), m.begin(), m.end());
    }
    quads_ = FindMatches(Pattern(4), text);
    spaces_ = FindMatches(Pattern(5), text);
}

int RichTextMarks::GlyphIndex(int p) const {
    int n = p;
    for (auto& t : tags_) {
        // Only the opening and closing tags are subtracted, not the content. In "<b>ab</b>c" the c
        // is at 9, and 9 - 3 - 4 gives 2.
        if (t.groupStart[0] >= 0 && t.groupStart[0] < p) n -= t.groupLength[0];
        if (t.groupStart[2] >= 0 && t.groupStart[2] < p) n -= t.groupLength[2];
    }
    for (auto& q : quads_)
        if (q.start < p) n -= q.length - 1;
    return n;
}

int RichTextMarks::DrawnBefore(int p) const {
    // Counts the entries below p, which requires drawn_ to be ascending: for 3, 4, 9 and p = 9 the
    // result is 2.
    return static_cast<int>(std::lower_bound(drawn_.begin(), drawn_.end(), p) - drawn_.begin());
}

int RichTextMarks::WhitespaceBetween(int from, int to) const {
    int w = 0;
    for (auto& s : spaces_)
        if (s.start >= from && s.start < to) ++w;
    return w;
}

}  // namespace gf
