/*
 * Turns a UTF-8 string into positioned quads. The text is decoded and parsed to atoms, measure()
 * gives each atom a face and an advance and breaks the sequence into lines, and run() stacks the
 * lines in the rect, decides whether they fit and, when asked to emit, builds the quads.
 * layoutText() may call run() repeatedly to search for a size; the preferred-size functions keep
 * one extent of a run that emits nothing. Layout is in units with y up, while faces measure in
 * pixels, so their metrics are divided by pixelsPerUnit.
 */
#include <cmath>

#include "engine/core/player.h"
#include "engine/text/rich_text.h"
#include "engine/text/text.h"

namespace eng {

namespace {

// These characters make no quad, don't trigger a wrap, and allow a line break after them.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0;
}
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

// An atom measured at one base size.
struct Placed {
    // Points into the vector given to measure(), so that vector must stay unchanged while the
    // Measure is in use.
    const Atom* atom;
    FontFace* face = nullptr;
    float advance = 0;  // units
    float ascent = 0, descent = 0, lineSkip = 0;
};

struct Measure {
    std::vector<Placed> placed;
    // The ranges are contiguous and cover all atoms; a newline belongs to the line it ends.
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // [first, end) into placed
    bool brokeWord = false;  // a word wider than the line was cut inside
};

// Keeps a reference to the settings, which must outlive it. run() can be called repeatedly at
// different sizes, each call replacing atoms_.
class Layouter {
public:
    Layouter(const TextSettings& s) : s_(s), fonts_(Fonts::of(player())) {
        font_ = s.font && !s.font->bytes.empty() ? s.font : fonts_.defaultFont();
        fallback_ = fonts_.defaultFont();
    }

    // Size 14 at 1.5 pixels per unit asks for a 21 pixel face. A cp of 0 means only the face's
    // metrics are wanted, so no fallback is tried. When neither font has the character, the main
    // face is returned.
    FontFace& faceFor(char32_t cp, float size, bool bold) {
        int px = std::max(1, static_cast<int>(std::lround(size * s_.pixelsPerUnit)));
        FontFace& f = fonts_.face(font_, px, bold);
        if (cp == 0 || f.has(cp) || font_ == fallback_) return f;
        FontFace& fb = fonts_.face(fallback_, px, bold);
        return fb.has(cp) ? fb : f;
    }

