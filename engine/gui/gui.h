// Immediate-mode GUI for tools drawn over the game (the GM window, the debugger): Dear ImGui on
// its SDL_Renderer backend, behind a small layout-style facade.
//
//   eng::gui::Gui& gui = eng::gui::startGui(player);       // after startRenderer
//   eng::gui::Pass pass = eng::gui::addPass([&] {
//       rect = eng::gui::window(1, rect, "<b>GM</b>", [&] {
//           eng::gui::label("<color=yellow>警告</color> 测试");
//           if (eng::gui::button("关闭", nullptr, {.width = 50, .height = 50})) close();
//           eng::gui::beginHorizontal();
//           count = eng::gui::textField(count, nullptr, {.width = 120});
//           eng::gui::flexibleSpace();
//           if (eng::gui::button("添加")) add();
//           eng::gui::endHorizontal();
//       });
//   });
//
// Passes run once a frame in Phase::Gui (after the frame is drawn, before it is shown), lowest
// order first; everything they draw lies over the game. Controls are only valid inside a pass.
//
// Coordinates are GUI units from the top-left of the screen (or of the window/area being laid
// out); a ScaleScope multiplies positions, sizes and fonts (the GM window draws at scale 2).
//
// Input: the GUI sees every SDL event before the UI toolkit and the input layer and keeps those
// it wants: presses on a GUI window (and the drag or release that follows), wheel over a window,
// keys and text while a text field has focus. wantsPointer() tells other layers the pointer
// belongs to the GUI this frame.
//
// Labels, titles and button texts take colour tags: <b>, <i>, <color=#rrggbb[aa]> or a colour
// name, <size=N>. Titles draw without tags.
//
// Every control appends a Record (kind, text, style name, rect) to records(): tests assert the
// drawn rows, their order and styles from it, headless.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/text.h"

namespace eng {
class Font;
class GuiSkinAsset;
class Player;
class Renderer;
class Texture;
}  // namespace eng

namespace eng::gui {

struct Edges {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// How a control looks. Colours left unset take the skin's look.
struct Style {
    std::string name;
    Color textColor = Color::white();
    std::optional<Color> background;        // normal
    std::optional<Color> activeBackground;  // pressed, or a toggle that is on
    // Pictures stretched over the control, drawn over the colour of the same state.
    std::shared_ptr<Texture> backgroundImage, activeBackgroundImage;
    float border = 0;  // outline width
    Edges margin, padding;
    int fontSize = 0;  // 0: the GUI's font size
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleLeft;
    bool clipping = true;
    bool wordWrap = false;
    float fixedWidth = 0, fixedHeight = 0;  // 0: sized by the layout
    bool imageLeft = true;                  // an image sits left of its text
    bool scrollbars = true;                 // a window's own, when its content overflows
    // A vertical group in this style lays the groups in it out this far apart, each at its
    // fixed height (or its laid-out one) with no rounding; below 0: the GUI's own spacing.
    float spacing = -1;
};

// Named styles. A copy is an independent skin (the debugger edits its own copy).
class Skin {
public:
    Skin();
    // The named style, made from the label style when missing.
    Style& operator[](std::string_view name);
    const Style* find(std::string_view name) const;

