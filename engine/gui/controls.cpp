/*
 * Draws immediate-mode controls: ImGui places each item and tells whether it is hovered or
 * pressed, while framed() paints background, picture, border and rich text over the item's rect. A
 * control calls beforeItem() to take its place in the current group, submits its ImGui item and
 * then calls record(), which reads that last item. Sizes come in GUI units and are multiplied by
 * the active state's scale. Everything depends on active() and on a current ImGui window. Text
 * field and slider leave the drawing to ImGui.
 */
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "engine/assets/types.h"
#include "engine/gui/state.h"

namespace eng::gui {

namespace {

// Label and Box take no input, Button and Toggle report a finished click, Repeat reports true on
// each frame it is held down.
enum class Mode { Label, Box, Button, Repeat, Toggle };

float fontPx(const Style& st) {
    auto& s = active();
    return static_cast<float>(st.fontSize > 0 ? st.fontSize : s.baseFontSize) * s.scale;
}

// Height is 1.2 times the font size and width follows the picture's proportions: 64 by 32 at 20 px
// gives 48 by 24. A height of 0 would divide by zero, so it counts as no image.
ImVec2 imageSize(const Content& c, float fontPx) {
    if (!c.image || c.image->height <= 0) return ImVec2(0, 0);
    float h = fontPx * 1.2f;
    return ImVec2(h * static_cast<float>(c.image->width) / static_cast<float>(c.image->height), h);
}

// Content extent without padding, in screen pixels.
ImVec2 contentSize(const Content& c, const Style& st, float wrap) {
    float px = fontPx(st);
    ImVec2 text = c.text.empty() ? ImVec2(0, 0) : measureRich(c.text, px, wrap, st.bold);
    ImVec2 img = imageSize(c, px);
    float gap = img.x > 0 && text.x > 0 ? 4 * active().scale : 0;
    return ImVec2(text.x + img.x + gap, std::max(text.y, img.y));
}

// Reads the anchor as a cell of a 3 by 3 grid, row by row from the top left, so TextAnchor must
// keep that order. Value 5 is column 2, row 1: content 40 by 10 in a rect 100 by 20 starts at 60,
// 5.
ImVec2 align(TextAnchor a, ImVec2 min, ImVec2 max, ImVec2 size) {
    int col = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    float x = min.x + (max.x - min.x - size.x) * 0.5f * static_cast<float>(col);
    float y = min.y + (max.y - min.y - size.y) * 0.5f * static_cast<float>(row);
    return ImVec2(x, y);
}

void drawContent(const Content& c, const Style& st, ImVec2 min, ImVec2 max) {
    auto& s = active();
    float sc = s.scale;
    ImVec2 inMin(min.x + st.padding.left * sc, min.y + st.padding.top * sc);
    ImVec2 inMax(max.x - st.padding.right * sc, max.y - st.padding.bottom * sc);
    float wrap = st.wordWrap ? inMax.x - inMin.x : 0;
    ImVec2 size = contentSize(c, st, wrap);
    ImVec2 at = align(st.alignment, inMin, inMax, size);
    ImDrawList* list = ImGui::GetWindowDrawList();
    if (st.clipping) list->PushClipRect(min, max, true);
    float px = fontPx(st);
    ImVec2 img = imageSize(c, px);
    if (img.x > 0) {
        float ix = st.imageLeft || c.text.empty() ? at.x : at.x + size.x - img.x;
        ImVec2 p(ix, at.y + (size.y - img.y) * 0.5f);
        if (ImTextureID id = textureId(c.image))
            list->AddImage(id, p, ImVec2(p.x + img.x, p.y + img.y));
        if (st.imageLeft) at.x += img.x + 4 * sc;
    }
    if (!c.text.empty()) drawRich(list, at, c.text, toU32(st.textColor), px, wrap, st.bold);
    if (st.clipping) list->PopClipRect();
}

// Label, box, button and toggle: one rect with a background and content.
bool framed(std::string_view kind, const Content& c, const Style* style, const Style& fallback,
            Size size, Mode mode, bool on = false, bool laidOut = true) {
    auto& s = active();
    const Style& st = style ? *style : fallback;
    if (laidOut) beforeItem();
    float sc = s.scale;
    ImVec2 want = scaled(size, st);
    float padX = (st.padding.left + st.padding.right) * sc;
    float padY = (st.padding.top + st.padding.bottom) * sc;
    float avail = ImGui::GetContentRegionAvail().x;
    // Above 0 is a fixed width, below 0 fills what the row has left, 0 fits the content.
    float width = want.x > 0 ? want.x : want.x < 0 ? avail : 0;
    float wrap = st.wordWrap ? (width > 0 ? width : avail) - padX : 0;
    ImVec2 inner = contentSize(c, st, wrap);
    // Room for the check box: a square one font size wide plus 4 units. With a 16 px font at scale
    // 1 the text moves 20 px right.
    float check = mode == Mode::Toggle ? fontPx(st) + 4 * sc : 0;
    ImVec2 sz(width > 0 ? width : inner.x + padX + check, want.y > 0 ? want.y : inner.y + padY);
    // ImGui asserts on an invisible button with a zero side.
    sz.x = std::max(sz.x, 1.f);
    sz.y = std::max(sz.y, 1.f);

    bool pressed = false, held = false, hovered = false;
    if (mode == Mode::Label || mode == Mode::Box) {
        ImGui::Dummy(sz);
        hovered = ImGui::IsItemHovered();
    } else {
        // The whole string is hashed into the id, so two controls of one kind and text need
        // different id scopes, and a text that changes during a press ends that press.
        std::string id = c.text + "##" + std::string(kind);
        pressed = ImGui::InvisibleButton(id.c_str(), sz);
        held = ImGui::IsItemActive();
        hovered = ImGui::IsItemHovered();
    }
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImDrawList* list = ImGui::GetWindowDrawList();
    const ImGuiStyle& gs = ImGui::GetStyle();
    // A toggle shows its state with the check mark, so being on does not light its background;
    // being held does.
    bool lit = held || (on && mode != Mode::Toggle);
    std::optional<Color> bg = lit && st.activeBackground ? st.activeBackground : st.background;
    if (bg) {
        ImU32 col = toU32(*bg);
        if (hovered && !lit && mode != Mode::Label && mode != Mode::Box)
            col = toU32({std::min(1.f, bg->r * 1.2f + 0.04f), std::min(1.f, bg->g * 1.2f + 0.04f),
                         std::min(1.f, bg->b * 1.2f + 0.04f), bg->a});
        list->AddRectFilled(min, max, col, gs.FrameRounding);
    }
    const auto& picture =
        lit && st.activeBackgroundImage ? st.activeBackgroundImage : st.backgroundImage;
    if (picture)
        if (ImTextureID tex = textureId(picture)) list->AddImage(tex, min, max);
    if (st.border > 0)
        list->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), gs.FrameRounding, 0,
                      st.border * sc);
    ImVec2 contentMin = min;
    if (mode == Mode::Toggle) {
        float box = fontPx(st);
        ImVec2 b(min.x + st.padding.left * sc, min.y + (max.y - min.y - box) * 0.5f);
        list->AddRectFilled(b, ImVec2(b.x + box, b.y + box), ImGui::GetColorU32(ImGuiCol_FrameBg),
                            2);
        if (on) {
            Color mark = st.activeBackground.value_or(Color{0.4f, 0.8f, 0.4f, 1});
            ImGui::RenderCheckMark(list, ImVec2(b.x + box * 0.15f, b.y + box * 0.15f), toU32(mark),
                                   box * 0.7f);
        }
        contentMin.x += check;
    }
    drawContent(c, st, contentMin, max);
    // Passed as an argument, so a % in the tooltip is not read as a format.
    if (hovered && !c.tooltip.empty()) ImGui::SetTooltip("%s", c.tooltip.c_str());
    if (laidOut) record(kind, c.text, &st);
    return mode == Mode::Repeat ? held : pressed;
}

