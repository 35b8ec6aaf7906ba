// The renderer service: an SDL_Renderer over a window or, headless, over a software surface;
// every frame it gathers draw items from its sources, sorts them and draws triangles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/math.h"
#include "engine/render/copy_blend.h"
#include "engine/render/effects.h"
#include "engine/render/geometry.h"
#include "engine/render/key_order.h"
#include "engine/render/pixel_box.h"
#include "engine/render/quad_copy.h"
#include "engine/render/window_renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace eng {

class Player;
class PartPresent;
class ShownFrame;

struct RenderOptions {
    bool headless = true;
    int width = 540;  // window points, or the headless surface in pixels
    int height = 960;
    std::string title = "Milk Tea Sort";
    Color clearColor{0, 0, 0, 1};
    bool vsync = true;
    WindowRenderer windowRenderer = WindowRenderer::Auto;  // what draws a window
    // Writes the frame of this number (or the last one before quit when -1) as PNG.
    std::filesystem::path screenshotPath;
    std::int64_t screenshotFrame = -1;
};

// Sort order of a draw item: cameras by depth (overlay canvases after every camera), then
// sorting layer, then order in layer, then submission order.
struct SortKey {
    float cameraDepth = 0;
    int layer = 0;  // the sorting layer's position in the layer list
    int order = 0;
    std::uint64_t sequence = 0;
    bool operator<(const SortKey& o) const;
};

// Triangles sharing one texture (none: plain colour) and one material effect.
struct DrawBatch {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> material;  // none: the default effect
    std::vector<Vertex> vertices;        // 3 per triangle, screen pixels
    // Screen pixels per unit of the space the material's widths are given in (the outline's
    // width is in the text's own units).
    float unitScale = 1;
};

struct DrawItem {
    SortKey key;
    std::vector<DrawBatch> batches;
};

// Collects a frame's items; sources add to it during the render phase. The renderer keeps
// one queue and reuses its items, batches and vertex buffers from frame to frame.
class RenderQueue {
public:
    void add(DrawItem item) { items_.push_back(std::move(item)); }
    // An empty item (recycled storage) with this key.
    DrawItem& push(SortKey key);
    // An empty batch at the end of the item (recycled vertex storage).
    DrawBatch& addBatch(DrawItem& item, std::shared_ptr<Texture> texture,
                        std::shared_ptr<Material> material);
    std::uint64_t nextSequence() { return sequence_++; }
    // Takes back the last batch when nothing was added to it, and the last item when that
    // leaves it empty (their storage kept for reuse).
    void dropEmptyTail();
    // Takes back the item's last batch when nothing was added to it (its storage kept).
    void dropEmptyBatch(DrawItem& item);
    // In submission order.
    const std::vector<DrawItem>& items() const { return items_; }
    DrawItem& item(std::size_t i) { return items_[i]; }
    // Empties the queue, keeping the storage for the next frame.
    void reset();
    // Item positions by key, then submission order.
    const std::vector<std::uint32_t>& sorted();
    const std::vector<std::uint32_t>& order() const { return order_; }

private:
    std::vector<DrawItem> items_;
    std::vector<DrawItem> spareItems_;
    std::vector<std::vector<Vertex>> spareVertices_;
    std::vector<std::uint32_t> order_;
    KeyOrder keyOrder_;
    std::uint64_t sequence_ = 0;
};

