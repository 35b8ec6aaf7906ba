/*
 * Draws the shared frame of the debugger's scrolled windows and turns values into row text. OnDraw
 * opens a scroll view, calls the subclass's DrawWindowContent and closes the view; the subclass
 * fills it with sections and rows. Begin and end calls must pair up, since the GUI groups nest.
 * Rows use one style held in a function static, which Initialize rebuilds in place for all windows
 * at once.
 */
#include "game/common/debugger/debugger_window.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace game {

namespace gui = eng::gui;

namespace {
gui::Style MakeItemStyle() {
    gui::Style s;
    s.name = "debuggerItem";
    s.clipping = true;
    s.border = 0;
    s.fontSize = 15;
    s.textColor = eng::Color::white();
    s.alignment = eng::TextAnchor::MiddleLeft;
    return s;
}
gui::Style& ItemStyleStorage() {
    static gui::Style style = MakeItemStyle();
    return style;
}
}  // namespace

void ScrollableDebuggerWindowBase::Initialize(const gf::Args&) {
    ItemStyleStorage() = MakeItemStyle();
}

const gui::Style& ScrollableDebuggerWindowBase::ItemStyle() {
    return ItemStyleStorage();
}

void ScrollableDebuggerWindowBase::OnDraw() {
    m_ScrollPosition = gui::beginScrollView(m_ScrollPosition);
    DrawWindowContent();
    gui::endScrollView();
}

void ScrollableDebuggerWindowBase::DrawInfoRow(std::string_view label, std::string_view value) {
    gui::beginHorizontal();
    gui::label(std::string(label), &ItemStyle(), {.width = TitleWidth});
    gui::label(std::string(value), &ItemStyle());
    gui::endHorizontal();
}

void ScrollableDebuggerWindowBase::BeginSection(std::string_view title) {
    gui::label(std::string(title));
    gui::Gui* g = gui::current();
    gui::beginVertical(g ? &g->skin().box : nullptr);
}

void ScrollableDebuggerWindowBase::EndSection() {
    gui::endVertical();
}

// Walks up the units until the value is under 1024 of the current one: 1536 gives "1.50 KB", while
// 5242880 is too large for KB and gives "5.00 MB". Anything below 1024, negatives included, stays
// a plain byte count.
std::string ScrollableDebuggerWindowBase::FormatByteSize(std::int64_t bytes) {
    if (bytes < 1024) return fmt::format("{} Bytes", bytes);
    static constexpr std::array<const char*, 6> units{"KB", "MB", "GB", "TB", "PB", "EB"};
    const float value = static_cast<float>(bytes);
    double scale = 1024;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool last = i + 1 == units.size();
        if (last || value < scale * 1024)
            return fmt::format("{:.2f} {}", static_cast<double>(value / static_cast<float>(scale)),
                               units[i]);
        scale *= 1024;
    }
    return {};
}

std::string BoolText(bool v) {
    return v ? "True" : "False";
}

std::string FloatText(double v) {
    if (std::isnan(v)) return "NaN";
    // Whole numbers print without a fraction. The 1e15 bound keeps the cast within long long and
    // sends infinities on to the float path.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return fmt::format("{}", static_cast<long long>(v));
    // Narrowing to float drops the digits that widening added, so 0.1f prints as 0.1.
    return fmt::format("{}", static_cast<float>(v));
}

std::string FixedText(double v, int decimals) {
    return fmt::format("{:.{}f}", v, decimals);
}

std::string VecText(eng::Vec2 v) {
    return fmt::format("({:.2f}, {:.2f})", v.x, v.y);
}

std::string VecText(eng::Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

std::string RectText(const eng::Rect& r) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", r.x, r.y, r.width, r.height);
}

}  // namespace game