const Skin& skin() {
    return *active().skin;
}

// Runs a control at a rect of the enclosing window, then puts the layout cursor back.
template <class F>
auto atRect(const Rect& r, F control) {
    float sc = active().scale;
    ImVec2 keep = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(r.x * sc, r.y * sc));
    // The control has to return a value for result to hold, hence the unused 0 from label and box.
    auto result = control(Size{r.width, r.height});
    ImGui::SetCursorPos(keep);
    return result;
}

}  // namespace

// Call once per item, before it is submitted. In a horizontal group the first item starts the row
// and later ones join it through SameLine(); in a vertical group, or none, ImGui's own line
// advance does the work.
void beforeItem() {
    auto& s = active();
    if (s.groups.empty()) return;
    auto& g = s.groups.back();
    if (g.horizontal && g.items > 0) ImGui::SameLine();
    ++g.items;
}

// Must directly follow the item it describes, since it asks ImGui for the last item's rect. That
// rect is stored twice, window-relative in GUI units and on screen in pixels: at scale 2 with the
// window at x 100, an item at x 120 gives 10 and 120.
void record(std::string_view kind, std::string_view text, const Style* style) {
    auto& s = active();
    if (!s.records) return;
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImVec2 origin = ImGui::GetWindowPos();
    float sc = s.scale;
    s.records->push_back({std::string(kind), std::string(text), style ? style->name : std::string(),
                          Rect{(min.x - origin.x) / sc, (min.y - origin.y) / sc,
                               (max.x - min.x) / sc, (max.y - min.y) / sc},
                          Rect{min.x, min.y, max.x - min.x, max.y - min.y}});
}