    // Atoms at a base size (tags with their own size keep it) broken into lines.
    Measure measure(const std::vector<Atom>& atoms, float scale, float wrapWidth) {
        Measure m;
        const float ppu = s_.pixelsPerUnit;
        // Kerning applies only between neighbours in the same face; faces differ by size and
        // boldness, so a style change there ends it.
        char32_t prev = 0;
        FontFace* prevFace = nullptr;
        for (auto& a : atoms) {
            float size = a.style.size * scale;
            Placed p{&a};
            FontFace& f = faceFor(a.isQuad ? 0 : a.cp, size, a.style.bold);
            p.face = &f;
            p.ascent = f.ascent() / ppu;
            p.descent = f.descent() / ppu;
            p.lineSkip = f.lineSkip() / ppu;
            if (a.isQuad) {
                p.advance = a.quadSize.x * scale;
                // An inline quad stands on the baseline, so one taller than the face raises the
                // ascent.
                p.ascent = std::max(p.ascent, a.quadSize.y * scale);
            } else if (a.cp != U'\n') {
                // Asks for metrics without a bitmap, so sizes that are merely tried put nothing in
                // the atlas.
                p.advance = f.glyph(a.cp, false).advance / ppu;
                if (prevFace == &f) p.advance += f.kerning(prev, a.cp) / ppu;
            }
            prev = a.isQuad ? 0 : a.cp;
            prevFace = &f;
            m.placed.push_back(p);
        }
        // lastBreak is the index where the next line could begin; while it equals start, the
        // current line has no break opportunity.
        std::size_t start = 0, lastBreak = 0;
        float width = 0;
        bool wrap = wrapWidth > 0;
        for (std::size_t i = 0; i < m.placed.size(); ++i) {
            const Placed& p = m.placed[i];
            char32_t c = p.atom->isQuad ? 0 : p.atom->cp;
            if (c == U'\n') {
                m.lines.push_back({start, i + 1});
                start = i + 1, lastBreak = start, width = 0;
                continue;
            }
            // Whitespace may hang over the edge because lineWidth() drops it at a line's end.
            // Requiring i > start gives each wrapped line at least one atom, so an atom wider than
            // the rect can't cause endless empty lines.
            if (wrap && !isSpace(c) && width + p.advance > wrapWidth + 1e-3f && i > start) {
                std::size_t cut = lastBreak > start ? lastBreak : i;
                if (lastBreak <= start) m.brokeWord = true;
                m.lines.push_back({start, cut});
                start = cut, lastBreak = start, width = 0;
                // Atoms after the cut move to the new line, so their width is counted again. With
                // advances of 10 and a width of 45, "ab cd" overflows at d: the cut falls after
                // the space, c carries over 10, and adding d makes 20.
                for (std::size_t k = start; k < i; ++k) width += m.placed[k].advance;
            }
            width += p.advance;
            if (isSpace(c))
                lastBreak = i + 1;
            else if (isCjk(c))
                lastBreak = i + 1;
            // A line may also break before a CJK character, even straight after a Latin letter.
            if (i + 1 < m.placed.size() && !m.placed[i + 1].atom->isQuad &&
                isCjk(m.placed[i + 1].atom->cp))
                lastBreak = i + 1;
        }
        // Added even when empty, so empty text has one line and a trailing newline opens another.
        m.lines.push_back({start, m.placed.size()});
        return m;
    }

    float lineWidth(const Measure& m, std::pair<std::size_t, std::size_t> line) const {
        // Trailing whitespace takes no room.
        std::size_t end = line.second;
        while (end > line.first && !m.placed[end - 1].atom->isQuad &&
               isSpace(m.placed[end - 1].atom->cp))
            --end;
        float w = 0;
        for (std::size_t i = line.first; i < end; ++i) w += m.placed[i].advance;
        return w;
    }

    // Starts from the regular face at the base size, so an empty line still has height. A quad
    // adds what it rises above its face: with ascent 12, skip 16 and a quad 20 high, the ascent is
    // 20 and the skip 16 + 8 = 24.
    void lineMetrics(const Measure& m, std::pair<std::size_t, std::size_t> line, float baseSize,
                     float& ascent, float& height) {
        FontFace& f = faceFor(0, baseSize, false);
        ascent = f.ascent() / s_.pixelsPerUnit;
        float skip = f.lineSkip() / s_.pixelsPerUnit;
        for (std::size_t i = line.first; i < line.second; ++i) {
            ascent = std::max(ascent, m.placed[i].ascent);
            skip = std::max(
                skip, m.placed[i].lineSkip +
                          (m.placed[i].ascent - m.placed[i].face->ascent() / s_.pixelsPerUnit));
        }
        // Spacing scales the line step but not the ascent, so the first baseline keeps its
        // distance from the block's top.
        height = skip * s_.lineSpacing;
    }

