// Windows, groups, scroll views and areas: the containers controls are laid out in.
#include <imgui_internal.h>

#include <algorithm>

#include "engine/gui/state.h"

namespace eng::gui {

namespace {

// GUI units become pixels by one factor: at scale 1.5, a Vec2 of (10, 20) gives (15, 30).
ImVec2 toPx(Vec2 v) {
    float s = active().scale;
    return ImVec2(v.x * s, v.y * s);
}

// Raises count only when a colour is really pushed, so a caller can hand count to PopStyleColor
// and the stack stays balanced for a style without that colour.
void pushColor(ImGuiCol c, const std::optional<Color>& v, int& count) {
    if (!v) return;
    ImGui::PushStyleColor(c, ImVec4(v->r, v->g, v->b, v->a));
    ++count;
}

// Remembers the cursor's place and the current autoId, which the matching close hands back in the
// group. The returned reference points into s.groups and holds only until the next push.
Gui::State::Group& open(Gui::State::Group::Kind kind, bool horizontal, const Style* style,
                        Size size) {
    auto& s = active();
    Gui::State::Group g;
    g.kind = kind;
    g.horizontal = horizontal;
    g.style = style;
    g.start = ImGui::GetCursorScreenPos();
    g.width = size.width * s.scale;
    g.height = size.height * s.scale;
    g.savedAutoId = s.autoId;
    s.groups.push_back(std::move(g));
    return s.groups.back();
}

// The kind is checked before anything is popped, so a mismatched end throws with the stack
// unchanged. The group is moved out, which lets callers read it while s.groups.back() is already
// the parent.
Gui::State::Group close(Gui::State::Group::Kind kind) {
    auto& s = active();
    if (s.groups.empty() || s.groups.back().kind != kind)
        throw std::logic_error("eng::gui: an end call without its begin");
    auto g = std::move(s.groups.back());
    s.groups.pop_back();
    return g;
}

void beginGroup(bool horizontal, const Style* style, Size size) {
    auto& s = active();
    beforeItem();
    // The id follows from the window and the count of automatic ids taken so far, so the same
    // order of calls gives the same id in the next frame. The width kept in flexibleTail depends
    // on that.
    ImGuiID id = ImGui::GetCurrentWindow()->GetID(s.autoId++);
    ImGui::BeginGroup();
    auto& g = open(Gui::State::Group::Layout, horizontal, style, size);
    g.id = id;
    // A spacing of 0 counts as set; only a negative one leaves the column to ImGui's own spacing.
    if (!horizontal && style && style->spacing >= 0) {
        g.exact = true;
        g.nextY = g.start.y;
    }
    // The frame's size is known only at the end, yet it must lie behind the content. The content
    // therefore goes to channel 1, and endGroup draws the frame into channel 0.
    if (style && (style->background || style->border > 0)) {
        g.splitter = std::make_shared<ImDrawListSplitter>();
        g.splitter->Split(ImGui::GetWindowDrawList(), 2);
        g.splitter->SetCurrentChannel(ImGui::GetWindowDrawList(), 1);
    }
}

void endGroup(std::string_view kind) {
    auto& s = active();
    auto g = close(Gui::State::Group::Layout);
    if (g.width > 0 || g.height > 0) {  // a fixed size holds even when the content is smaller
        ImVec2 keep = ImGui::GetCursorScreenPos();
        ImGui::SetCursorScreenPos(g.start);
        // The dummy stretches the group's bounds from its start. A side that is not fixed counts
        // as one pixel: a width of 200 with no height gives 200 by 1, and the content still
        // decides the height.
        ImGui::Dummy(ImVec2(std::max(g.width, 1.f), std::max(g.height, 1.f)));
        ImGui::SetCursorScreenPos(keep);
    }
    ImGui::EndGroup();
    // The last item is now the whole group, so its bounds are read before anything else is
    // submitted.
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    if (!s.groups.empty() && s.groups.back().exact) {
        // In an exact column the next child starts this one's height (its fixed one when it
        // has it) and the column's spacing below this one's top, unrounded: rows of 21.5
        // units lie 21.5 apart however many there are.
        auto& column = s.groups.back();
        const float height = g.height > 0                          ? g.height
                             : g.style && g.style->fixedHeight > 0 ? g.style->fixedHeight * s.scale
                                                                   : max.y - min.y;
        // With a top at 100, a fixed height of 21.5, spacing 2 and scale 1, the next child starts
        // at 123.5. The first height is already in pixels, unlike the style's, which is scaled
        // above.
        column.nextY = g.start.y + height + column.style->spacing * s.scale;
        ImGui::SetCursorScreenPos({column.start.x, column.nextY});
    }
    // Measured now for use in the next frame: a right edge at 300 and items starting at 240 store
    // 60. A negative flexibleEnd means the group had no flexible space.
    if (g.flexibleEnd >= 0) s.flexibleTail[g.id] = std::max(0.f, max.x - g.flexibleEnd);
    if (g.splitter) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        // Merge puts channel 0 first, so the frame ends up under the content. A splitter exists
        // only for a group with a style, which is why g.style needs no check here.
        g.splitter->SetCurrentChannel(list, 0);
        if (g.style->background) list->AddRectFilled(min, max, toU32(*g.style->background), 3);
        if (g.style->border > 0)
            list->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), 3, 0,
                          g.style->border * s.scale);
        g.splitter->Merge(list);
    }
    record(kind, {}, g.style);
}

}  // namespace