void label(const Content& c, const Style* style, Size size) {
    framed("label", c, style, skin().label, size, Mode::Label);
}

void box(const Content& c, const Style* style, Size size) {
    framed("box", c, style, skin().box, size, Mode::Box);
}

bool button(const Content& c, const Style* style, Size size) {
    return framed("button", c, style, skin().button, size, Mode::Button);
}

bool repeatButton(const Content& c, const Style* style, Size size) {
    return framed("repeatButton", c, style, skin().button, size, Mode::Repeat);
}

bool toggle(bool on, const Content& c, const Style* style, Size size) {
    return framed("toggle", c, style, skin().toggle, size, Mode::Toggle, on) ? !on : on;
}

void label(const Rect& r, const Content& c, const Style* style) {
    atRect(r, [&](Size s) {
        label(c, style, s);
        return 0;
    });
}

void box(const Rect& r, const Content& c, const Style* style) {
    atRect(r, [&](Size s) {
        box(c, style, s);
        return 0;
    });
}

bool button(const Rect& r, const Content& c, const Style* style) {
    return atRect(r, [&](Size s) { return button(c, style, s); });
}

std::string textField(std::string_view text, const Style* style, Size size, int maxLength) {
    auto& s = active();
    beforeItem();
    StyleScope scope(style, skin().textField);
    const Style& st = scope.style();
    ImVec2 want = scaled(size, st);
    if (want.x != 0) ImGui::SetNextItemWidth(want.x);
    float lineH = ImGui::GetFontSize();
    // InputText takes no height, so extra height is made with padding: 40 px wanted and a 20 px
    // font give 10 above and below.
    bool tall = want.y > lineH + 2;
    if (tall)
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(st.padding.left * s.scale, (want.y - lineH) * 0.5f));
    std::string value(text);
    ImGui::PushID(s.autoId++);
    // The limit applies to the field's own edit buffer, so typing past it never shows.
    auto limit = [](ImGuiInputTextCallbackData* d) {
        int max = *static_cast<int*>(d->UserData);
        if (max < 0) return 0;
        int cps = 0;
        for (int i = 0; i < d->BufTextLen; ++i) {
            // Continuation bytes of UTF-8 are passed over, so code points are counted and the cut
            // falls on a lead byte. With a limit of 1, "aé" (3 bytes) reaches a count of 2 at byte
            // 1 and loses its last two bytes.
            if ((static_cast<unsigned char>(d->Buf[i]) & 0xC0) == 0x80) continue;
            if (++cps > max) {
                d->DeleteChars(i, d->BufTextLen - i);
                break;
            }
        }
        return 0;
    };
    ImGui::InputText("##text", &value, ImGuiInputTextFlags_CallbackAlways, limit, &maxLength);
    ImGui::PopID();
    if (tall) ImGui::PopStyleVar();
    noteGlyphs(value, lineH);
    record("textField", value, &st);
    return value;
}

float horizontalSlider(float value, float min, float max, Size size) {
    auto& s = active();
    beforeItem();
    ImVec2 want = scaled(size, skin().label);
    if (want.x != 0) ImGui::SetNextItemWidth(want.x);
    ImGui::PushID(s.autoId++);
    ImGui::SliderFloat("##slider", &value, min, max, "%.2f");
    ImGui::PopID();
    record("slider", std::to_string(value), nullptr);
    return value;
}

