/*
 * Defines the default skin and applies a style to ImGui for as long as a scope object lives. Skin
 * finds its built-in styles by name first, then looks in custom_. StyleScope pushes colours, sizes
 * and sometimes a font, and its destructor undoes them, so scopes have to end in reverse order.
 * SkinScope swaps the skin pointer in active(), the shared state that also supplies the scale and
 * font sizes.
 */
#include <imgui_internal.h>

#include "engine/gui/state.h"

namespace eng::gui {

Skin::Skin() {
    label.name = "label";
    label.alignment = TextAnchor::UpperLeft;
    label.padding = {2, 2, 2, 2};

    box.name = "box";
    box.background = Color{0.12f, 0.13f, 0.16f, 0.92f};
    box.border = 1;
    box.alignment = TextAnchor::UpperCenter;
    box.padding = {4, 4, 4, 4};

    button.name = "button";
    button.background = Color{0.26f, 0.36f, 0.55f, 1};
    button.activeBackground = Color{0.16f, 0.24f, 0.42f, 1};
    button.alignment = TextAnchor::MiddleCenter;
    button.padding = {8, 8, 4, 4};

    // Copied once button is filled, so toggle shares its padding; the lines below override the
    // rest.
    toggle = button;
    toggle.name = "toggle";
    toggle.background = Color{0.2f, 0.22f, 0.27f, 1};
    toggle.activeBackground = Color{0.3f, 0.55f, 0.35f, 1};
    toggle.alignment = TextAnchor::MiddleLeft;

    textField.name = "textField";
    textField.background = Color{0.08f, 0.09f, 0.11f, 1};
    textField.padding = {4, 4, 3, 3};

    window.name = "window";
    window.background = Color{0.07f, 0.08f, 0.1f, 0.94f};
}

Style& Skin::operator[](std::string_view name) {
    for (Style* s : {&label, &box, &button, &toggle, &textField, &window})
        if (s->name == name) return *s;
    auto it = custom_.find(name);
    if (it == custom_.end()) {
        // A new style starts as a copy of label as it is now, name included, hence the rename
        // below; later changes to label don't reach it.
        it = custom_.emplace(std::string(name), label).first;
        it->second.name = std::string(name);
    }
    return it->second;
}

const Style* Skin::find(std::string_view name) const {
    for (const Style* s : {&label, &box, &button, &toggle, &textField, &window})
        if (s->name == name) return s;
    auto it = custom_.find(name);
    return it == custom_.end() ? nullptr : &it->second;
}

StyleScope::StyleScope(const Style* style, const Style& fallback)
    : style_(style ? style : &fallback) {
    const Style& st = *style_;
    // Counts each push because the optional colours make the total vary: text alone adds one, both
    // backgrounds bring it to seven.
    auto push = [&](ImGuiCol c, Color v) {
        ImGui::PushStyleColor(c, ImVec4(v.r, v.g, v.b, v.a));
        ++colors_;
    };
    push(ImGuiCol_Text, st.textColor);
    if (st.background) {
        push(ImGuiCol_FrameBg, *st.background);
        push(ImGuiCol_FrameBgHovered, *st.background);
        push(ImGuiCol_Button, *st.background);
    }
    if (st.activeBackground) {
        push(ImGuiCol_FrameBgActive, *st.activeBackground);
        push(ImGuiCol_SliderGrabActive, *st.activeBackground);
        push(ImGuiCol_CheckMark, *st.activeBackground);
    }
    float s = active().scale;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(st.padding.left * s, st.padding.top * s));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, st.border);
    vars_ = 2;
    // ImGui's own widgets (text fields, sliders) size their text by the window's font scale.
    if (ImGuiWindow* w = ImGui::GetCurrentWindowRead()) {
        fontScale_ = w->FontWindowScale;
        // With fontSize 20, baseFontSize 16 and scale 2, px is 40; without a large font the window
        // scale becomes 40 / 16 = 2.5.
        float px = static_cast<float>(st.fontSize > 0 ? st.fontSize : active().baseFontSize) * s;
        ImFont* font = active().largeFont;
        if (font && px > largeText()) {  // large text: the large font, scaled down to size
            ImGui::PushFont(font);
            pushedFont_ = true;
            ImGui::SetWindowFontScale(px / font->FontSize);
        } else {
            ImGui::SetWindowFontScale(px / active().baseFontSize);
        }
    }
}

StyleScope::~StyleScope() {
    ImGui::PopStyleColor(colors_);
    ImGui::PopStyleVar(vars_);
    if (pushedFont_) ImGui::PopFont();
    // The scale belongs to the current window, so a scope has to end in the window it began in.
    if (ImGui::GetCurrentWindowRead()) ImGui::SetWindowFontScale(fontScale_);
}

SkinScope::SkinScope(const Skin& skin) : previous_(active().skin) {
    active().skin = &skin;
}

SkinScope::~SkinScope() {
    active().skin = previous_;
}

// A size of zero or less falls back to the style's fixed one: width 0 with fixedWidth 120 at scale
// 2 gives 240. The -1 is ImGui's signal to stretch to the right edge, so it is not scaled.
ImVec2 scaled(Size size, const Style& st) {
    float s = active().scale;
    float w = size.width > 0 ? size.width : st.fixedWidth;
    float h = size.height > 0 ? size.height : st.fixedHeight;
    return ImVec2(size.expandWidth ? -1.f : w * s, h * s);
}

}  // namespace eng::gui