    Style label, box, button, toggle, textField, window;
    float scrollbarWidth = 14;
    // Scroll views drawn with this skin: the vertical bar's width and the horizontal bar's
    // height; below 0 both take scrollbarWidth, 0 hides that bar.
    float verticalScrollbarWidth = -1;
    float horizontalScrollbarHeight = -1;
    // The font the skin was made to draw with and its size (0: the GUI's); a GUI draws with
    // it once given to Gui::setFont.
    std::shared_ptr<const Font> font;
    int fontSize = 0;

private:
    std::map<std::string, Style, std::less<>> custom_;
};

// A skin from a content skin: the GUI's default styles with what the asset sets laid over them.
Skin makeSkin(const GuiSkinAsset& asset);

// Layout size of a control: 0 leaves a dimension to the style or the content.
struct Size {
    float width = 0, height = 0;
    bool expandWidth = false;
};

// What a control shows.
struct Content {
    Content() = default;
    Content(std::string_view t) : text(t) {}
    Content(const char* t) : text(t) {}
    Content(std::string t) : text(std::move(t)) {}
    Content(std::string t, std::shared_ptr<Texture> i, std::string tip = {})
        : text(std::move(t)), image(std::move(i)), tooltip(std::move(tip)) {}
    std::string text;
    std::shared_ptr<Texture> image;
    std::string tooltip;
};

struct Record {
    std::string kind;  // "window", "label", "box", "button", "repeatButton", "toggle",
                       // "textField", "slider", "toolbar", "selectionGrid", "texture",
                       // "scrollView", "area", "horizontal", "vertical", "space"
    std::string text;
    std::string style;
    Rect rect;    // GUI units in the enclosing window, before scaling
    Rect screen;  // where it lies on the screen: pixels from the top-left (controls only)
};

struct GuiOptions {
    // A TTF/TTC font with CJK glyphs; empty: the engine's default font file.
    std::string fontFile;
    float fontSize = 20;
    // Characters to have glyphs for from the start beyond Latin; the common Chinese set joins
    // when the first Chinese character is drawn, and any other character when it first shows
    // (the frame that shows it is drawn again with it).
    std::string extraGlyphs;
    // Text drawn larger than 1.5 times fontSize (scaled windows) takes its glyphs from a
    // second font of this size, made once such text first shows and holding only the
    // characters drawn large (digits from the start); 0: every size is scaled from the one
    // font.
    float largeFontSize = 64;
};

class Gui;

// A registered pass: removed when the handle goes (components hold one while enabled).
class Pass {
public:
    Pass() = default;
    Pass(Gui* gui, int id) : gui_(gui), id_(id) {}
    Pass(Pass&& o) noexcept : gui_(o.gui_), id_(o.id_) { o.gui_ = nullptr; }
    Pass& operator=(Pass&& o) noexcept;
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    ~Pass() { reset(); }
    void reset();
    explicit operator bool() const { return gui_ != nullptr; }

private:
    Gui* gui_ = nullptr;
    int id_ = 0;
};

class Gui {
public:
    Gui(Renderer* renderer, GuiOptions options);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    Pass addPass(std::function<void()> pass, int order = 0);
    void removePass(int id);

    // The pointer is over a GUI window or held by a GUI control (a press that began on one).
    bool wantsPointer() const;
    // A text field has the keyboard.
    bool wantsKeyboard() const;
    // A GUI window drawn last frame lies over this point (pixels from the top-left): a press
    // there goes to the GUI, not to the game under it.
    bool covers(Vec2 pixels) const;

    Skin& skin() { return skin_; }
    void setSkin(Skin skin) { skin_ = std::move(skin); }
    const GuiOptions& options() const { return options_; }
    // From the next frame everything is drawn with this font (a content font, held while in
    // use) at this size (0: the options' size); none goes back to the options' font file.
    void setFont(std::shared_ptr<const Font> font, int size = 0);
    const std::shared_ptr<const Font>& font() const;
    // Bytes the glyph atlas holds: its pixels and, once uploaded, their GPU copy.
    std::int64_t glyphAtlasBytes() const;
    // How often the glyph atlas was made, the first time included.
    int atlasBuilds() const;

    // The controls the last frame's passes drew, in order.
    const std::vector<Record>& records() const { return records_; }

    // One GUI frame: runs the passes and draws them (the player calls it in Phase::Gui).
    void frame(float deltaSeconds);
    // One SDL event; true when the GUI keeps it.
    bool handleEvent(const void* sdlEvent);

    struct State;  // layout and drawing state, shared by the control functions
    State& state() { return *state_; }

private:
    // The atlas misses a font, size or characters asked for since it was made (or was never made).
    bool atlasOutdated() const;
    void makeAtlas();
    void runPasses();