Rect window(int id, const Rect& rect, std::string_view title, const std::function<void()>& content,
            const Style* style, std::optional<Rect> dragHandle) {
    auto& s = active();
    auto last = s.windowRects.find(id);
    // Position and size are forced only on first use or when the caller's rect differs from the
    // one returned last. Handing the result back thus leaves a user's move or resize alone, while
    // a constant rect pulls a moved window back.
    if (last == s.windowRects.end() || !(last->second == rect)) {
        ImGui::SetNextWindowPos(toPx({rect.x, rect.y}));
        ImGui::SetNextWindowSize(toPx({rect.width, rect.height}));
    }
    const Style& st = style ? *style : s.skin->window;
    int colors = 0;
    pushColor(ImGuiCol_WindowBg, st.background, colors);
    std::string plain = stripTags(title);
    noteGlyphs(plain);
    // ImGui takes the window's identity from the part starting at ###, so a changed title keeps
    // the same window and its state.
    std::string name = plain + "###gui-window-" + std::to_string(id);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // With a handle, ImGui's own dragging is off and the code below moves the window instead.
    if (dragHandle) flags |= ImGuiWindowFlags_NoMove;
    if (!st.scrollbars) flags |= ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    bool visible = ImGui::Begin(name.c_str(), nullptr, flags);
    ImGui::PopStyleColor(colors);
    if (dragHandle) {
        ImVec2 origin = ImGui::GetWindowPos();
        ImVec2 hmin{origin.x + dragHandle->x * s.scale, origin.y + dragHandle->y * s.scale};
        // An endless handle (a width of the largest float) stops at the window's edge.
        ImVec2 extent = ImGui::GetWindowSize();
        ImVec2 hmax{std::min(hmin.x + dragHandle->width * s.scale, origin.x + extent.x),
                    std::min(hmin.y + dragHandle->height * s.scale, origin.y + extent.y)};
        // The press must land on this window or its children, inside the handle. The last argument
        // skips clipping to the content region, so a handle may cover the title bar. Once
        // draggedWindow is set, the drag goes on until the button is up, even with the pointer off
        // the handle.
        if (ImGui::IsMouseClicked(0) && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
            ImGui::IsMouseHoveringRect(hmin, hmax, false))
            s.draggedWindow = id;
        if (s.draggedWindow == id) {
            if (!ImGui::IsMouseDown(0)) {
                s.draggedWindow = -1;
            } else {
                ImVec2 d = ImGui::GetIO().MouseDelta;
                if (d.x != 0 || d.y != 0) ImGui::SetWindowPos({origin.x + d.x, origin.y + d.y});
            }
        }
    }
    ImGui::SetWindowFontScale(s.scale);
    // Read after the drag, so the returned rect already holds this frame's move.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    Rect result{pos.x / s.scale, pos.y / s.scale, size.x / s.scale, size.y / s.scale};
    if (s.records) s.records->push_back({"window", std::string(title), st.name, result});
    open(Gui::State::Group::Window, false, style, {});
    s.autoId = 0;
    // Content is skipped when Begin reports nothing to show, but the group is still closed and End
    // still called, as ImGui wants for every Begin. A layout group left open by the content makes
    // close throw.
    if (visible && content) content();
    s.autoId = close(Gui::State::Group::Window).savedAutoId;
    ImGui::End();
    s.windowRects[id] = result;
    return result;
}

void beginHorizontal(const Style* style, Size size) {
    beginGroup(true, style, size);
}
void endHorizontal() {
    endGroup("horizontal");
}
void beginVertical(const Style* style, Size size) {
    beginGroup(false, style, size);
}
void endVertical() {
    endGroup("vertical");
}

