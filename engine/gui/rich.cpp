// Colour-tag text for labels and buttons: <b>, <i>, <color=..>, <size=N>, laid out in runs.
#include <imgui_internal.h>

#include <algorithm>

#include "engine/gui/state.h"
#include "engine/text/rich_text.h"

namespace eng::gui {

namespace {

struct Run {
    std::string text;
    ImU32 color;
    float size;
    bool bold;
    ImFont* font = nullptr;
};

// The engine's rich-text reader gives styled characters; runs join those of one style.
std::vector<Run> parseRuns(std::string_view text, ImU32 base, float size, bool bold) {
    ImVec4 b = ImGui::ColorConvertU32ToFloat4(base);
    eng::Style style;
    style.color = {b.x, b.y, b.z, b.w};
    style.size = size;
    style.bold = bold;
    std::vector<Run> runs;
    std::u32string cps = decodeUtf8(text);
    for (const Atom& a : parseRichText(cps, true, style)) {
        if (a.isQuad) continue;
        const eng::Style& st = a.style;
        ImU32 color = toU32(st.color);
        // A size tag counts in GUI units, like every other size here.
        float px = st.size == size ? size : st.size * active().scale;
        if (runs.empty() || runs.back().color != color || runs.back().size != px ||
            runs.back().bold != st.bold)
            runs.push_back({{}, color, px, st.bold});
        runs.back().text += encodeUtf8(std::u32string_view(&a.cp, 1));
    }
    for (Run& r : runs) r.font = fontFor(r.size, r.text);
    return runs;
}

struct Piece {
    ImVec2 pos;
    const Run* run;
    const char* begin;
    const char* end;
};

// Places the runs in lines no wider than wrap (<= 0: no wrapping); returns the extent.
ImVec2 place(const std::vector<Run>& runs, float wrap, std::vector<Piece>* out) {
    float x = 0, y = 0, lineH = 0, width = 0;
    auto newline = [&](float minH) {
        width = std::max(width, x);
        y += std::max(lineH, minH);
        x = 0;
        lineH = 0;
    };
    for (const Run& r : runs) {
        ImFont* font = r.font;
        const char* p = r.text.data();
        const char* end = p + r.text.size();
        while (p < end) {
            const char* nl = std::find(p, end, '\n');
            const char* stop = nl;
            if (wrap > 0) {
                float w = font->CalcTextSizeA(r.size, FLT_MAX, 0, p, stop).x;
                if (x + w > wrap) {
                    const char* cut =
                        font->CalcWordWrapPositionA(r.size / font->FontSize, p, stop, wrap - x);
                    if (cut == p && x == 0) {  // not even one character fits: take one
                        unsigned int c;
                        cut = p + std::max(1, ImTextCharFromUtf8(&c, p, stop));
                    }
                    stop = cut;
                }
            }
            if (stop > p) {
                float w = font->CalcTextSizeA(r.size, FLT_MAX, 0, p, stop).x + (r.bold ? 1 : 0);
                if (out) out->push_back({ImVec2(x, y), &r, p, stop});
                x += w;
                lineH = std::max(lineH, r.size);
            }
            if (stop == nl && nl < end) {
                newline(r.size);
                p = nl + 1;
            } else if (stop < nl) {
                newline(r.size);
                p = stop;
                while (p < nl && *p == ' ') ++p;  // a wrapped line starts at its word
            } else {
                p = stop;
            }
        }
    }
    if (x > 0 || lineH > 0) newline(0);
    return ImVec2(width, y);
}

}  // namespace

ImVec2 measureRich(std::string_view text, float fontPx, float wrapWidth, bool bold) {
    auto runs = parseRuns(text, 0, fontPx, bold);
    if (runs.empty()) return ImVec2(0, fontPx);
    return place(runs, wrapWidth, nullptr);
}

void drawRich(ImDrawList* list, ImVec2 at, std::string_view text, ImU32 color, float fontPx,
              float wrapWidth, bool bold) {
    auto runs = parseRuns(text, color, fontPx, bold);
    for (const Run& r : runs) noteGlyphs(r.text, r.size);
    std::vector<Piece> pieces;
    place(runs, wrapWidth, &pieces);
    for (const Piece& p : pieces) {
        ImFont* font = p.run->font;
        ImVec2 pos(at.x + p.pos.x, at.y + p.pos.y);
        list->AddText(font, p.run->size, pos, p.run->color, p.begin, p.end);
        if (p.run->bold)  // the font has no bold face: strike it twice
            list->AddText(font, p.run->size, ImVec2(pos.x + 1, pos.y), p.run->color, p.begin,
                          p.end);
    }
}

}  // namespace eng::gui