    Renderer* renderer_;
    GuiOptions options_;
    Skin skin_;
    std::unique_ptr<State> state_;
    std::vector<Record> records_;
    struct Entry {
        int id, order;
        std::function<void()> fn;
    };
    std::vector<Entry> passes_;
    int ids_ = 0;
    friend struct State;
};

// Creates the GUI service on the player (once), hooked before every other event consumer and
// drawn in Phase::Gui.
Gui& startGui(Player& player, GuiOptions options = {});
// The player's GUI, or none.
Gui* current();
Pass addPass(std::function<void()> pass, int order = 0);
// False when there is no GUI.
bool wantsPointer();
bool wantsKeyboard();

// Draws with another skin while it lives, without copying it (the skin must outlive it).
class SkinScope {
public:
    explicit SkinScope(const Skin& skin);
    ~SkinScope();
    SkinScope(const SkinScope&) = delete;
    SkinScope& operator=(const SkinScope&) = delete;

private:
    const Skin* previous_;
};

// Multiplies positions, sizes and fonts of what is drawn while it lives.
class ScaleScope {
public:
    explicit ScaleScope(float scale);
    ~ScaleScope();
    ScaleScope(const ScaleScope&) = delete;
    ScaleScope& operator=(const ScaleScope&) = delete;

private:
    float previous_;
};
float scale();

// Windows: draggable and resizable; returns the rect as the player left it. Keep it and pass
// it back next frame; a different rect moves the window there.
// With a drag handle (a rect in the window's own units, from its top-left) only a press there
// moves the window; without one any press on its title or background does.
Rect window(int id, const Rect& rect, std::string_view title, const std::function<void()>& content,
            const Style* style = nullptr, std::optional<Rect> dragHandle = std::nullopt);

// Controls in the current layout (window, group, scroll view or area).
void label(const Content& content, const Style* style = nullptr, Size size = {});
void box(const Content& content, const Style* style = nullptr, Size size = {});
bool button(const Content& content, const Style* style = nullptr, Size size = {});
// True every frame while held down.
bool repeatButton(const Content& content, const Style* style = nullptr, Size size = {});
bool toggle(bool on, const Content& content, const Style* style = nullptr, Size size = {});
std::string textField(std::string_view text, const Style* style = nullptr, Size size = {},
                      int maxLength = -1);
float horizontalSlider(float value, float min, float max, Size size = {});
int toolbar(int selected, const std::vector<std::string>& names, const Style* style = nullptr,
            Size size = {});
int selectionGrid(int selected, const std::vector<std::string>& names, int columns,
                  const Style* style = nullptr, Size size = {});
void texture(const std::shared_ptr<Texture>& image, Size size);
void space(float pixels);
// In a horizontal group: pushes what follows to the right edge.
void flexibleSpace();

// The same controls at a rect of the enclosing window or area.
void label(const Rect& rect, const Content& content, const Style* style = nullptr);
void box(const Rect& rect, const Content& content, const Style* style = nullptr);
bool button(const Rect& rect, const Content& content, const Style* style = nullptr);

// Groups: controls side by side, or stacked; a style with a background or border frames them.
void beginHorizontal(const Style* style = nullptr, Size size = {});
void endHorizontal();
void beginVertical(const Style* style = nullptr, Size size = {});
void endVertical();
// A clipped region of the given size that scrolls its content; returns the scroll position.
// Give back what it returned last frame; another position scrolls there.
enum class Scrollbars { Both, VerticalOnly, HorizontalOnly };
Vec2 beginScrollView(Vec2 position, Size size = {}, Scrollbars bars = Scrollbars::VerticalOnly);
void endScrollView();
// Lays out inside a rect of the enclosing window, or of the screen outside windows: such an
// area lies over every GUI window (a later one over an earlier one).
void beginArea(const Rect& rect, const Style* style = nullptr);
void endArea();

// The rect of the last control, in its window.
Rect lastRect();
// Size a content takes in a style.
Vec2 calcSize(const Content& content, const Style* style = nullptr);

// The primary pointer as the GUI sees it, in the input layer's terms (renderer pixels from the
// bottom-left). Presses on GUI windows never reach the input layer, so a window that scrolls by
// dragging over itself reads them here. held: a press that began on a GUI window lasts;
// pressed: it began in this frame.
struct Pointer {
    Vec2 position;
    bool held = false, pressed = false;
};
Pointer pointer();

// Keys of this frame (SDL key codes, as eng::key), for windows with shortcuts.
bool keyPressed(int code);
bool keyReleased(int code);

}  // namespace eng::gui