    TextLayout run(std::string_view text, const Rect& rect, float size, bool emit) {
        TextLayout out;
        out.fontSizeUsed = static_cast<int>(size);
        Style base{s_.color, static_cast<float>(s_.fontSize),
                   s_.style == FontStyle::Bold || s_.style == FontStyle::BoldAndItalic,
                   s_.style == FontStyle::Italic || s_.style == FontStyle::BoldAndItalic};
        std::u32string cps = decodeUtf8(text);
        // Stored in the member because the Placed entries in m point into it until run() returns.
        atoms_ = parseRichText(cps, s_.richText, base);
        // Atoms are parsed at fontSize and scaled here, sizes from tags included: with fontSize 20
        // tried at 10, a size tag of 40 becomes 20.
        float scale = size / static_cast<float>(std::max(1, s_.fontSize));
        bool wrap = s_.horizontalOverflow == HorizontalWrap::Wrap;
        Measure m = measure(atoms_, scale, wrap ? rect.width : 0);
        // Lines and the part of them the rect shows.
        float total = 0;
        std::vector<float> ascents, heights;
        for (auto& l : m.lines) {
            float a, h;
            lineMetrics(m, l, size, a, h);
            ascents.push_back(a);
            heights.push_back(h);
        }
        std::size_t shown = m.lines.size();
        for (std::size_t i = 0; i < m.lines.size(); ++i) {
            // Lines are dropped whole, along with those after them. total then covers just the
            // shown lines, which is what the vertical alignment below uses.
            if (s_.verticalOverflow == VerticalWrap::Truncate &&
                total + heights[i] > rect.height + 0.5f) {
                shown = i;
                out.fits = false;
                break;
            }
            total += heights[i];
        }
        if (s_.verticalOverflow == VerticalWrap::Overflow && total > rect.height + 0.5f)
            out.fits = false;
        float maxWidth = 0;
        // Lines lost to truncation count towards the width too.
        for (std::size_t i = 0; i < m.lines.size(); ++i)
            maxWidth = std::max(maxWidth, lineWidth(m, m.lines[i]));
        // A word cut in two does not fit its line (best fit takes a smaller size instead).
        if (wrap && (maxWidth > rect.width + 1e-3f || m.brokeWord)) out.fits = false;
        if (!wrap && maxWidth > rect.width + 1e-3f) out.fits = false;
        out.width = maxWidth;
        out.height = total;
        if (!emit) return out;
        // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving h = 2 and v
        // = 1.
        int h = static_cast<int>(s_.alignment) % 3, v = static_cast<int>(s_.alignment) / 3;
        float top = v == 0 ? rect.yMax() : v == 1 ? rect.center().y + total / 2 : rect.y + total;
        float y = top;
        for (std::size_t li = 0; li < shown; ++li) {
            auto line = m.lines[li];
            TextLine tl;
            tl.width = lineWidth(m, line);
            tl.height = heights[li];
            tl.baseline = y - ascents[li];
            // An empty last line has no atom to take an index from, so it uses the end of the
            // string.
            tl.firstChar = line.first < m.placed.size() ? m.placed[line.first].atom->charIndex
                                                        : static_cast<int>(cps.size());
            tl.charCount = static_cast<int>(line.second - line.first);
            float x = h == 0   ? rect.x
                      : h == 1 ? rect.center().x - tl.width / 2
                               : rect.xMax() - tl.width;
            for (std::size_t i = line.first; i < line.second; ++i) {
                const Placed& p = m.placed[i];
                const Atom& a = *p.atom;
                if (a.isQuad) {
                    GlyphQuad q;
                    float w = a.quadSize.x * scale, qh = a.quadSize.y * scale;
                    q.corners[0] = {x, tl.baseline + qh};
                    q.corners[1] = {x + w, tl.baseline + qh};
                    q.corners[2] = {x + w, tl.baseline};
                    q.corners[3] = {x, tl.baseline};
                    q.uvs[0] = q.uvs[1] = q.uvs[2] = q.uvs[3] = fonts_.emptyUv();
                    q.color = a.style.color;
                    q.image = a.image;
                    q.isImage = true;
                    q.page = fonts_.atlas();
                    q.charIndex = a.charIndex;
                    out.quads.push_back(std::move(q));
                } else if (!isSpace(a.cp)) {
                    // Rasterising can grow the atlas, which changes uvs, so the uvs below are read
                    // after this call.
                    const Glyph& g = p.face->glyph(a.cp, true);
                    const float ppu = s_.pixelsPerUnit;
                    float l = x + g.box.x / ppu, r = l + g.box.width / ppu;
                    float b = tl.baseline + g.box.y / ppu, t = b + g.box.height / ppu;
                    GlyphQuad q;
                    float shear = a.style.italic ? 0.2f : 0;
                    // Shear is measured from the baseline: a top edge 10 above it moves 2 right, a
                    // bottom edge 2 below it moves 0.4 left.
                    q.corners[0] = {l + (t - tl.baseline) * shear, t};
                    q.corners[1] = {r + (t - tl.baseline) * shear, t};
                    q.corners[2] = {r + (b - tl.baseline) * shear, b};
                    q.corners[3] = {l + (b - tl.baseline) * shear, b};
                    Vec2 uvMin = fonts_.emptyUv(), uvMax = uvMin;
                    if (g.atlasX >= 0) {
                        auto ax = static_cast<float>(g.atlasX), ay = static_cast<float>(g.atlasY);
                        uvMin = fonts_.uv(ax, ay);
                        uvMax = fonts_.uv(ax + g.box.width, ay + g.box.height);
                    }
                    q.uvs[0] = uvMin, q.uvs[1] = {uvMax.x, uvMin.y};
                    q.uvs[2] = uvMax, q.uvs[3] = {uvMin.x, uvMax.y};
                    q.color = a.style.color;
                    // The quad is kept though invisible, so the quads still match
                    // drawnCharIndices() one for one.
                    if (g.atlasX < 0) q.color.a = 0;  // no ink (or in no font): invisible
                    q.page = fonts_.atlas();
                    q.charIndex = a.charIndex;
                    out.quads.push_back(std::move(q));
                }
                x += p.advance;
            }
            out.lines.push_back(tl);
            y -= heights[li];
        }
        return out;
    }

private:
    const TextSettings& s_;
    Fonts& fonts_;
    std::shared_ptr<Font> font_, fallback_;
    std::vector<Atom> atoms_;
};

}  // namespace