Vec2 beginScrollView(Vec2 position, Size size, Scrollbars bars) {
    auto& s = active();
    beforeItem();
    ImGuiID id = ImGui::GetCurrentWindow()->GetID(s.autoId++);
    ImGuiWindowFlags flags = 0;
    if (bars != Scrollbars::VerticalOnly) flags |= ImGuiWindowFlags_HorizontalScrollbar;
    if (bars == Scrollbars::HorizontalOnly) flags |= ImGuiWindowFlags_NoScrollWithMouse;
    // A negative size falls back to scrollbarWidth, while 0 is kept and means no bar. With -1, a
    // scrollbarWidth of 15 and scale 2, the bar is 30 pixels wide.
    const float vertical = s.skin->verticalScrollbarWidth >= 0 ? s.skin->verticalScrollbarWidth
                                                               : s.skin->scrollbarWidth;
    const float horizontal = s.skin->horizontalScrollbarHeight >= 0
                                 ? s.skin->horizontalScrollbarHeight
                                 : s.skin->scrollbarWidth;
    // One bar size per view: the one the view shows; a zero-size bar is no bar at all.
    const float bar = bars == Scrollbars::HorizontalOnly ? horizontal : vertical;
    if (bar <= 0) flags |= ImGuiWindowFlags_NoScrollbar;
    if (bars != Scrollbars::HorizontalOnly && horizontal <= 0)
        flags &= ~ImGuiWindowFlags_HorizontalScrollbar;
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, std::max(bar, 1.f) * s.scale);
    ImGui::BeginChild(id, ImVec2(size.width * s.scale, size.height * s.scale), false, flags);
    ImGui::PopStyleVar();
    Vec2 now{ImGui::GetScrollX() / s.scale, ImGui::GetScrollY() / s.scale};
    // A position the caller changed since last frame, or asked for on the view's first frame
    // (a list opened at its end), is where the view goes.
    auto last = s.scrollPositions.find(id);
    // If the last result was 40 and the caller hands back 40, a wheel scroll to 60 stands and 60
    // is returned; handing in 100 moves the view.
    const bool moved =
        last == s.scrollPositions.end() ? !(now == position) : !(last->second == position);
    if (moved) {
        ImGui::SetScrollX(position.x * s.scale);
        ImGui::SetScrollY(position.y * s.scale);
        // ImGui applies a new scroll position at the view's next begin, so the request is returned
        // here in place of the old value. A request past the end comes back clamped a frame later.
        now = position;
    }
    s.scrollPositions[id] = now;
    open(Gui::State::Group::Child, false, nullptr, size).id = id;
    s.autoId = 0;
    return now;
}

void endScrollView() {
    auto& s = active();
    s.autoId = close(Gui::State::Group::Child).savedAutoId;
    ImGui::EndChild();
    record("scrollView", {}, nullptr);
}

void beginArea(const Rect& rect, const Style* style) {
    auto& s = active();
    int colors = 0;
    bool framed = style && style->background;
    pushColor(ImGuiCol_ChildBg, framed ? style->background : std::nullopt, colors);
    if (!s.groups.empty()) {  // inside a window: a child at the rect
        // The rect counts from the current window's top-left corner, not from an enclosing layout
        // group.
        ImGui::SetCursorPos(toPx({rect.x, rect.y}));
        ImGui::BeginChild(ImGui::GetCurrentWindow()->GetID(s.autoId++),
                          toPx({rect.width, rect.height}), style && style->border > 0,
                          ImGuiWindowFlags_NoScrollbar);
    } else {  // on the screen: a window without decoration
        ImGui::SetNextWindowPos(toPx({rect.x, rect.y}));
        ImGui::SetNextWindowSize(toPx({rect.width, rect.height}));
        // Pushed even without a background, as fully transparent, since the theme's window colour
        // would show otherwise.
        ImGui::PushStyleColor(ImGuiCol_WindowBg,
                              framed ? ImVec4(style->background->r, style->background->g,
                                              style->background->b, style->background->a)
                                     : ImVec4(0, 0, 0, 0));
        ++colors;
        std::string name =
            "##gui-area-" + std::to_string(s.pass) + "-" + std::to_string(s.autoId++);
        ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::SetWindowFontScale(s.scale);
        // Screen areas lie over the windows, later ones over earlier ones.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    }
    ImGui::PopStyleColor(colors);
    // The stack has not changed since the branch above, so this test picks the kind that matches
    // the begin call made there.
    bool child = !s.groups.empty();
    open(child ? Gui::State::Group::Child : Gui::State::Group::Area, false, style, {});
    s.autoId = 0;
}

void endArea() {
    auto& s = active();
    if (s.groups.empty()) throw std::logic_error("eng::gui: endArea without beginArea");
    auto kind = s.groups.back().kind;
    auto g = close(kind);
    s.autoId = g.savedAutoId;
    // Read before the end call, after which the current window would be the parent.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    if (kind == Gui::State::Group::Area)
        ImGui::End();
    else
        ImGui::EndChild();
    if (s.records)
        s.records->push_back(
            {"area",
             {},
             g.style ? g.style->name : std::string(),
             Rect{pos.x / s.scale, pos.y / s.scale, size.x / s.scale, size.y / s.scale}});
}

}  // namespace eng::gui
