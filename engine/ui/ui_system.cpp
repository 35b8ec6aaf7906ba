/*
 * Lays out, draws and hit-tests the canvases of one player. layout solves the rects from each root
 * canvas down; draw, drawOrder and raycast then share one recursive walk over the same tree, so
 * what is hit follows what is painted. A Walk holds the settings of one such pass, and a Ctx is
 * copied from parent to child with the state that is inherited. The key, clip and triangle buffers
 * are members reused by every walk, so a walk must not start while another is running. startUi
 * hooks all of this into the player's phases.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>

#include "engine/core/enabled_set.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/render/digest.h"
#include "engine/render/effects.h"
#include "engine/render/hole_rows.h"
#include "engine/render/sorting.h"
#include "engine/render/world_renderers.h"
#include "engine/text/fonts.h"
#include "engine/ui/events.h"
#include "engine/ui/mask.h"

namespace eng {

namespace {
constexpr float kOverlayDepth = 1e9f;  // overlay canvases draw after every camera
// Lets visit loop over nothing for an object without graphics.
const std::vector<std::shared_ptr<Component>> kNoComponents;

}  // namespace

// What a node passes down: its sorting item, group fade and the masks above it (a range of
// the walk's clip stack).
struct UiSystem::Ctx {
    // Index into keys_; in the render queue the same item sits at queueBase plus this.
    std::size_t item = 0;
    const Canvas* sortCanvas = nullptr;
    Camera* camera = nullptr;  // the sorting canvas's camera (none: overlay pixels)
    // Filled only when camera is set.
    Camera::View view;
    float alpha = 1;
    bool blocks = true;
    bool raycastable = false;
    // Half-open range into clips_. Since each child gets a copy of the Ctx, a mask's entry drops
    // out of the range by itself once its subtree is done.
    std::size_t clipBegin = 0, clipEnd = 0;
};

namespace {
void screenQuad(const RectTransform& rt, Convex& out) {
    Vec2 c[4];
    rt.screenCorners(c);
    out.assign(c, c + 4);
}
}  // namespace

// One walk's state; the buffers are members of the system, reused from walk to walk.
struct UiSystem::Walk {
    // Set only by draw; the other walks leave it null and build no vertices.
    RenderQueue* queue = nullptr;  // drawing
    bool hitTest = false;
    // Needs hits to be set, which is why draw turns it off.
    bool record = true;  // hits, or the draw order
    Vec2 point;
    std::vector<GraphicHit>* hits = nullptr;
    // Items already in the queue when the walk begins.
    std::size_t queueBase = 0;
    // Runs on across all root canvases, so a higher number was visited later.
    int order = 0;
    std::uint64_t sequence = 0;
    Canvas* root = nullptr;
    float depth = 0;
    SortingLayers* layers = nullptr;
};

UiSystem::UiSystem(Player& player) : player_(player) {}

// One system per player, made on first use and stored in the player.
UiSystem& UiSystem::of(Player& player) {
    if (auto* u = player.get<UiSystem>()) return *u;
    return player.set(std::make_shared<UiSystem>(player));
}

// The renderer's size wins; without a renderer the app's screen size keeps layout and hit tests
// working.
Vec2 UiSystem::screenSize() const {
    if (auto* r = player_.get<Renderer>())
        return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return {static_cast<float>(player_.app().screen().width),
            static_cast<float>(player_.app().screen().height)};
}

// A disabled or inactive event system counts as none. The cast relies on setEventSystem being
// given nothing but an EventSystem.
EventSystem* UiSystem::eventSystem() const {
    auto* es = static_cast<EventSystem*>(eventSystem_.get());
    return es && es->isActiveAndEnabled() ? es : nullptr;
}
void UiSystem::setEventSystem(EventSystem* es) {
    eventSystem_ = Ref<Component>(es);
}

namespace {

// Top-down with the parent's rect in hand, so no rect walks up the tree to find it.
void layoutNode(Object& o, const Rect& parent, std::size_t& solved) {
    const std::uint32_t kinds = o.kinds();
    // Fitters run before solve so that the anchors are resolved with the size they set. A layout
    // group runs after it, as it arranges children inside the solved rect.
    if (kinds & (kKindAspectFitter | kKindSizeFitter)) {
        for (auto& c : o.components()) {
            if (!(c->kinds() & (kKindAspectFitter | kKindSizeFitter)) || !c->isActiveAndEnabled())
                continue;
            if (c->kinds() & kKindAspectFitter)
                static_cast<AspectRatioFitter*>(c.get())->applyLayout();
            if (c->kinds() & kKindSizeFitter) static_cast<SizeFitter*>(c.get())->applyLayout();
        }
    }
    // Stays a default Rect when the object has no RectTransform, and the children are then laid
    // out against that.
    Rect mine;
    if (auto* rt = o.get<RectTransform>()) {
        if (rt->solve(parent)) ++solved;
        if (auto* g = o.get<LayoutGroup>())
            if (g->isActiveAndEnabled()) g->applyLayout();
        mine = rt->rectIn(parent);
    }
    for (auto& child : o.children())
        if (child->activeInHierarchy()) layoutNode(*child, mine, solved);
}
}  // namespace

// Nested canvases are left out because the walks reach them through their root's children.
void UiSystem::rootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : EnabledSet<Canvas>::of(player_).ordered())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
}

void UiSystem::layout() {
    Vec2 screen = screenSize();
    solved_ = 0;
    rootCanvases(roots_);
    for (Canvas* c : roots_) {
        auto& rt = c->object().getOrAdd<RectTransform>();
        if (c->renderMode != RenderMode::WorldSpace) {
            float scale = 1;
            if (auto* s = c->object().get<CanvasScaler>()) scale = s->computeScale(screen);
            c->setScaleFactor(scale);
            rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt.setPivot({0.5f, 0.5f});
            // The rect is the screen in canvas units and the local scale turns it back into
            // pixels: 1920 x 1080 at scale 2 gives a rect of 960 x 540.
            rt.setSizeDelta(screen / scale);
            Transform& t = c->transform();
            // A camera canvas with no camera set is placed like an overlay.
            Camera* cam =
                c->renderMode == RenderMode::ScreenSpaceCamera ? c->worldCamera.get() : nullptr;
            if (cam) {
                // On the camera's plane at planeDistance, one canvas unit per scaled pixel.
                float unitsPerPixel = cam->orthographic
                                          ? 2 * cam->orthographicSize / std::max(1.f, screen.y)
                                          : 2 * c->planeDistance *
                                                std::tan(cam->fieldOfView * kDeg2Rad / 2) /
                                                std::max(1.f, screen.y);
                Quat r = cam->transform().rotation();
                t.setPosition(cam->transform().position() + r.rotate({0, 0, c->planeDistance}));
                t.setRotation(r);
                t.setLocalScale(
                    {scale * unitsPerPixel, scale * unitsPerPixel, scale * unitsPerPixel});
            } else {
                // With the pivot in the middle, this makes the canvas span 0 to the screen size,
                // so world x and y are pixels. visit relies on that when there is no camera.
                t.setPosition({screen.x / 2, screen.y / 2, 0});
                t.setRotation({});
                t.setLocalScale({scale, scale, 1});
            }
        } else {
            // A world-space canvas keeps its own position, size and scale; only its anchors are
            // resolved.
            if (rt.solve(rt.parentRect())) ++solved_;
        }
        const Rect mine = rt.rect();
        for (auto& child : c->object().children())
            if (child->activeInHierarchy()) layoutNode(*child, mine, solved_);
    }
}

void UiSystem::visit(Walk& w, Object& o, Ctx ctx) {
    auto& layers = *w.layers;
    if (auto* c = o.get<Canvas>(); c && c->enabled()) {
        // A nested canvas without overrideSorting draws into its parent's item and keeps the masks
        // above it.
        if (c == w.root || c->overrideSorting) {
            // The sequence comes last, so canvases equal in depth, layer and order sort by the
            // order they were visited.
            SortKey key{w.depth, layers.order(c->sortingLayerName), c->sortingOrder,
                        w.queue ? w.queue->nextSequence() : w.sequence++};
            // keys_ and the queue grow together, one entry each; ctx.item finds its DrawItem only
            // as long as they do.
            keys_.push_back(key);
            if (w.queue) w.queue->push(key);
            ctx.item = keys_.size() - 1;
            ctx.sortCanvas = c;
            ctx.camera = canvasCamera(c);
            if (ctx.camera) ctx.view = ctx.camera->view();
            ctx.clipBegin = ctx.clipEnd;  // masks stop at a canvas that sorts on its own
        }
        // Set afresh at every enabled canvas, nested ones too: without its own active raycaster, a
        // nested canvas takes no hits even if its parent has one.
        auto* gr = o.get<GraphicRaycaster>();
        ctx.raycastable = gr && gr->isActiveAndEnabled();
    }
    if (auto* g = o.get<CanvasGroup>(); g && g->enabled()) {
        // Fades multiply down the tree, so 0.5 inside 0.5 gives 0.25, while ignoreParentGroups
        // starts again from this group's own values.
        ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
        ctx.blocks = g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocks && g->blocksRaycasts;
    }
    auto* mask = o.get<Mask>();
    bool masking = mask && mask->isActiveAndEnabled();
    auto* rmask = o.get<RectClip>();
    masking = masking || (rmask && rmask->isActiveAndEnabled());
    auto insideClips = [&](Vec2 p) {
        for (std::size_t k = ctx.clipBegin; k < ctx.clipEnd; ++k)
            if (!pointInConvex(p, clips_[k])) return false;
        return true;
    };
    // Without a camera, world x and y already are screen pixels.
    auto toScreen = [&](Vec3 p) { return ctx.camera ? ctx.view.toScreen(p).xy() : p.xy(); };
    for (auto& comp : (o.kinds() & kKindGraphic) ? o.components() : kNoComponents) {
        if (!(comp->kinds() & kKindGraphic)) continue;
        auto* g = static_cast<Graphic*>(comp.get());
        if (!g->isActiveAndEnabled()) continue;
        // A hidden mask graphic is neither drawn nor hit, but the mask still clips its children
        // further down.
        if (mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic) {
            g->depth_ = -1;
            continue;
        }
        const SortKey& key = keys_[ctx.item];
        if (w.hitTest) {
            if (!g->raycastTarget || !ctx.blocks || !ctx.raycastable) continue;
            // The plain tests come first; the graphic's own check is asked only for a point inside
            // its rect and all clips.
            screenQuad(g->rectTransform(), quad_);
            if (!pointInConvex(w.point, quad_) || !insideClips(w.point)) continue;
            if (!g->raycastLocationValid(w.point)) continue;
            w.hits->push_back({g, ctx.sortCanvas, key, w.order++});
            continue;
        }
        // Numbered before the skips below, so draw and drawOrder give a graphic the same depth
        // even when it is fully faded or has no mesh.
        g->depth_ = w.order;
        if (w.record) w.hits->push_back({g, ctx.sortCanvas, key, w.order});
        ++w.order;
        if (!w.queue) continue;
        const VertexStream& mesh = g->mesh();
        Color tint = g->tint();
        float alpha = ctx.alpha * tint.a;
        if (alpha <= 0 || mesh.currentIndexCount() == 0) continue;
        const Mat4& m = o.transform().localToWorld();
        auto material = g->material();
        const bool holes = effectOf(material.get()) == Effect::HoleMask;
        const bool clipped = holes || (g->maskable && ctx.clipEnd > ctx.clipBegin);
        DrawItem& item = w.queue->item(w.queueBase + ctx.item);
        // The outline's widths are in the graphic's own units.
        float unitScale = 1;
        // Screen pixels covered by one local unit along x, for example 2 on an overlay canvas at
        // scale 2 with unscaled objects.
        if (effectOf(material.get()) == Effect::Outline)
            unitScale = (toScreen(m.point({1, 0, 0})) - toScreen(m.point({}))).length();
        auto batchFor = [&]() -> std::vector<Vertex>& {
            auto texture = g->mainTexture();
            // Only the last batch may be extended. Joining an earlier one would paint this graphic
            // beneath those added in between.
            if (item.batches.empty() || item.batches.back().texture != texture ||
                item.batches.back().material != material ||
                item.batches.back().unitScale != unitScale)
                w.queue->addBatch(item, std::move(texture), material).unitScale = unitScale;
            return item.batches.back().vertices;
        };
        // Unclipped, the vertices go straight into the batch; clipped ones through tris_.
        // Either way each is built where it is stored, written once.
        std::vector<Vertex>& out = clipped ? tris_ : batchFor();
        if (clipped) tris_.clear();
        // Indices are written out as plain triangles, so a quad of 4 vertices and 6 indices stores
        // 6 vertices.
        for (int index : mesh.indices()) {
            const MeshVertex& v = mesh.vertices()[static_cast<std::size_t>(index)];
            const Color c = v.color.toColor();
            out.push_back(Vertex{toScreen(m.point(v.position)),
                                 Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha},
                                 Vec2{v.uv0.x, v.uv0.y}, Vec4{v.uv1.x, v.uv1.y, v.uv2.x, v.uv2.y},
                                 v.uv3.x == -1});
        }
        if (!clipped) continue;
        if (g->maskable && ctx.clipEnd > ctx.clipBegin) {
            // Cutting by each clip in turn leaves the part inside all of them; tris_ holds the
            // result so far and scratch_ takes the next one.
            if (g->maskComparison() == MaskCompare::Equal) {
                for (std::size_t k = ctx.clipBegin; k < ctx.clipEnd; ++k) {
                    scratch_.clear();
                    clipInside(tris_, clips_[k], scratch_, clipBuffers_);
                    tris_.swap(scratch_);
                }
            } else {
                // Outside the masks, but still inside the scroll viewports' clips.
                std::optional<Convex> masks;
                for (std::size_t k = ctx.clipBegin; k < ctx.clipEnd; ++k) {
                    if (clipIsMask_[k]) {
                        // Only the area common to all masks is cut out, so a part inside an outer
                        // mask but outside an inner one stays visible.
                        masks = masks ? intersectConvex(*masks, clips_[k]) : clips_[k];
                        continue;
                    }
                    scratch_.clear();
                    clipInside(tris_, clips_[k], scratch_, clipBuffers_);
                    tris_.swap(scratch_);
                }
                if (masks) {
                    scratch_.clear();
                    clipOutside(tris_, *masks, scratch_, clipBuffers_);
                    tris_.swap(scratch_);
                }
            }
        }
        if (holes) {
            // Hole centres are in the root canvas's units.
            const Mat4& cm = w.root->transform().localToWorld();
            holes_ = holeShapes(*material);
            for (auto& hole : holes_)
                for (Vec2& p : hole) p = worldToScreen(w.root, cm.point(Vec3(p)));
            // Cut on whole pixel rows where the mask is a plain rectangle: no seams.
            scratch_.clear();
            // Returns false when the rows method doesn't apply; the holes are then cut one by one,
            // each from what the previous one left.
            if (cutHolesInRows(tris_, holes_, screenSize().y, scratch_)) {
                tris_.swap(scratch_);
            } else {
                for (auto& hole : holes_) {
                    scratch_.clear();
                    clipOutside(tris_, hole, scratch_, clipBuffers_);
                    tris_.swap(scratch_);
                }
            }
        }
        if (tris_.empty()) continue;
        auto& verts = batchFor();
        verts.insert(verts.end(), tris_.begin(), tris_.end());
    }
    // Done after the object's own graphics, so a mask clips its descendants but not itself.
    if (masking) {
        // The slot may hold the clip of an earlier sibling, which is finished and can be
        // overwritten. The buffer isn't shrunk, so later walks reuse its memory.
        if (clips_.size() <= ctx.clipEnd) {
            clips_.resize(ctx.clipEnd + 1);
            clipIsMask_.resize(ctx.clipEnd + 1);
        }
        screenQuad(o.getOrAdd<RectTransform>(), clips_[ctx.clipEnd]);
        clipIsMask_[ctx.clipEnd] = mask && mask->isActiveAndEnabled();
        ++ctx.clipEnd;
    }
    for (auto& child : o.children())
        if (child->activeInHierarchy()) visit(w, *child, ctx);
}

void UiSystem::walk(Walk& w) {
    keys_.clear();
    w.layers = &SortingLayers::of(player_);
    // Other sources may have filled the queue already, while keys_ starts at 0 for this walk.
    if (w.queue) w.queueBase = w.queue->items().size();
    rootCanvases(roots_);
    for (Canvas* root : roots_) {
        w.root = root;
        w.depth = kOverlayDepth;
        if (Camera* cam = canvasCamera(root)) w.depth = cam->depth;
        visit(w, root->object(), Ctx{});
    }
}

// A digest of the state the picture depends on, handed to the renderer beside draw. A new canvas,
// group or mask setting that changes the picture must be added here or raise one of the world's
// versions, or the stamp stays equal while the picture differs.
std::uint64_t UiSystem::drawStamp() {
    Digest d;
    World& w = player_.world();
    d.word(w.treeVersion()), d.word(w.rectVersion()), d.word(w.drawVersion());
    d.word(Fonts::of(player_).atlasGeneration());
    d.vec(screenSize());
    d.word(SortingLayers::of(player_).names().size());
    for (const Canvas* c : EnabledSet<Canvas>::of(player_).ordered()) {
        d.pointer(c);
        d.word(c->isActiveAndEnabled());
        d.word(static_cast<std::uint64_t>(c->renderMode));
        d.word(c->overrideSorting);
        d.text(c->sortingLayerName);
        d.word(static_cast<std::uint64_t>(c->sortingOrder));
        d.real(c->scaleFactor()), d.real(c->planeDistance);
        if (const Camera* cam = canvasCamera(c)) digestCamera(*cam, d);
    }
    for (const CanvasGroup* g : EnabledSet<CanvasGroup>::of(player_).ordered()) {
        d.pointer(g);
        d.real(g->alpha);
        // Packs two flags into one word: bit 0 ignores the parent groups, bit 1 blocks raycasts,
        // so both set give 3.
        d.word(g->ignoreParentGroups | g->blocksRaycasts << 1);
    }
    for (const Mask* m : EnabledSet<Mask>::of(player_).ordered()) {
        d.pointer(m);
        d.word(m->showMaskGraphic);
    }
    return d.value();
}

void UiSystem::draw(RenderQueue& queue) {
    Walk w;
    w.queue = &queue;
    w.record = false;
    walk(w);
}

std::vector<GraphicHit> UiSystem::drawOrder() {
    std::vector<GraphicHit> hits;
    Walk w;
    w.hits = &hits;
    walk(w);
    // Back to front: first by canvas key, then by visiting order within the canvas.
    std::stable_sort(hits.begin(), hits.end(), [](const GraphicHit& a, const GraphicHit& b) {
        return std::tie(a.key, a.order) < std::tie(b.key, b.order);
    });
    return hits;
}

std::vector<GraphicHit> UiSystem::raycast(Vec2 screen) {
    std::vector<GraphicHit> hits;
    Walk w;
    w.hitTest = true;
    w.point = screen;
    w.hits = &hits;
    walk(w);
    // The operands are swapped compared with drawOrder, so the topmost graphic comes first.
    std::stable_sort(hits.begin(), hits.end(), [](const GraphicHit& a, const GraphicHit& b) {
        return std::tie(b.key, b.order) < std::tie(a.key, a.order);
    });
    return hits;
}

// Renderer and Input are looked up once, here, so they must be started before this call for the UI
// to draw and to block game input. Each call adds the systems again, so it belongs once per
// player.
UiSystem& startUi(Player& player) {
    UiSystem& ui = UiSystem::of(player);
    // The callbacks below keep this plain pointer, so the system must stay in the player as long
    // as they can run.
    UiSystem* up = &ui;
    player.addSystem(
        Phase::Layout, [up] { up->layout(); }, 0);
    if (auto* r = player.get<Renderer>())
        r->addSource([up](RenderQueue& q) { up->draw(q); }, [up] { return up->drawStamp(); });
    // Pointers are processed against the rects of the last layout, which are the ones on screen
    // when the touch happened.
    player.addSystem(
        Phase::Input,
        [up] {
            if (EventSystem* es = up->eventSystem()) es->process();
        },
        0);
    // With no active event system the UI blocks nothing.
    if (auto* in = player.get<Input>())
        in->uiBlocks = [up] {
            EventSystem* es = up->eventSystem();
            return es && es->pointerOverUi();
        };
    return ui;
}

}  // namespace eng