class Renderer {
public:
    explicit Renderer(RenderOptions options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when SDL could not give a window or renderer; error() says why.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    bool headless() const { return options_.headless; }

    // For the immediate-mode GUI: the SDL objects (the window is null when headless).
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SDL_Window* sdlWindow() const { return window_; }

    // Output size in pixels (high-DPI windows have more pixels than points).
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 pointsToPixels() const { return pointScale_; }
    // Headless only: a new surface of this size.
    void resize(int width, int height);

    // Each SDL event goes to the hooks first, lowest order first; a hook returning true
    // consumes it (the immediate-mode GUI takes input before the UI toolkit this way).
    // Listeners see what no hook consumed.
    using EventHook = std::function<bool(const SDL_Event&)>;
    int addEventHook(EventHook hook, int order = 0);
    int addEventListener(std::function<void(const SDL_Event&)> listener);
    void removeEventHook(int id);
    // Real and scripted events both enter here.
    void dispatch(const SDL_Event& event);
    // Window mode: reads every pending SDL event and dispatches it.
    void pumpEvents();

    // Draw sources run every frame in registration order. A source's stamp, when given,
    // tells what it would add now: equal non-zero stamps, the same items (0: unknown). When
    // every source's stamp is unchanged and the textures and materials of the list are too,
    // a frame reuses the last list without running the sources or comparing it.
    int addSource(std::function<void(RenderQueue&)> source,
                  std::function<std::uint64_t()> stamp = {});
    void removeSource(int id);

    // Gathers and sorts one frame's draw list. It reaches the pixels later: in a window when
    // the frame is presented, headless only when pixels are read (a screenshot, a test) or
    // rasterise() is called; the pixels are the same either way. A list that would draw the
    // picture already shown (same items, vertices, textures, materials and overlays) is not
    // drawn again, and a window then is not presented either.
    void renderFrame(float time);
    void rasterise();
    bool defersRaster() const { return options_.headless; }
    // The target no longer holds the last picture (the next list draws even when unchanged).
    void invalidate();
    // Counts frames' draw lists, built or reused (a new one replaces a list nobody rasterised).
    std::uint64_t listNumber() const { return lists_; }
    // Draw lists built by running the sources (the rest were reused).
    std::uint64_t builtLists() const { return built_; }
    // Frames whose draw list reached the pixels.
    std::int64_t rasterisedFrames() const { return rasterised_; }
    // Frames left undrawn because they matched the picture shown.
    std::int64_t unchangedFrames() const { return unchanged_; }
    // Frames a window presented.
    std::int64_t presentedFrames() const { return presented_; }
    // Frames a window drew only where they differ from the picture shown (the rest kept).
    std::int64_t partialFrames() const { return partial_; }
    // Drawn over the draw list when it is rasterised (the immediate-mode GUI). digest tells
    // what it would draw now (equal digests: the same pixels); without one it always differs.
    int addOverlay(std::function<void()> draw, std::function<std::uint64_t()> digest = {});
    void removeOverlay(int id);
    void present();
    // Draws a batch now (outside the queue), for tests and tools.
    void drawBatch(const DrawBatch& batch, float time = 0);
    void clear(Color color);

    // The current frame as RGBA8 rows, top to bottom (a pending draw list is drawn first).
    std::vector<std::uint8_t> readPixels() const;
    Color pixel(int x, int y) const;  // x, y from the top-left
    // region: a part of the frame in pixels from the top-left (clipped to the frame).
    bool saveScreenshot(const std::filesystem::path& path, std::string* error = nullptr,
                        const Rect* region = nullptr) const;
    // Writes the frame being drawn when it is presented.
    void requestScreenshot(std::filesystem::path path) { pendingShot_ = std::move(path); }

    std::int64_t drawnTriangles() const { return triangles_; }
    // The software rasteriser draws unrotated one-colour quads as texture copies or filled
    // rectangles (the same pixels); off, every quad is filled as two triangles (comparisons).
    void setQuadCopies(bool on) { copyQuads_ = on; }
    // The headless target's copies are blended into its pixels here (the filler's texels and
    // rounding); off, they go through the software renderer's own copy (comparisons).
    void setOwnCopies(bool on) { ownCopies_ = on; }
    bool softwareRaster() const { return software_; }
    // Quads drawn as copies or filled rectangles so far.
    std::int64_t copiedQuads() const { return copies_; }
    // Textures created and filled on the GPU side so far (asset textures and their copies).
    std::int64_t textureUploads() const { return uploadCount_; }
    const RenderOptions& options() const { return options_; }

    // Internal: the SDL texture of an asset texture, uploaded when new or changed.
    struct Gpu;

private:
    void uploadIfNeeded(const Texture& texture);
    void drawTriangles(const std::vector<Vertex>& verts, void* texture, Vec2 offset,
                       const Color* tint, float alpha, bool additive);
    void drawOutlined(const DrawBatch& batch, void* texture);
    // Draws the first count converted vertices of sdlVertices_; a refusal is logged.
    void submitGeometry(void* texture, int count);
    void drawList(const RenderQueue& list);
    // The clear and the list over it, leaving out what a later quad covers wholly.
    void clearAndDrawList(const RenderQueue& list);
    bool coversTarget(const DrawBatch& batch) const;
    void drawOne(const DrawBatch& batch, float time);
    // How two triangles draw as one copy or filled rectangle with the same pixels, if they can.
    struct CopyPlan {
        bool fill = false;
        int blend = 0;
        std::uint8_t rgba[4] = {};  // the fill's colour, or the copy's colour and alpha mod
        TexelView texels;           // the copy's, when they could be read
        bool own = false;           // blended into the target's pixels here
        bool cut = false;           // too big for one copy: the filler's pieces could be
    };
    // rgba: the quad's colour and alpha as the filler gets them.
    bool planCopy(const Vertex* six, void* tex, int tw, int th, const std::uint8_t rgba[4],
                  int blend, CopyPlan& plan);
    // A quad too big for the filler in one piece drawn as copies of the pieces it cuts it into:
    // whether every piece can be one (the pieces in cut_).
    bool planCut(const Vertex* six, void* tex, int tw, int th, const std::uint8_t rgba[4],
                 int blend);
    void drawCopy(void* tex, const CopyPlan& plan);
    // The software target's pixels, where a copy can be blended into them directly (the
    // headless surface, drawn unclipped at its own size).
    bool ownPixels(PixelTarget& out);
    // Draws the pending list unless the target already shows its picture.
    void drawPending();
    void drawNow();
    // The whole target: the list, then the overlays (through the canvas where there is one).
    void drawWhole(const RenderQueue& list);
    // A whole picture is on the target, due to be shown.
    void drawn();
    void readyForRead();
    void clearNow(Color color);
    void* textureFor(const Texture* texture, TexelCopy copy);

    RenderOptions options_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    Vec2 pointScale_{1, 1};
    bool ownsVideo_ = false;
    struct Hook {
        int id;
        int order;
        EventHook fn;
    };
    std::vector<Hook> hooks_;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> listeners_;
    // While an event is being dispatched the lists are walked in place: additions and
    // removals wait here until it ends, so the event goes to exactly the handlers there
    // were when it arrived.
    int dispatching_ = 0;
    std::vector<Hook> addedHooks_;
    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> addedListeners_;
    std::vector<int> removedHandlers_;
    void applyHandlerChanges();
    struct Source {
        int id;
        std::function<void(RenderQueue&)> fn;
        std::function<std::uint64_t()> stamp;
    };
    std::vector<Source> sources_;
    // Stamps of the sources when the last list was built; now: this frame's.
    std::vector<std::uint64_t> builtStamps_, stamps_;
    std::vector<std::uint64_t> builtTextures_;  // per batch of the list built, in order
    // The list shown is the last one built (drawn, or found equal to the picture shown).
    bool shownIsBuilt_ = false;
    // The pending list is the last one built, reused: it is the list shown.
    bool pendingReused_ = false;
    std::uint64_t built_ = 0;
    bool stampsUnchanged(float time);
    void drawShownAgain();
    // A window that shows a part of what was drawn on its own (the software renderer's window
    // surface, a GL driver's part copy) draws and shows only the part a frame changes.
    bool partShowable();
    // Otherwise it keeps its list's picture in a target texture (the canvas), so a frame that
    // changes a small part redraws only that part; the window gets a copy with the overlays.
    // False when parts are shown directly, or there is no canvas of the window's size and none
    // can be made.
    bool canvasReady();
    bool onCanvas() const { return canvas_ != nullptr; }
    void toCanvas(bool on);
    // Draws the pending list over the part of the picture that differs from the list shown;
    // false when that part is not known or is most of the window (the caller draws it all).
    bool drawChangedPart(bool overlaysKnown);
    // The pending list under a clip to the box, over the clear colour, on the current target.
    void drawPart(const PixelBox& box);
    PixelBox partClip_;  // while a part is drawn, its clip
    // Whether the copy planned draws its pixels under the part's clip too.
    bool copyFitsPart(const CopyPlan& plan) const;
    // Whether a triangle lies wholly outside the part being drawn (false when none is).
    bool outsidePart(const Vertex* three) const;
    // The canvas onto the window with the overlays over it.
    void composite();
    void releaseCanvas();
    // Shows only the part drawn since the last present, where the driver can and nothing
    // else is due; false: the caller presents the whole window.
    bool presentPart();
    // A GL driver may keep a back buffer at the window's old size until it is next swapped
    // (one drawing on the CPU reads the window's size only then): the frame a resize draws
    // whole lands in it moved and cut, and the parts after it would leave that picture up.
    // After that swap the next frame draws whole again.
    void windowResized();
    void swapped();
    bool resizeSwapDue_ = false;
    struct Overlay {
        int id;
        std::function<void()> draw;
        std::function<std::uint64_t()> digest;
    };
    std::vector<Overlay> overlays_;
    std::vector<std::uint64_t> overlayDigests_;
    RenderQueue queue_;  // this frame's list, reused
    std::unique_ptr<ShownFrame> shown_;
    // A window's back buffer holds the shown picture (until it is presented); a present is due.
    bool backHolds_ = false;
    bool presentDue_ = false;
    struct DestroyTexture {
        void operator()(SDL_Texture* t) const;
    };
    std::unique_ptr<SDL_Texture, DestroyTexture> canvas_;  // released before the renderer
    int canvasWidth_ = 0, canvasHeight_ = 0;
    std::int64_t partial_ = 0;
    std::unique_ptr<PartPresent> partPresent_;
    // The present due shows only this part of the window (the rest shows it already), unless
    // something drew the whole of it.
    PixelBox partDue_;
    bool wholeDue_ = true;
    std::int64_t unchanged_ = 0;
    std::int64_t presented_ = 0;
    bool pending_ = false;
    bool inSources_ = false;
    std::vector<int> removedSources_;
    float pendingTime_ = 0;
    std::uint64_t lists_ = 0;
    std::int64_t rasterised_ = 0;
    int ids_ = 0;
    std::vector<std::weak_ptr<Gpu>> uploads_;
    std::filesystem::path pendingShot_;
    std::int64_t triangles_ = 0;
    std::int64_t copies_ = 0;
    bool software_ = false;
    bool copyQuads_ = true;
    bool ownCopies_ = true;
    std::int64_t uploadCount_ = 0;
    std::vector<EffectPass> passes_;
    std::vector<char> sdlVertices_;
    std::string geometryError_;  // the last refusal logged, so a refusing frame logs it once
    std::vector<Vertex> split_, clipped_, shadowTris_, faceTris_;
    ClipBuffers outlineClip_;  // the outline's cut to its glyphs, kept from frame to frame
    CopyAxis copyX_, copyY_;  // the copy being planned
    std::vector<Vertex> cut_;
    CopyBlender blender_;
};

// Creates the renderer service on the player, hooks event pumping (Events), drawing (Render)
// and presenting (end of frame), and keeps the application's screen size in step.
Renderer& startRenderer(Player& player, RenderOptions options);

}  // namespace eng
