/*
 * Collects draw batches into a sorted queue and turns them into pixels through SDL, in a window or
 * on an off-screen surface. renderFrame has the sources fill the queue and only marks it pending;
 * rasterise draws it later, when a window presents, pixels are read or drawBatch draws on top.
 * Stamps, texture versions and overlay digests are compared with what shown_ remembers, so a frame
 * that would look the same is neither built nor drawn again. Textures are uploaded on first draw
 * and tied to the renderer that made them. On the software renderer, quads that can be copied with
 * the same pixels skip the triangle filler. startRenderer hooks it all into the player's phases.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <tuple>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"
#include "engine/core/player.h"
#include "engine/render/effects.h"
#include "engine/render/part_present.h"
#include "engine/render/quad_copy.h"
#include "engine/render/shown_frame.h"
#include "engine/render/window_renderer.h"
#include "engine/render/world_renderers.h"

namespace eng {

// Compares field by field, the first difference deciding: depth 0, layer 1, order 5 comes before
// depth 0, layer 2, order 0. sequence comes last, so it only separates keys that agree in
// everything else.
bool SortKey::operator<(const SortKey& o) const {
    return std::tie(cameraDepth, layer, order, sequence) <
           std::tie(o.cameraDepth, o.layer, o.order, o.sequence);
}

// Reuses a spare item where there is one. Spares come here with their batch list emptied but its
// memory kept, so only the key has to be set. The returned reference lasts until the next push,
// which may move the items.
DrawItem& RenderQueue::push(SortKey key) {
    if (spareItems_.empty()) {
        items_.push_back({key, {}});
    } else {
        items_.push_back(std::move(spareItems_.back()));
        spareItems_.pop_back();
        items_.back().key = key;
    }
    return items_.back();
}

// Takes its vertex list from the spares, which are put back empty but with their capacity, so a
// steady scene soon stops allocating. The returned reference holds until the item gets another
// batch.
DrawBatch& RenderQueue::addBatch(DrawItem& item, std::shared_ptr<Texture> texture,
                                 std::shared_ptr<Material> material) {
    std::vector<Vertex> verts;
    if (!spareVertices_.empty()) {
        verts = std::move(spareVertices_.back());
        spareVertices_.pop_back();
    }
    item.batches.push_back({std::move(texture), std::move(material), std::move(verts)});
    return item.batches.back();
}

// Takes back a batch that got no vertices, and then the item too if nothing is left in it. At most
// one batch goes per call: an item with a filled batch and an empty one after it keeps the first
// and stays queued.
void RenderQueue::dropEmptyTail() {
    if (items_.empty()) return;
    DrawItem& item = items_.back();
    if (!item.batches.empty() && item.batches.back().vertices.empty()) {
        spareVertices_.push_back(std::move(item.batches.back().vertices));
        item.batches.pop_back();
    }
    if (item.batches.empty()) {
        spareItems_.push_back(std::move(item));
        items_.pop_back();
    }
}

// Unlike dropEmptyTail, this works on any item and leaves the item in the queue even when its last
// batch goes.
void RenderQueue::dropEmptyBatch(DrawItem& item) {
    if (item.batches.empty() || !item.batches.back().vertices.empty()) return;
    spareVertices_.push_back(std::move(item.batches.back().vertices));
    item.batches.pop_back();
}

// Empties the queue but keeps the item and vertex memory as spares for the next build. Numbering
// starts again at 0, so sequence compares only within one list.
void RenderQueue::reset() {
    for (auto& item : items_) {
        for (auto& b : item.batches) {
            b.vertices.clear();
            spareVertices_.push_back(std::move(b.vertices));
        }
        // The vertex lists have been moved out by now; clearing the batches lets go of their
        // textures and materials.
        item.batches.clear();
        spareItems_.push_back(std::move(item));
    }
    items_.clear();
    sequence_ = 0;
}

// Gives the draw order as positions into items_, which themselves stay where they were pushed:
// depths 2, 0, 1 give 1, 2, 0. The result is kept in order_, so renderFrame can sort once and
// leave the drawing for later.
const std::vector<std::uint32_t>& RenderQueue::sorted() {
    // Sorted beside their positions rather than through them: the items stay unread.
    keyOrder_.clear();
    // Comparing neighbours is enough to know the whole list is in order. Equal keys count as
    // ordered, since neither is less than the other.
    bool inOrder = true;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const SortKey& k = items_[i].key;
        keyOrder_.add(k.cameraDepth, k.layer, k.order, k.sequence);
        inOrder = inOrder && (i == 0 || !(k < items_[i - 1].key));
    }
    // Pushed in order already: the answer is 0, 1, 2 and so on, with no sort.
    if (inOrder) {
        order_.resize(items_.size());
        for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
        return order_;
    }
    const auto& sorted = keyOrder_.sort();
    order_.assign(sorted.begin(), sorted.end());
    return order_;
}

// One uploaded texture plus its recoloured variants, owned through Texture::gpu.
struct Renderer::Gpu {
    SDL_Renderer* owner = nullptr;  // cleared when the renderer goes first
    SDL_Texture* texture = nullptr;
    SDL_Texture* copies[3] = {};  // by TexelCopy, made on first use
    std::uint64_t version = 0;
    // Destroys the upload and its copies but leaves owner and version as they are, so the object
    // can be filled again. With owner null it touches no SDL object, because the textures went
    // with their renderer.
    void release() {
        if (owner) {
            if (texture) SDL_DestroyTexture(texture);
            for (auto* c : copies)
                if (c) SDL_DestroyTexture(c);
        }
        texture = nullptr;
        for (auto*& c : copies) c = nullptr;
    }
    ~Gpu() { release(); }
};

namespace {

// No texture reaches this version: an upload marked with it is made again.
constexpr std::uint64_t kStaleUpload = ~std::uint64_t{0};

// In bytes: 1,048,576, which is just what a 512 by 512 texture takes at four bytes a pixel.
constexpr std::size_t kTrimAfter = std::size_t{1} << 20;

// Does its work on glibc; elsewhere it is an empty call.
void trimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The software rasteriser samples the nearest texel when it fills triangles; its copies do
// the same only in nearest mode.
SDL_Texture* makeTexture(SDL_Renderer* r, int w, int h, const std::uint8_t* pixels, bool software) {
    // Streaming on the software renderer only so that its copies can read the texels back.
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32,
                          software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    // The pitch is w * 4: rows of four-byte pixels with no padding between them.
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return t;
}

// Clamps first, as converting a float outside the byte's range is undefined, then rounds to the
// nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// SDL refuses a whole draw when one texture coordinate lies outside 0..1, and clipping a
// widened glyph back to its atlas cell lands a hair outside when the cell touches the atlas's
// edge; sampling clamps there anyway.
SDL_FPoint texCoord(Vec2 uv) {
    return {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)};
}

}  // namespace

// On any failure error_ is set and renderer_ stays null, and the drawing methods then return
// without doing anything. What was created before the failure is left for the destructor.
Renderer::Renderer(RenderOptions options)
    : options_(std::move(options)), shown_(std::make_unique<ShownFrame>()) {
    if (options_.headless) {
        // Headless needs no SDL video start: resize makes the surface and the software renderer on
        // it.
        resize(options_.width, options_.height);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // Set as soon as the start succeeds, so the destructor shuts video down even when the window
    // or renderer fails below.
    ownsVideo_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Keeps SDL from sending made-up touch events for the mouse beside the real mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("SDL window: ") + SDL_GetError();
        return;
    }
    renderer_ = createWindowRenderer(window_, options_.windowRenderer, options_.vsync);
    if (!renderer_) {
        error_ = std::string("SDL renderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info{};
    // Decides how textures are made and whether quads may be copied. If the query fails the
    // renderer is treated as not software.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The output size is in pixels and may exceed the requested size on a high-density display:
    // 800 asked for and 1600 given makes pointScale_ 2.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    pointScale_ = {static_cast<float>(width_) / static_cast<float>(options_.width),
                   static_cast<float>(height_) / static_cast<float>(options_.height)};
}

// Takes things down in the reverse of their dependence: textures before the renderer, the renderer
// before the surface or window it draws to, video last.
Renderer::~Renderer() {
    releaseCanvas();
    for (auto& w : uploads_)
        if (auto g = w.lock()) {
            g->release();
            // A Texture can outlive this renderer and still hold its Gpu. With owner null, the
            // Gpu's destructor later leaves SDL alone.
            g->owner = nullptr;
        }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Replaces the surface and its renderer, for headless use only; a window's size comes in through
// dispatch. Textures belong to the renderer that made them, so every upload is dropped and made
// again on its next draw.
void Renderer::resize(int width, int height) {
    if (!options_.headless) return;
    for (auto& w : uploads_)
        if (auto g = w.lock()) {
            g->release();
            // A new renderer may get the old one's address; a null owner keeps uploadIfNeeded from
            // taking this upload for a current one.
            g->owner = nullptr;
        }
    uploads_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    // The pending list was meant for the old size. Dropping it and forgetting the shown frame
    // makes the next renderFrame build from the sources.
    pending_ = false;
    pendingReused_ = false;
    shown_->forget();
    // Zero and negative sizes become 1, so there is always at least one pixel to ask for.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    software_ = true;
    if (!renderer_) error_ = std::string("SDL software renderer: ") + SDL_GetError();
}

namespace {
// Expects hooks to be sorted by order and keeps them so. With orders 0, 0, 5 in the list, a new 0
// goes in at index 2.
template <class Hook>
void insertByOrder(std::vector<Hook>& hooks, Hook h) {
    // After every hook of the same or a lower order: equal orders run as added.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), h.order,
                               [](int order, const Hook& x) { return order < x.order; });
    hooks.insert(at, std::move(h));
}
}  // namespace

// While an event is being handed out the hook waits in addedHooks_, because inserting into hooks_
// would upset the loop in dispatch. It first hears the next event after that walk has ended.
int Renderer::addEventHook(EventHook hook, int order) {
    Hook h{++ids_, order, std::move(hook)};
    if (dispatching_)
        addedHooks_.push_back(std::move(h));
    else
        insertByOrder(hooks_, std::move(h));
    return ids_;
}

// Draws its id from the same counter as the hooks, so one id never names both and removeEventHook
// can serve the two kinds.
int Renderer::addEventListener(std::function<void(const SDL_Event&)> listener) {
    (dispatching_ ? addedListeners_ : listeners_).emplace_back(++ids_, std::move(listener));
    return ids_;
}

// During a dispatch the removal is only noted, since erasing would upset the running loop. A
// handler already in the lists can therefore still be called for the event in hand. An unknown id
// does nothing.
void Renderer::removeEventHook(int id) {
    if (dispatching_) {
        // Added during this event: it never ran, so it simply goes.
        std::erase_if(addedHooks_, [&](auto& h) { return h.id == id; });
        std::erase_if(addedListeners_, [&](auto& l) { return l.first == id; });
        removedHandlers_.push_back(id);
        return;
    }
    std::erase_if(hooks_, [&](auto& h) { return h.id == id; });
    std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
}

void Renderer::applyHandlerChanges() {
    // Runs when dispatching_ is back at 0, so removeEventHook erases directly. Were it still
    // counting, each call would append to the very list this loop walks.
    for (int id : removedHandlers_) removeEventHook(id);
    removedHandlers_.clear();
    for (auto& h : addedHooks_) insertByOrder(hooks_, std::move(h));
    addedHooks_.clear();
    for (auto& l : addedListeners_) listeners_.push_back(std::move(l));
    addedListeners_.clear();
}

void Renderer::removeOverlay(int id) {
    std::erase_if(overlays_, [&](auto& o) { return o.id == id; });
}

// Overlays are drawn over the list in the order they were added. digest should change whenever the
// overlay would look different; one without a digest keeps drawPending from skipping the frame.
int Renderer::addOverlay(std::function<void()> draw, std::function<std::uint64_t()> digest) {
    overlays_.push_back({++ids_, std::move(draw), std::move(digest)});
    return ids_;
}

// Updates the renderer's and the app's own state first, then runs the hooks in order, then the
// listeners. A hook asking for the screen size during a resize event thus gets the new one.
void Renderer::dispatch(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width_, &height_);
        // Window size is in points, output size in pixels: 1280 pixels over 640 points gives a
        // scale of 2. A size of zero, or no window, keeps the scale as it was.
        int pw = 0, ph = 0;
        if (window_) SDL_GetWindowSize(window_, &pw, &ph);
        if (pw > 0 && ph > 0)
            pointScale_ = {static_cast<float>(width_) / static_cast<float>(pw),
                           static_cast<float>(height_) / static_cast<float>(ph)};
        if (Player::hasCurrent()) player().app().setScreenSize(width_, height_);
        windowResized();
    }
    // The window's pixels were lost or uncovered: the next frame draws whatever it holds.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) shown_->forget();
    // A lost device took the uploads' contents along: each is made again on its next draw, from
    // pixels brought back where they were let go.
    if (e.type == SDL_RENDER_DEVICE_RESET)
        for (auto& w : uploads_)
            if (auto gpu = w.lock()) gpu->version = kStaleUpload;
    // After these the window may not show the last picture any more. Without forgetting it, an
    // unchanged scene would be skipped and the window left as it is.
    if (e.type == SDL_WINDOWEVENT) switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                shown_->forget();
                break;
            default:
                break;
        }
    // Done before the hooks run, so a hook that takes the event does not hold the quit request
    // back.
    if (e.type == SDL_QUIT && Player::hasCurrent()) player().app().quit();
    // The window stands in for the phone's app life cycle: focus follows the window, and a
    // minimised window counts as the app sent to the background.
    if (e.type == SDL_WINDOWEVENT && Player::hasCurrent()) {
        auto& app = player().app();
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                app.setFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                app.setFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                app.setPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                app.setPause(false);
                break;
            default:
                break;
        }
    }
    // Counts nested dispatches, for a hook may dispatch an event itself. The held-back changes are
    // applied when the outermost walk ends, and being in a destructor this also happens when a
    // hook returns early.
    struct Walk {
        Renderer& r;
        explicit Walk(Renderer& r) : r(r) { ++r.dispatching_; }
        ~Walk() {
            if (--r.dispatching_ == 0) r.applyHandlerChanges();
        }
    } walk(*this);
    // The first hook to return true takes the event: later hooks and all listeners are passed
    // over.
    for (auto& h : hooks_)
        if (h.fn(e)) return;
    for (auto& l : listeners_) l.second(e);
}

void Renderer::pumpEvents() {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) dispatch(e);
}

// stamp lets renderFrame skip the build while its value stays the same. A source with no stamp, or
// one returning 0, counts as unknown and has the list built every frame.
int Renderer::addSource(std::function<void(RenderQueue&)> source,
                        std::function<std::uint64_t()> stamp) {
    sources_.push_back({++ids_, std::move(source), std::move(stamp)});
    builtStamps_.clear();  // a new source: the next list is built
    return ids_;
}

// While the sources run the removal waits, as erasing would shift the positions renderFrame counts
// through. A source noted here but not yet reached in that frame is skipped.
void Renderer::removeSource(int id) {
    if (inSources_) {
        removedSources_.push_back(id);
        return;
    }
    std::erase_if(sources_, [&](auto& s) { return s.id == id; });
    builtStamps_.clear();
}

// Works on the target at once, unlike renderFrame, which only records what to draw.
void Renderer::clear(Color c) {
    pending_ = false;  // whatever was pending is covered anyway
    pendingReused_ = false;
    shown_->forget();
    clearNow(c);
    presentDue_ = true;
    wholeDue_ = true;
}

void Renderer::invalidate() {
    shown_->forget();
}

// The bare SDL clear. It leaves the pending and shown state alone, so the drawing paths can use it
// in the middle of a frame.
void Renderer::clearNow(Color c) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderClear(renderer_);
}

// True when building would give the list already at hand, either pending or shown. It leaves the
// fresh stamps in stamps_, which renderFrame copies after a build; that is why the loop asks every
// source even after one is unknown.
bool Renderer::stampsUnchanged(float time) {
    stamps_.clear();
    bool known = true;
    for (auto& s : sources_) {
        const std::uint64_t v = s.stamp ? s.stamp() : 0;
        known = known && v != 0;
        stamps_.push_back(v);
    }
    if (!known || stamps_ != builtStamps_) return false;
    if (pending_) {
        // The pending list is the one that would be built, unless a texture under it changed
        // (a grown glyph atlas moves uvs).
        std::size_t k = 0;
        // builtTextures_ was filled by the same two loops in renderFrame, batch by batch, so k
        // runs in step with the pending list.
        for (const DrawItem& item : queue_.items())
            for (const DrawBatch& b : item.batches)
                if ((b.texture ? b.texture->version : 0) != builtTextures_[k++]) return false;
        return true;
    }
    // Nothing is pending, so the shown list has to be the one these stamps describe, and it has to
    // be still remembered.
    if (!shownIsBuilt_ || !shown_->valid()) return false;
    // Textures and materials read as they were (a grown glyph atlas moves uvs: build again).
    return shown_->batchesMatch(time);
}

// Prepares a list but draws nothing. If another frame comes before anything presents or reads, it
// replaces this list and the drawing of this one is never paid for.
void Renderer::renderFrame(float time) {
    if (!renderer_) return;
    triangles_ = 0;
    ++lists_;
    if (stampsUnchanged(time)) {
        // With nothing pending, the list to draw is the one shown_ keeps. With a list already
        // pending, only its time moves on and the flag stays as it was.
        if (!pending_) pendingReused_ = true;
        pending_ = true;
        pendingTime_ = time;
        return;
    }
    pending_ = false;
    pendingReused_ = false;
    // From here the built stamps belong to the new list, not to the shown one, until drawPending
    // has dealt with it.
    shownIsBuilt_ = false;
    ++built_;
    queue_.reset();
    // By index, uncopied: sources added now run next frame, removals wait for the end.
    inSources_ = true;
    const std::size_t n = sources_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (std::find(removedSources_.begin(), removedSources_.end(), sources_[i].id) ==
            removedSources_.end())
            sources_[i].fn(queue_);
    inSources_ = false;
    // These stamps were read before the sources ran, so a change made during the build shows up as
    // a difference next frame. A source added meanwhile makes the next stamp list longer, which
    // differs as well.
    builtStamps_ = stamps_;
    builtTextures_.clear();
    for (const DrawItem& item : queue_.items())
        for (const DrawBatch& b : item.batches)
            builtTextures_.push_back(b.texture ? b.texture->version : 0);
    // inSources_ is false by now, so removeSource erases at once instead of appending to the list
    // being walked.
    for (int id : removedSources_) removeSource(id);
    removedSources_.clear();
    // The returned order is not needed here: it stays in the queue, where drawing reads it through
    // order().
    queue_.sorted();
    pendingTime_ = time;
    pending_ = true;
}

// pending_ is cleared before drawing, so a call that comes back here from an overlay's draw finds
// nothing to do instead of starting the frame over.
void Renderer::rasterise() {
    if (!pending_) return;
    pending_ = false;
    drawPending();
}

// Tries the cheapest way first: skip a frame that looks the same, then redraw the part that
// changed, then draw everything. A skipped frame leaves presentDue_ unset, so the window is not
// swapped for it.
void Renderer::drawPending() {
    overlayDigests_.clear();
    bool overlaysKnown = true;
    for (auto& o : overlays_) {
        overlaysKnown = overlaysKnown && o.digest;
        // Digests are gathered even after an overlay without one, since the whole list is handed
        // to shown_ for the next comparison.
        overlayDigests_.push_back(o.digest ? o.digest() : 0);
    }
    // The sources' list is the shown one, so what can differ is the time and the overlays. This
    // branch works on shown_'s list and leaves queue_ alone.
    if (pendingReused_) {
        pendingReused_ = false;
        if (overlaysKnown && shown_->statesMatch(pendingTime_, overlayDigests_)) {
            ++unchanged_;
            return;
        }
        drawShownAgain();
        shown_->retake(pendingTime_, overlayDigests_);
        return;
    }
    if (overlaysKnown && shown_->matches(queue_, pendingTime_, overlayDigests_)) {
        ++unchanged_;
        // The new list equals the shown one, so the latest stamps describe it too and the next
        // frame may skip building.
        shownIsBuilt_ = true;
        return;
    }
    if (!drawChangedPart(overlaysKnown)) drawNow();
    // Comes after the drawing, because drawNow still reads queue_.
    shown_->take(queue_, pendingTime_, overlayDigests_);
    shownIsBuilt_ = true;
}

void Renderer::drawShownAgain() {
    if (onCanvas() && shown_->valid() && shown_->batchesMatch(pendingTime_)) {
        composite();  // only the overlays changed: the canvas holds the list
        drawn();
        return;
    }
    drawWhole(shown_->list());
}

void Renderer::drawNow() {
    drawWhole(queue_);
}

// With a canvas, the list goes onto it without overlays and is then composited, so a later change
// in the overlays alone can reuse it. Without one, list and overlays go straight onto the target.
void Renderer::drawWhole(const RenderQueue& list) {
    if (canvasReady()) {
        toCanvas(true);
        clearNow(options_.clearColor);
        drawList(list);
        toCanvas(false);
        composite();
    } else {
        clearAndDrawList(list);
        for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw();
    }
    drawn();
}

// Records that the target holds a full new picture: reads may use it as it stands and present has
// something to show.
void Renderer::drawn() {
    ++rasterised_;
    backHolds_ = true;
    presentDue_ = true;
    wholeDue_ = true;
}

// Follows the sorted order, not the order of pushing, and draws with pendingTime_. It does not
// clear first.
void Renderer::drawList(const RenderQueue& list) {
    const auto& items = list.items();
    for (std::uint32_t i : list.order())
        for (auto& batch : items[i].batches) drawOne(batch, pendingTime_);
}

bool Renderer::coversTarget(const DrawBatch& b) const {
    // One opaque colour quad over the whole target, filled without blending.
    if (b.texture || b.vertices.size() != 6 || effectOf(b.material.get()) != Effect::Default)
        return false;
    QuadCopy q;
    // Alpha is judged as the byte that would be drawn: 0.999 becomes 255 and counts as opaque,
    // 0.998 becomes 254 and does not.
    return quadCopy(b.vertices.data(), static_cast<float>(height_), {}, q) &&
           byte(q.color.a) == 255 && q.x0 <= 0 && q.y0 <= 0 && q.x1 >= width_ && q.y1 >= height_;
}

void Renderer::clearAndDrawList(const RenderQueue& list) {
    // On the software rasteriser what a later opaque quad covers wholly (the clear, a screen
    // filled under another) is not drawn: the same pixels.
    const auto& items = list.items();
    const auto& order = list.order();
    // Mark the batch where drawing starts. The search runs from the top down and stops at the
    // first cover: with A, B, C in draw order and B covering the target, the clear and A are left
    // out and B and C are drawn.
    std::size_t from = 0, firstBatch = 0;
    bool covered = false;
    if (software_ && copyQuads_)
        for (std::size_t k = order.size(); k-- > 0 && !covered;) {
            const auto& batches = items[order[k]].batches;
            for (std::size_t b = batches.size(); b-- > 0;)
                if (coversTarget(batches[b])) {
                    from = k, firstBatch = b, covered = true;
                    break;
                }
        }
    if (!covered) clearNow(options_.clearColor);
    for (std::size_t k = from; k < order.size(); ++k) {
        const auto& batches = items[order[k]].batches;
        // firstBatch counts only within the item that holds the cover; the items after it start at
        // their first batch.
        for (std::size_t b = k == from ? firstBatch : 0; b < batches.size(); ++b)
            drawOne(batches[b], pendingTime_);
    }
}

// Brings the target to the current picture before pixels are read: first the pending list, then,
// if a swap left the back buffer uncertain, the remembered frame. That second step leaves
// presentDue_ alone, since it shows nothing the window does not already show.
void Renderer::readyForRead() {
    rasterise();
    // A presented window's back buffer holds nothing certain: the shown picture again.
    if (!defersRaster() && !backHolds_ && shown_->valid() && onCanvas()) {
        composite();
        backHolds_ = true;
    } else if (!defersRaster() && !backHolds_ && shown_->valid()) {
        clearNow(options_.clearColor);
        drawList(shown_->list());
        for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw();
        backHolds_ = true;
    }
}

void Renderer::uploadIfNeeded(const Texture& t) {
    auto gpu = std::static_pointer_cast<Gpu>(t.gpu);
    // The version must match as well, so changed pixels are sent again. An upload that failed has
    // no texture and is tried again on the next draw.
    if (gpu && gpu->owner == renderer_ && gpu->version == t.version && gpu->texture) return;
    if (!gpu || gpu->owner != renderer_) {
        gpu = std::make_shared<Gpu>();
        gpu->owner = renderer_;
        t.gpu = gpu;
        uploads_.push_back(gpu);
        // uploads_ holds weak pointers, so entries of destroyed textures stay behind. They are
        // swept out once the list passes 64.
        if (uploads_.size() > 64) std::erase_if(uploads_, [](auto& w) { return w.expired(); });
    }
    // Drops the recoloured copies along with the old upload; textureFor makes them again from the
    // new pixels.
    gpu->release();
    gpu->owner = renderer_;
    gpu->version = t.version;
    const auto& pixels = t.uploadPixels();
    // SDL would read width * height * 4 bytes, so a shorter buffer is not uploaded: 16 by 16 needs
    // 1024.
    if (t.width > 0 && t.height > 0 &&
        pixels.size() >= static_cast<std::size_t>(t.width * t.height * 4)) {
        gpu->texture = makeTexture(renderer_, t.width, t.height, pixels.data(), software_);
        ++uploadCount_;
    }
    if (gpu->texture) {
        // Measured before the release, since afterwards there is no telling how much was let go.
        const std::size_t held = t.pixels.capacity();
        t.releaseUploaded();
        // The allocator keeps freed blocks for reuse; a page's worth handed back lowers the peak.
        if (held >= kTrimAfter && t.pixels.capacity() == 0) trimHeap();
    }
}

// Returns the SDL texture for a batch, uploading it first if need be. Recoloured copies are made
// on first use and kept until the upload is released. Null means no texture was given or the
// upload did not succeed.
void* Renderer::textureFor(const Texture* t, TexelCopy copy) {
    if (!t) return nullptr;
    uploadIfNeeded(*t);
    auto* gpu = static_cast<Gpu*>(t->gpu.get());
    if (copy == TexelCopy::None || !gpu->texture) return gpu->texture;
    // The enum value is the index, so every TexelCopy that gets here must fit the three slots of
    // copies.
    SDL_Texture*& made = gpu->copies[static_cast<int>(copy)];
    if (!made) {
        // A copy of the pixels, because makeTexelCopy changes them in place and the texture's own
        // must stay as they are.
        std::vector<std::uint8_t> px = t->uploadPixels();
        t->releaseUploaded();
        if (px.size() < static_cast<std::size_t>(t->width * t->height * 4)) return gpu->texture;
        makeTexelCopy(copy, px);
        made = makeTexture(renderer_, t->width, t->height, px.data(), software_);
        ++uploadCount_;
    }
    return made;
}

namespace {
// SDL's software rasteriser drops textured triangles that cover too many pixels (its fixed-point
// texture stepping overflows), so big ones are cut into quarters until they are small enough.
constexpr float kMaxTexturedSpan = 384;

// Cuts at the edge midpoints until the triangle's box is at most 384 each way. Every cut halves
// the box: 800 by 100 goes to 400 and then 200 wide, which makes 16 triangles.
void splitLarge(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& out) {
    float w = std::max({a.pos.x, b.pos.x, c.pos.x}) - std::min({a.pos.x, b.pos.x, c.pos.x});
    float h = std::max({a.pos.y, b.pos.y, c.pos.y}) - std::min({a.pos.y, b.pos.y, c.pos.y});
    if (w <= kMaxTexturedSpan && h <= kMaxTexturedSpan) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Position, colour and uv are averaged, which is what the filler's interpolation would give
    // there. uvBounds and shadow are taken from p, so the three corners are expected to agree on
    // them.
    auto mid = [](const Vertex& p, const Vertex& q) {
        return Vertex{(p.pos + q.pos) * 0.5f, Color::lerp(p.color, q.color, 0.5f),
                      (p.uv + q.uv) * 0.5f, p.uvBounds, p.shadow};
    };
    // Three corner triangles and the middle one, each wound the same way as the original.
    Vertex ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    splitLarge(a, ab, ca, out);
    splitLarge(ab, b, bc, out);
    splitLarge(ca, bc, c, out);
    splitLarge(ab, bc, ca, out);
}
}  // namespace

// Draws a plain triangle list moved by offset, as drawOutlined needs for its shifted copies. A
// tint replaces the vertex colour but is still scaled by the vertex alpha, so an outline fades
// along with its glyph.
void Renderer::drawTriangles(const std::vector<Vertex>& source, void* texture, Vec2 offset,
                             const Color* tint, float alpha, bool additive) {
    auto* tex = static_cast<SDL_Texture*>(texture);
    const std::vector<Vertex>* verts = &source;
    if (tex && software_) {
        split_.clear();
        for (std::size_t i = 0; i + 2 < source.size(); i += 3)
            splitLarge(source[i], source[i + 1], source[i + 2], split_);
        verts = &split_;
    }
    // Whole triangles only: one or two vertices left at the end are ignored.
    const std::size_t n = verts->size() - verts->size() % 3;
    if (n == 0) return;
    sdlVertices_.resize(n * sizeof(SDL_Vertex));
    auto* sv = reinterpret_cast<SDL_Vertex*>(sdlVertices_.data());
    const float h = static_cast<float>(height_);
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& v = (*verts)[i];
        Color c = tint ? Color{tint->r, tint->g, tint->b, tint->a * v.color.a} : v.color;
        // Vertices have y going up, SDL has it going down: at height 600 a y of 100 lands on 500.
        sv[i].position = {v.pos.x + offset.x, h - (v.pos.y + offset.y)};
        sv[i].color = {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
        sv[i].tex_coord = texCoord(v.uv);
    }
    SDL_BlendMode blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture for textured triangles and from the renderer for
    // plain ones, so both are set.
    if (tex) SDL_SetTextureBlendMode(tex, blend);
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    submitGeometry(tex, static_cast<int>(n));
}

// Draws the first count vertices that the caller has put into sdlVertices_, three to a triangle
// with no index list.
void Renderer::submitGeometry(void* texture, int count) {
    auto* sv = reinterpret_cast<const SDL_Vertex*>(sdlVertices_.data());
    if (SDL_RenderGeometry(renderer_, static_cast<SDL_Texture*>(texture), sv, count, nullptr, 0) !=
        0) {
        std::string why = SDL_GetError();
        // A message is logged only when it differs from the last one, so a failure repeated every
        // frame does not flood the log.
        if (why != geometryError_) log::error("Triangles not drawn: ", why);
        geometryError_ = std::move(why);
        return;
    }
    triangles_ += count / 3;
}

// Paints from back to front: the shadow's ring, the shadow, the face's ring, the face. Each covers
// the inner part of what came before, so the order makes the outline. Requires batch.material to
// be set.
void Renderer::drawOutlined(const DrawBatch& batch, void* tex) {
    const Material& m = *batch.material;
    // Each glyph samples only inside its own uv rectangle, so the copies of a widened quad
    // never show the atlas's neighbouring glyphs.
    clipped_.clear();
    clipToUvBounds(batch.vertices, clipped_, outlineClip_);
    shadowTris_.clear();
    faceTris_.clear();
    // A triangle is sorted by the flag of its first vertex; order within each of the two lists is
    // kept.
    for (std::size_t i = 0; i + 2 < clipped_.size(); i += 3) {
        auto& to = clipped_[i].shadow ? shadowTris_ : faceTris_;
        to.insert(to.end(), clipped_.begin() + static_cast<std::ptrdiff_t>(i),
                  clipped_.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    // Makes an outline by drawing the triangles eight times, moved by width in steps of 45
    // degrees: width 2 gives (2, 0), (1.41, 1.41), (0, 2) and so on. Zero width or a fully
    // transparent colour draws nothing.
    auto ring = [&](const std::vector<Vertex>& tris, Vec2 base, float width, Color color) {
        if (width <= 0 || color.a <= 0 || tris.empty()) return;
        for (int k = 0; k < 8; ++k) {
            float a = static_cast<float>(k) * kPi / 4;
            drawTriangles(tris, tex, base + Vec2{std::cos(a), std::sin(a)} * width, &color, 1,
                          false);
        }
    };
    Vec4 off = m.getVector("_OutlineOffset");
    float shadowWidth = m.getFloat("_ShadowOutlineWidth", 0);
    Color shadowColor = m.getColor("_ShadowOutlineColor", Color::clear());
    if (shadowTris_.empty()) {
        // No shadow copy in the mesh: the shadow ring is the face moved by the offset.
        ring(faceTris_, Vec2{off.x, off.y} * batch.unitScale, shadowWidth * batch.unitScale,
             shadowColor);
    } else {
        // Shadow vertices already sit at their offset and carry their colour.
        ring(shadowTris_, {}, shadowWidth * batch.unitScale, shadowColor);
        drawTriangles(shadowTris_, tex, {}, nullptr, 1, false);
    }
    ring(faceTris_, {}, m.getFloat("_OutlineWidth", 1) * batch.unitScale,
         m.getColor("_OutlineColor", Color::black()));
    drawTriangles(faceTris_, tex, {}, nullptr, 1, false);
}

// Draws at once on top of the current frame. rasterise comes first, both to put the pending list
// underneath and because it records that list in shown_, which is then forgotten.
void Renderer::drawBatch(const DrawBatch& batch, float time) {
    rasterise();  // drawn over the frame, as when the frame was drawn at once
    // The target now shows something no list describes.
    shown_->forget();
    presentDue_ = true;
    wholeDue_ = true;
    drawOne(batch, time);
}

// Decides whether six vertices can be drawn as a rectangle with the same pixels the triangle
// filler would give. The answer lies partly in plan and partly in copyX_ and copyY_, so drawCopy
// must follow before the next planCopy. On false, plan.cut says whether smaller pieces are worth
// trying.
bool Renderer::planCopy(const Vertex* six, void* texture, int tw, int th,
                        const std::uint8_t rgba[4], int blend, CopyPlan& plan) {
    QuadCopy q;
    // The caller reuses one plan for many quads; an early return must not leave the last quad's
    // flag standing.
    plan.cut = false;
    if (!quadCopy(six, static_cast<float>(height_), {}, q)) return false;
    auto* tex = static_cast<SDL_Texture*>(texture);
    const bool opaque = rgba[3] == 255, add = blend == SDL_BLENDMODE_ADD;
    plan = {!tex, blend, {rgba[0], rgba[1], rgba[2], rgba[3]}};
    if (!tex) {
        // SDL blends a filled rectangle by other roundings than a filled triangle: only an
        // opaque or added colour gives the same pixels.
        if (!opaque && !add) return false;
        if (!copyAxis(q.x0, q.x1, 0, 1, width_, copyX_) ||
            !copyAxis(q.y0, q.y1, 0, 1, height_, copyY_))
            return false;
        if (opaque && !add) plan.blend = SDL_BLENDMODE_NONE;  // nothing under it shows
        return true;
    }
    auto axis = [](int p0, int p1, float uv0, float uv1, int size, int limit, CopyAxis& a) {
        // The filler reaches one texel less than the uv range covers.
        const int t0 = static_cast<int>(uv0 * static_cast<float>(size));
        // For 64 texels and uv 0.25 to 0.5, t0 is 16 and t1 is 32, so the span is 15 texels, 16 to
        // 30. A range within one texel still gets a span of 1.
        const int t1 = static_cast<int>(uv1 * static_cast<float>(size));
        return t0 >= 0 && copyAxis(p0, p1, t0, std::max(1, t1 - t0 - 1), limit, a) &&
               a.src + a.span <= size;
    };
    if (!axis(q.x0, q.x1, q.uvMin.x, q.uvMax.x, tw, width_, copyX_) ||
        !axis(q.y0, q.y1, q.uvMin.y, q.uvMax.y, th, height_, copyY_))
        return false;
    // The software renderer's textures are its own surfaces: a lock reads the texels.
    TexelView texels;
    void* pixels = nullptr;
    if (SDL_LockTexture(tex, nullptr, &pixels, &texels.pitch) == 0) {
        texels = {static_cast<const std::uint8_t*>(pixels), texels.pitch, tw, th};
        SDL_UnlockTexture(tex);
    }
    // Blended into the target's pixels here, a copy shows the texels the filler picks; through
    // the software renderer's copy, only where its own picks show the same.
    PixelTarget target;
    // Blending here needs both sides as memory: the texels just read and a target that ownPixels
    // can describe.
    plan.own = texels.pixels && ownPixels(target);
    plan.texels = texels;
    if (!plan.own && !copyShowsFillerTexels(copyX_, copyY_, &texels)) return false;
    const SourceTexels src = texels.pixels ? sourceTexels(texels, copyX_, copyY_) : SourceTexels{};
    // A quad too big for the filler is cut into smaller triangles, each picking texels by its
    // own rounding: only one texel throughout shows the same under any picks.
    float xMin = six[0].pos.x, xMax = xMin, yMin = six[0].pos.y, yMax = yMin;
    for (int k = 1; k < 6; ++k) {
        xMin = std::min(xMin, six[k].pos.x), xMax = std::max(xMax, six[k].pos.x);
        yMin = std::min(yMin, six[k].pos.y), yMax = std::max(yMax, six[k].pos.y);
    }
    // A varied quad 500 wide passes the 384 limit and is refused as a whole.
    if ((xMax - xMin > kMaxTexturedSpan || yMax - yMin > kMaxTexturedSpan) && !src.uniform) {
        plan.cut = plan.own;  // its pieces may each be copies blended here
        return false;
    }
    if (opaque && !add && src.opaque) {
        // Opaque over anything is the texel itself: copied without blending, one texel filled.
        plan.blend = SDL_BLENDMODE_NONE;
        if (src.uniform) {
            plan.fill = true;
            // Tints the one texel channel by channel, channel k being byte k: 200 under a vertex
            // value of 128 gives 200 * 128 / 255 = 100.
            for (int k = 0; k < 3; ++k)
                plan.rgba[k] =
                    static_cast<std::uint8_t>(((src.texel >> (8 * k)) & 0xff) * rgba[k] / 255);
            plan.rgba[3] = 255;
        }
        return true;
    }
    // Unscaled and unmodulated, SDL's copy blends translucent texels by another rounding (the
    // copy blended here rounds as the filler does).
    const bool modulated = rgba[0] != 255 || rgba[1] != 255 || rgba[2] != 255 || !opaque;
    // So the answer is false just for an ordinary blend by SDL's copy at one texel per pixel with
    // an untinted, opaque vertex colour.
    return plan.own || add || modulated || copyX_.span != copyX_.pixels ||
           copyY_.span != copyY_.pixels;
}

// A trial run over the pieces of a big quad, drawing nothing. All pieces must pass before the
// first is drawn, because a quad drawn in part could not go back to the filler. The pieces stay in
// cut_ for drawOne.
bool Renderer::planCut(const Vertex* six, void* tex, int tw, int th, const std::uint8_t rgba[4],
                       int blend) {
    cut_.clear();
    cutQuad(six, kMaxTexturedSpan, cut_);
    // Pieces wholly off the target draw nothing either way.
    const std::uint8_t alphas[3] = {rgba[3], rgba[3], rgba[3]};
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    CopyPlan plan;
    for (std::size_t k = 0; k < cut_.size(); k += 6) {
        if (planCopy(cut_.data() + k, tex, tw, th, rgba, blend, plan)) {
            if (!copyFitsPart(plan)) return false;
        } else if (!(unseenTriangle(cut_.data() + k, w, h, alphas) &&
                     unseenTriangle(cut_.data() + k + 3, w, h, alphas))) {
            return false;
        }
    }
    return !cut_.empty();
}

// Carries out the last planCopy as a filled rectangle, a blend done here, or SDL's own copy. The
// last of these leaves its colour and alpha modulation on the texture, which drawOne resets after
// the pass.
void Renderer::drawCopy(void* texture, const CopyPlan& p) {
    const SDL_Rect dst{copyX_.dst, copyY_.dst, copyX_.pixels, copyY_.pixels};
    const auto blend = static_cast<SDL_BlendMode>(p.blend);
    if (p.fill) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_SetRenderDrawColor(renderer_, p.rgba[0], p.rgba[1], p.rgba[2], p.rgba[3]);
        SDL_RenderFillRect(renderer_, &dst);
    } else if (PixelTarget to; p.own && ownPixels(to)) {
        SDL_RenderFlush(renderer_);  // what was queued before lies under the copy
        const CopyBlend how = blend == SDL_BLENDMODE_NONE  ? CopyBlend::Replace
                              : blend == SDL_BLENDMODE_ADD ? CopyBlend::Add
                                                           : CopyBlend::Blend;
        blender_.copy(to, p.texels, {copyX_.dst, copyY_.dst, copyX_.filler, copyY_.filler}, p.rgba,
                      how);
    } else {
        auto* tex = static_cast<SDL_Texture*>(texture);
        const SDL_Rect src{copyX_.src, copyY_.src, copyX_.span, copyY_.span};
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, p.rgba[0], p.rgba[1], p.rgba[2]);
        SDL_SetTextureAlphaMod(tex, p.rgba[3]);
        SDL_RenderCopy(renderer_, tex, &src, &dst);
    }
    ++copies_;
    // Counted as the two triangles it replaces, so the total does not depend on the route taken.
    triangles_ += 2;
}

// Describes the target's memory when it can be written directly, and otherwise returns false so
// that the drawing goes through SDL.
bool Renderer::ownPixels(PixelTarget& out) {
    if (!ownCopies_ || !software_) return false;
    // The software renderer on a window draws into the window's own surface.
    SDL_Surface* s = options_.headless ? surface_
                     : window_         ? SDL_GetWindowSurface(window_)
                                       : nullptr;
    // With a render target set, drawing goes to that texture and not to this surface.
    if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s) || SDL_GetRenderTarget(renderer_))
        return false;
    const Uint32 format = s->format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Target coordinates must be surface coordinates. A shifted, smaller or scaled view would put
    // the copy in the wrong place.
    if (view.x != 0 || view.y != 0 || view.w != s->w || view.h != s->h || sx != 1 || sy != 1)
        return false;
    out = {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->w, s->h,
           format == SDL_PIXELFORMAT_RGB888};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        // Turned from position and size into two corners: 10, 20 with size 30, 40 becomes 10, 20,
        // 40, 60.
        out.clip = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    }
    return true;
}

// Draws one batch: outlined text goes to drawOutlined, anything else is drawn once per effect
// pass, plus a glow pass where the effect asks for it. Textures are uploaded here, on the way to
// their first use.
void Renderer::drawOne(const DrawBatch& batch, float time) {
    if (!renderer_ || batch.vertices.size() < 3) return;
    const Material* m = batch.material.get();
    Effect effect = effectOf(m);
    auto* base = static_cast<SDL_Texture*>(textureFor(batch.texture.get(), TexelCopy::None));
    if (effect == Effect::Outline) {
        drawOutlined(batch, base);
        return;
    }
    const std::vector<Vertex>& all = batch.vertices;
    const std::size_t count = all.size() - all.size() % 3;
    const float h = static_cast<float>(height_);
    const int tw = batch.texture ? batch.texture->width : 0;
    const int th = batch.texture ? batch.texture->height : 0;
    // A vertex's colour as the platform takes it: tinted, or multiplied by an effect pass.
    auto rgbaOf = [&](const Vertex& v, const Color* tint, float alpha, Color multiply,
                      std::uint8_t out[4]) {
        const Color c = tint ? Color{tint->r, tint->g, tint->b, tint->a * v.color.a}
                             : Color{v.color.r * multiply.r, v.color.g * multiply.g,
                                     v.color.b * multiply.b, v.color.a};
        out[0] = byte(c.r), out[1] = byte(c.g), out[2] = byte(c.b), out[3] = byte(c.a * alpha);
    };
    // Triangles [from, to) of the batch through SDL's triangle filler.
    auto triangles = [&](std::size_t from, std::size_t to, const Color* tint, float alpha,
                         SDL_BlendMode blend, Color multiply, SDL_Texture* tex) {
        // Often reached with nothing waiting, when two copies follow each other.
        if (to <= from) return;
        const Vertex* verts = all.data() + from;
        std::size_t n = to - from;
        if (tex && software_) {
            split_.clear();
            for (std::size_t i = 0; i + 2 < n; i += 3)
                splitLarge(verts[i], verts[i + 1], verts[i + 2], split_);
            verts = split_.data();
            n = split_.size();
        }
        // Grows but does not shrink here; submitGeometry is told how many vertices count.
        if (sdlVertices_.size() < n * sizeof(SDL_Vertex))
            sdlVertices_.resize(n * sizeof(SDL_Vertex));
        auto* sv = reinterpret_cast<SDL_Vertex*>(sdlVertices_.data());
        for (std::size_t i = 0; i < n; ++i) {
            const Vertex& v = verts[i];
            std::uint8_t c[4];
            rgbaOf(v, tint, alpha, multiply, c);
            sv[i].position = {v.pos.x, h - v.pos.y};
            sv[i].color = {c[0], c[1], c[2], c[3]};
            sv[i].tex_coord = texCoord(v.uv);
        }
        if (tex) SDL_SetTextureBlendMode(tex, blend);
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        submitGeometry(tex, static_cast<int>(n));
    };
    // One pass over the batch. with replaces the batch's texture by a recoloured copy, and
    // multiply scales the colour but not the alpha.
    auto draw = [&](const Color* tint, float alpha, SDL_BlendMode blend,
                    Color multiply = Color::white(), SDL_Texture* with = nullptr) {
        SDL_Texture* tex = with ? with : base;
        if (!software_ || !copyQuads_) {
            triangles(0, count, tint, alpha, blend, multiply, tex);
            return;
        }
        // On the software rasteriser an unrotated quad is copied, the rest filled, in order;
        // what changes no pixel is not drawn.
        std::size_t run = 0, i = 0;
        bool modded = false;
        CopyPlan plan;
        const float w = static_cast<float>(width_);
        while (i + 3 <= count) {
            std::uint8_t rgba[3][4];
            for (int k = 0; k < 3; ++k) rgbaOf(all[i + k], tint, alpha, multiply, rgba[k]);
            const std::uint8_t alphas[3] = {rgba[0][3], rgba[1][3], rgba[2][3]};
            if (unseenTriangle(all.data() + i, w, h, alphas) || outsidePart(all.data() + i)) {
                triangles(run, i, tint, alpha, blend, multiply, tex);
                i += 3;
                run = i;
                continue;
            }
            // Too few vertices left for a quad: the triangle joins the waiting run.
            if (i + 6 > count) {
                i += 3;
                continue;
            }
            const bool planned = planCopy(all.data() + i, tex, tw, th, rgba[0], blend, plan);
            // The quad could be copied but does not fit the part being redrawn, so its triangles
            // are left to the filler.
            if (planned && !copyFitsPart(plan)) {
                i += 3;
                continue;
            }
            if (!planned) {
                if (!plan.cut || !planCut(all.data() + i, tex, tw, th, rgba[0], blend)) {
                    i += 3;
                    continue;
                }
                triangles(run, i, tint, alpha, blend, multiply, tex);
                // Planned once more, because copyX_ and copyY_ hold only the last piece planCut
                // looked at. Pieces it let through as unseen fail here again and are skipped.
                for (std::size_t k = 0; k < cut_.size(); k += 6)
                    if (planCopy(cut_.data() + k, tex, tw, th, rgba[0], blend, plan))
                        drawCopy(tex, plan);
                i += 6;
                run = i;
                modded = modded || tex;
                continue;
            }
            triangles(run, i, tint, alpha, blend, multiply, tex);
            i += 6;
            run = i;
            drawCopy(tex, plan);
            modded = modded || tex;
        }
        triangles(run, count, tint, alpha, blend, multiply, tex);
        // Modulation belongs to the texture and would otherwise carry over into whatever is drawn
        // with it next.
        if (modded) {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
    };
    // Texture effects leave plain colour alone.
    effectPasses(base ? m : nullptr, passes_);
    for (const EffectPass& p : passes_) {
        SDL_BlendMode blend =
            p.additive || effect == Effect::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        auto* with = static_cast<SDL_Texture*>(textureFor(batch.texture.get(), p.texture));
        draw(nullptr, 1, blend, p.multiply, with);
    }
    if (effect == Effect::NoiseGlow) {
        // Adds the same triangles over the finished batch, with the strength at this time as their
        // alpha; at 0 the pass is left out.
        float g = glowStrength(*m, time);
        if (g > 0) draw(nullptr, g, SDL_BLENDMODE_ADD);
    }
}

// Draws what is pending, takes a requested screenshot, then swaps. The shot comes before the swap
// because a back buffer's contents are uncertain afterwards.
void Renderer::present() {
    if (!renderer_) return;
    // A window draws its list now, after everything that draws over it (the GUI) is known.
    if (!defersRaster()) rasterise();
    if (!pendingShot_.empty()) {
        std::string err;
        if (saveScreenshot(pendingShot_, &err))
            log::info("Screenshot written to ", pendingShot_.string());
        else
            log::error(err);
        // Cleared after a failure too: one request means one attempt.
        pendingShot_.clear();
    }
    // Here the list may stay pending past this call; a read or the next frame settles whether it
    // is ever drawn.
    if (defersRaster()) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The window keeps showing the last picture when nothing new was drawn.
    if (!presentDue_) return;
    if (!presentPart()) {
        SDL_RenderPresent(renderer_);
        swapped();
    }
    ++presented_;
    presentDue_ = false;
    // The software renderer's window surface still holds what it showed; a GL back buffer not.
    backHolds_ = software_;
}

// Returns rows from the top down, four bytes a pixel. Without a renderer the bytes are all 0.
std::vector<std::uint8_t> Renderer::readPixels() const {
    const_cast<Renderer*>(this)->readyForRead();  // a read is what the deferred list waits for
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width_) * height_ * 4);
    if (renderer_)
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4);
    return px;
}

// y counts from the top here, unlike the y of vertices. A position off the target gives the clear
// colour value instead of reading.
Color Renderer::pixel(int x, int y) const {
    if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const_cast<Renderer*>(this)->readyForRead();
    std::uint8_t p[4] = {};
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

// Writes the whole target, or the region clamped to it, as a PNG. The region is in pixels from the
// top left, and fractions are cut off: x from 10.7 to 50.2 becomes 10 to 50, 40 wide.
bool Renderer::saveScreenshot(const std::filesystem::path& path, std::string* error,
                              const Rect* region) const {
    auto fail = [&](std::string why) {
        if (error) *error = "Screenshot " + path.string() + ": " + why;
        return false;
    };
    if (!renderer_) return fail("no renderer");
    const_cast<Renderer*>(this)->readyForRead();  // a read is what the deferred list waits for
    SDL_Rect r{0, 0, width_, height_};
    if (region) {
        int x0 = std::clamp(static_cast<int>(region->x), 0, width_);
        int y0 = std::clamp(static_cast<int>(region->y), 0, height_);
        int x1 = std::clamp(static_cast<int>(region->xMax()), 0, width_);
        int y1 = std::clamp(static_cast<int>(region->yMax()), 0, height_);
        // A region wholly off the target, or thinner than a pixel after cutting, is reported as an
        // error and no file is written.
        if (x1 <= x0 || y1 <= y0) return fail("empty region");
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    std::vector<std::uint8_t> px(static_cast<std::size_t>(r.w) * r.h * 4);
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px.data(), r.w * 4);
    // The result is not looked at: if the directory could not be made, writing the file fails and
    // is reported below.
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (stbi_write_png(path.c_str(), r.w, r.h, 4, px.data(), r.w * 4) == 0)
        return fail("cannot write the file");
    return true;
}

// Gives the player its renderer and the three systems that drive it: events in, list built,
// picture out. The systems hold a plain pointer, so the renderer has to stay with the player for
// as long as they run.
Renderer& startRenderer(Player& player, RenderOptions options) {
    auto& r = player.set(std::make_shared<Renderer>(std::move(options)));
    // A failed start is only logged. The systems are added all the same, and renderFrame and
    // present return at once without a renderer.
    if (!r.ok()) log::error("Renderer failed to start: ", r.error());
    player.app().setScreenSize(r.width(), r.height());
    addWorldSource(r);
    Renderer* rp = &r;
    player.addSystem(
        Phase::Events, [rp] { rp->pumpEvents(); }, -100);
    player.addSystem(
        Phase::Render,
        [rp, &player] { rp->renderFrame(static_cast<float>(player.time().unscaledTime)); }, 100);
    player.addSystem(
        Phase::EndOfFrame,
        [rp, &player] {
            const auto& o = rp->options();
            if (!o.screenshotPath.empty()) {
                // A negative screenshotFrame asks for the last frame, known by a quit request or
                // by the player's final frame. Otherwise the number has to equal the frame count:
                // 30 takes the shot when frameCount is 30.
                bool last =
                    o.screenshotFrame < 0 && (player.app().quitRequested() || player.finalFrame());
                if (last || o.screenshotFrame == player.time().frameCount)
                    rp->requestScreenshot(o.screenshotPath);
            }
            // Comes after the request, since present is what takes the shot, so the picture is of
            // this same frame.
            rp->present();
        },
        1000);
    return r;
}

}  // namespace eng