// Best fit is a binary search that takes a fitting size as proof that smaller ones fit. For 10 to
// 40 it tries 25, then 33 if that fits or 17 if not.
TextLayout layoutText(std::string_view text, const TextSettings& s, const Rect& rect) {
    Layouter l(s);
    if (!s.bestFit) return l.run(text, rect, static_cast<float>(s.fontSize), true);
    // The largest size in [min, max] that fits; the smallest when none does.
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize), best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (l.run(text, rect, static_cast<float>(mid), false).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The trial runs built no quads, so the chosen size is run once more. Its fits is still false
    // when even the smallest size was too large.
    return l.run(text, rect, static_cast<float>(best), true);
}

// Uses the same test as run() to decide what makes a quad; the two must change together.
std::vector<int> drawnCharIndices(std::string_view text, bool richText) {
    std::vector<int> out;
    for (const Atom& a : parseRichText(decodeUtf8(text), richText, {}))
        if (a.isQuad || !isSpace(a.cp)) out.push_back(a.charIndex);
    return out;
}

float preferredWidth(std::string_view text, const TextSettings& s) {
    // A named copy, because the Layouter holds a reference to it.
    TextSettings o = s;
    o.horizontalOverflow = HorizontalWrap::Overflow;
    o.verticalOverflow = VerticalWrap::Overflow;
    o.bestFit = false;
    return Layouter(o).run(text, {0, 0, 0, 0}, static_cast<float>(s.fontSize), false).width;
}

float preferredHeight(std::string_view text, const TextSettings& s, float wrapWidth) {
    TextSettings o = s;
    o.horizontalOverflow = wrapWidth > 0 ? HorizontalWrap::Wrap : HorizontalWrap::Overflow;
    // With Truncate, the rect's zero height would drop the lines and the result would be 0.
    o.verticalOverflow = VerticalWrap::Overflow;
    o.bestFit = false;
    return Layouter(o)
        .run(text, {0, 0, std::max(0.f, wrapWidth), 0}, static_cast<float>(s.fontSize), false)
        .height;
}

}  // namespace eng