namespace {

// Returns the clicked index, or selected unchanged. The lit cell is the one passed in, so a new
// choice shows once the caller passes it back; an index out of range lights none.
int cells(std::string_view kind, int selected, const std::vector<std::string>& names, int columns,
          const Style* style, Size size) {
    auto& s = active();
    beforeItem();
    const Style& st = style ? *style : skin().button;
    columns = std::max(1, columns);
    int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    float spacing = ImGui::GetStyle().ItemSpacing.x;
    float total = size.expandWidth ? ImGui::GetContentRegionAvail().x : size.width * s.scale;
    Size cell;
    // Divided by the scale since framed() multiplies it in again. 310 px in 3 columns with 5 px
    // spacing leaves 300 / 3 = 100 px a cell, or 50 units at scale 2. Without a total the cells
    // fit their text.
    if (total > 0)
        cell.width = (total - spacing * static_cast<float>(columns - 1)) /
                     static_cast<float>(columns) / s.scale;
    if (size.height > 0)
        cell.height =
            kind == "toolbar" ? size.height : size.height / static_cast<float>(std::max(1, rows));
    int result = selected;
    ImGui::PushID(s.autoId++);
    ImGui::BeginGroup();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i % static_cast<std::size_t>(columns) != 0) ImGui::SameLine();
        ImGui::PushID(static_cast<int>(i));
        // laidOut is false: beforeItem() above has counted the block as one item, and rows are
        // broken here.
        if (framed(kind, names[i], &st, st, cell, Mode::Button, static_cast<int>(i) == selected,
                   false))
            result = static_cast<int>(i);
        ImGui::PopID();
    }
    // EndGroup() makes the whole block the last item, so record() gets its full rect.
    ImGui::EndGroup();
    ImGui::PopID();
    record(kind,
           selected >= 0 && selected < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(selected)]
               : "",
           &st);
    return result;
}

}  // namespace

int toolbar(int selected, const std::vector<std::string>& names, const Style* style, Size size) {
    return cells("toolbar", selected, names,
                 static_cast<int>(std::max<std::size_t>(1, names.size())), style, size);
}

int selectionGrid(int selected, const std::vector<std::string>& names, int columns,
                  const Style* style, Size size) {
    return cells("selectionGrid", selected, names, columns, style, size);
}

void texture(const std::shared_ptr<Texture>& image, Size size) {
    auto& s = active();
    beforeItem();
    ImVec2 sz = scaled(size, skin().label);
    if (image && sz.x <= 0) sz.x = static_cast<float>(image->width) * s.scale;
    if (image && sz.y <= 0) sz.y = static_cast<float>(image->height) * s.scale;
    if (ImTextureID id = textureId(image))
        ImGui::Image(id, sz);
    else
        ImGui::Dummy(sz);
    record("texture", image ? image->name : std::string(), nullptr);
}

void space(float pixels) {
    auto& s = active();
    bool horizontal = !s.groups.empty() && s.groups.back().horizontal;
    beforeItem();
    float px = pixels * s.scale;
    ImGui::Dummy(horizontal ? ImVec2(px, 1) : ImVec2(1, px));
}

// Fills a horizontal row so that what follows ends at its right edge; elsewhere it does nothing.
// tail is the width held under this group's id for what follows, 0 when there is none. With right
// at 500, the cursor at 100, a tail of 80 and spacing 8, the gap is 312: the next item starts at
// 100 + 312 + 8 = 420 and ends at 500.
void flexibleSpace() {
    auto& s = active();
    if (s.groups.empty() || !s.groups.back().horizontal) return;
    // Moves the cursor onto the row first; the positions read below depend on it.
    beforeItem();
    auto& g = s.groups.back();
    float tail = s.flexibleTail.count(g.id) ? s.flexibleTail[g.id] : 0;
    float right = g.width > 0 ? g.start.x + g.width
                              : ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    float gap = std::max(
        1.f, right - ImGui::GetCursorScreenPos().x - tail - ImGui::GetStyle().ItemSpacing.x);
    ImGui::Dummy(ImVec2(gap, 1));
    g.flexibleEnd = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x;
}

// Answers for the item submitted last, so ask right after the control; after a toolbar or grid it
// is the whole block.
Rect lastRect() {
    auto& s = active();
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImVec2 origin = ImGui::GetWindowPos();
    return {(min.x - origin.x) / s.scale, (min.y - origin.y) / s.scale, (max.x - min.x) / s.scale,
            (max.y - min.y) / s.scale};
}

// Measures with the shared scale set to 1, as contentSize reads it from the state, and puts it
// back after. Text is not wrapped, and a toggle's check box is not counted.
Vec2 calcSize(const Content& c, const Style* style) {
    auto& s = active();
    const Style& st = style ? *style : skin().label;
    float keep = s.scale;
    s.scale = 1;  // GUI units, whatever scale is in force
    ImVec2 inner = contentSize(c, st, 0);
    s.scale = keep;
    return {inner.x + st.padding.left + st.padding.right,
            inner.y + st.padding.top + st.padding.bottom};
}

}  // namespace eng::gui
