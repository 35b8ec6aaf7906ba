// The GUI's drawing state, shared by the files that implement the controls.
#pragma once

#include <imgui.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/gui.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::gui {

struct Gui::State {
    ImGuiContext* context = nullptr;
    SDL_Renderer* sdl = nullptr;  // none: laid out and recorded, not drawn
    int overlay = 0;              // the deferred renderer's overlay that draws the GUI
    std::uint64_t drawnList = 0;  // the draw list this frame's GUI goes over
    float scale = 1;
    float baseFontSize = 20;
    ImVector<ImWchar> glyphRanges;
    std::string seenGlyphs, missingGlyphs;  // beyond the built-in ranges, as UTF-8
    // The font for large text: digits and the characters seen drawn large.
    ImVector<ImWchar> largeRanges;
    std::string seenLarge, missingLarge;
    bool largeWanted = false;  // large text was drawn: the next atlas holds the large font
    bool largeBuilt = false;   // the atlas was made with the large font asked for
    bool cjkWanted = false;    // a Chinese character was drawn: the common set joins the atlas
    bool cjkBuilt = false;
    bool atlasMade = false;  // made at the first frame that draws text, not before
    // Until a pass draws text, a font-less atlas (the GUI library's own small font) lets the
    // frames run: the font's copy and glyphs are not made for a GUI that shows nothing.
    bool textSeen = false;
    bool placeholder = false;
    ImFont* baseFont = nullptr;
    ImFont* largeFont = nullptr;  // none until wanted, or when the font cannot be read
    int atlasBuilds = 0;
    std::shared_ptr<const Font> font;         // a content font in place of the options' file
    std::shared_ptr<const Font> builtinFont;  // the engine's font, when the options name no file
    int fontSize = 0;
    bool fontChanged = false;           // the atlas is made again at the next frame
    std::shared_ptr<Asset> atlasEntry;  // the glyph atlas in the live-asset list
    int pass = 0;                       // the running pass
    int autoId = 0;                     // ids of controls without a text of their own, per window

    // Layout groups: a horizontal one puts its items on one line.
    struct Group {
        enum Kind { Layout, Window, Child, Area } kind = Layout;
        bool horizontal = false;
        int items = 0;
        ImGuiID id = 0;
        ImVec2 start;
        float width = 0, height = 0;  // fixed size in pixels, 0: as laid out
        float flexibleEnd = -1;       // screen x where the items after a flexible space begin
        const Style* style = nullptr;
        std::shared_ptr<ImDrawListSplitter> splitter;  // a framed group draws its frame behind
        int savedAutoId = 0;
        // A vertical group whose style sets a spacing: child groups at exact positions.
        bool exact = false;
        float nextY = 0;
    };
    std::vector<Group> groups;

    // What the last frame returned, so a caller handing it back changes nothing.
    std::map<int, Rect> windowRects;
    int draggedWindow = -1;  // a window moved by its drag handle, while the press lasts
    std::map<ImGuiID, Vec2> scrollPositions;
    // Width of what followed a flexible space, per group, measured last frame.
    std::map<ImGuiID, float> flexibleTail;

    // Pointer ownership between frames.
    bool pointerCaptured = false;
    bool pressSeen = false;       // a GUI frame ran since the press
    bool releasePending = false;  // a release that came in the frame of its press
    Vec2 pointerAt;               // renderer pixels from the top-left
    bool pointerHeld = false, pointerPressed = false;  // the primary button, on a GUI window
    std::vector<std::pair<int, bool>> keys;            // this frame's key events (code, down)

    struct Upload {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        SDL_Texture* sdl = nullptr;
    };
    std::map<const Texture*, Upload> uploads;

    std::vector<Record>* records = nullptr;
    const Skin* skin = nullptr;
};

// The state of the GUI whose passes are running.
Gui::State& active();
Gui& activeGui();

// Before a control: keeps a horizontal group's items on one line.
void beforeItem();
void record(std::string_view kind, std::string_view text, const Style* style);
// Pushes a style's colours, padding and font scale; pops them when it goes.
class StyleScope {
public:
    StyleScope(const Style* style, const Style& fallback);
    ~StyleScope();
    const Style& style() const { return *style_; }

private:
    const Style* style_;
    int colors_ = 0, vars_ = 0;
    float fontScale_ = 1;
    bool pushedFont_ = false;
};
ImVec2 scaled(Size size, const Style& style);
ImTextureID textureId(const std::shared_ptr<Texture>& texture);
// Notes characters the font atlas has no glyph for; the next frame's atlas has them. Text
// drawn at fontPx above largeText() is noted for the large font too.
void noteGlyphs(std::string_view utf8, float fontPx = 0);
// Drawn larger than this many pixels, text asks for the large font.
float largeText();
// The font that draws text at fontPx: the large one when large and holding every glyph.
ImFont* fontFor(float fontPx, std::string_view utf8);

// Colour-tag text: drawn at the cursor inside (width) or as wide as it runs when width <= 0.
ImVec2 measureRich(std::string_view text, float fontPx, float wrapWidth, bool bold);
void drawRich(ImDrawList* list, ImVec2 at, std::string_view text, ImU32 baseColor, float fontPx,
              float wrapWidth, bool bold);

inline ImU32 toU32(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

}  // namespace eng::gui
