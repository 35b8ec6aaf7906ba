#include "engine/ui/ui_system.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/input/input.h"
#include "engine/render/effects.h"
#include "engine/render/sorting.h"
#include "engine/ui/events.h"
#include "engine/ui/mask.h"

namespace eng {

namespace {
constexpr float kOverlayDepth = 1e9f;  // overlay canvases draw after every camera

struct Clip {
    Convex shape;
};

struct Ctx {
    std::size_t item = 0;
    const Canvas* sortCanvas = nullptr;
    float alpha = 1;
    bool blocks = true;
    bool raycastable = false;
    std::vector<Clip> clips;
};

Convex screenQuad(const RectTransform& rt) {
    Vec2 c[4];
    rt.screenCorners(c);
    return {c[0], c[1], c[2], c[3]};
}

bool insideClips(Vec2 p, const std::vector<Clip>& clips) {
    for (auto& c : clips)
        if (!pointInConvex(p, c.shape)) return false;
    return true;
}
}  // namespace

struct UiSystem::Walk {
    RenderQueue* queue = nullptr;  // drawing
    bool hitTest = false;
    Vec2 point;
    std::vector<GraphicHit> hits;  // hits, or the draw order
    std::vector<DrawItem> items;
    int order = 0;
    std::uint64_t sequence = 0;
    std::vector<Vertex> tris, scratch;
};

UiSystem::UiSystem(Player& player) : player_(player) {}

UiSystem& UiSystem::of(Player& player) {
    if (auto* u = player.get<UiSystem>()) return *u;
    return player.set(std::make_shared<UiSystem>(player));
}

Vec2 UiSystem::screenSize() const {
    if (auto* r = player_.get<Renderer>())
        return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return {static_cast<float>(player_.app().screen().width),
            static_cast<float>(player_.app().screen().height)};
}

EventSystem* UiSystem::eventSystem() const {
    auto* es = static_cast<EventSystem*>(eventSystem_.get());
    return es && es->isActiveAndEnabled() ? es : nullptr;
}
void UiSystem::setEventSystem(EventSystem* es) {
    eventSystem_ = Ref<Component>(es);
}

namespace {
std::vector<Canvas*> rootCanvases() {
    auto all = world().findComponents<Canvas>();
    std::erase_if(all, [](Canvas* c) { return !c->isActiveAndEnabled() || !c->isRootCanvas(); });
    return all;
}

void layoutNode(Object& o) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* f = dynamic_cast<AspectRatioFitter*>(c.get())) f->applyLayout();
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get())) f->applyLayout();
    }
    if (auto* rt = o.get<RectTransform>()) rt->apply();
    if (auto* g = o.get<LayoutGroup>())
        if (g->isActiveAndEnabled()) g->applyLayout();
    for (auto& child : o.children())
        if (child->activeInHierarchy()) layoutNode(*child);
}
}  // namespace

void UiSystem::layout() {
    Vec2 screen = screenSize();
    for (Canvas* c : rootCanvases()) {
        auto& rt = c->object().getOrAdd<RectTransform>();
        if (c->renderMode != RenderMode::WorldSpace) {
            float scale = 1;
            if (auto* s = c->object().get<CanvasScaler>()) scale = s->computeScale(screen);
            c->setScaleFactor(scale);
            rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt.setPivot({0.5f, 0.5f});
            rt.setSizeDelta(screen / scale);
            Transform& t = c->transform();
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
                t.setPosition({screen.x / 2, screen.y / 2, 0});
                t.setRotation({});
                t.setLocalScale({scale, scale, 1});
            }
        } else {
            rt.apply();
        }
        for (auto& child : c->object().children())
            if (child->activeInHierarchy()) layoutNode(*child);
    }
}

void UiSystem::walk(Walk& w) {
    auto& layers = SortingLayers::of(player_);
    auto roots = rootCanvases();
    for (Canvas* root : roots) {
        float depth = kOverlayDepth;
        if (Camera* cam = canvasCamera(root)) depth = cam->depth;
        std::function<void(Object&, Ctx)> visit = [&](Object& o, Ctx ctx) {
            if (auto* c = o.get<Canvas>(); c && c->enabled()) {
                if (c == root || c->overrideSorting) {
                    DrawItem item{{depth, layers.order(c->sortingLayerName), c->sortingOrder,
                                   w.queue ? w.queue->nextSequence() : w.sequence++},
                                  {}};
                    w.items.push_back(std::move(item));
                    ctx.item = w.items.size() - 1;
                    ctx.sortCanvas = c;
                    ctx.clips.clear();  // masks stop at a canvas that sorts on its own
                }
                auto* gr = o.get<GraphicRaycaster>();
                ctx.raycastable = gr && gr->isActiveAndEnabled();
            }
            if (auto* g = o.get<CanvasGroup>(); g && g->enabled()) {
                ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
                ctx.blocks =
                    g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocks && g->blocksRaycasts;
            }
            auto* mask = o.get<Mask>();
            bool masking = mask && mask->isActiveAndEnabled();
            auto* rmask = o.get<RectClip>();
            masking = masking || (rmask && rmask->isActiveAndEnabled());
            for (auto& comp : o.components()) {
                auto* g = dynamic_cast<Graphic*>(comp.get());
                if (!g || !g->isActiveAndEnabled()) continue;
                if (mask && mask->isActiveAndEnabled() && !mask->showMaskGraphic) {
                    g->depth_ = -1;
                    continue;
                }
                const SortKey& key = w.items[ctx.item].key;
                if (w.hitTest) {
                    if (!g->raycastTarget || !ctx.blocks || !ctx.raycastable) continue;
                    Convex quad = screenQuad(g->rectTransform());
                    if (!pointInConvex(w.point, quad) || !insideClips(w.point, ctx.clips)) continue;
                    if (!g->raycastLocationValid(w.point)) continue;
                    w.hits.push_back({g, ctx.sortCanvas, key, w.order++});
                    continue;
                }
                g->depth_ = w.order;
                w.hits.push_back({g, ctx.sortCanvas, key, w.order++});
                if (!w.queue) continue;
                const VertexStream& mesh = g->mesh();
                Color tint = g->tint();
                float alpha = ctx.alpha * tint.a;
                if (alpha <= 0 || mesh.currentIndexCount() == 0) continue;
                Mat4 m = o.transform().localToWorld();
                const Canvas* cv = ctx.sortCanvas;
                w.tris.clear();
                for (int i : mesh.indices()) {
                    const MeshVertex& v = mesh.vertices()[static_cast<std::size_t>(i)];
                    Color c = v.color.toColor();
                    w.tris.push_back({worldToScreen(cv, m.point(v.position)),
                                      {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha},
                                      {v.uv0.x, v.uv0.y},
                                      {v.uv1.x, v.uv1.y, v.uv2.x, v.uv2.y},
                                      v.uv3.x == -1});
                }
                if (g->maskable && !ctx.clips.empty()) {
                    if (g->maskComparison() == MaskCompare::Equal) {
                        for (auto& clip : ctx.clips) {
                            w.scratch.clear();
                            clipInside(w.tris, clip.shape, w.scratch);
                            w.tris.swap(w.scratch);
                        }
                    } else {
                        Convex all = ctx.clips.front().shape;
                        for (std::size_t k = 1; k < ctx.clips.size(); ++k)
                            all = intersectConvex(all, ctx.clips[k].shape);
                        w.scratch.clear();
                        clipOutside(w.tris, all, w.scratch);
                        w.tris.swap(w.scratch);
                    }
                }
                auto material = g->material();
                if (effectOf(material.get()) == Effect::HoleMask) {
                    // Hole centres are in the root canvas's units.
                    Mat4 cm = root->transform().localToWorld();
                    for (auto& hole : holeShapes(*material)) {
                        Convex s;
                        for (Vec2 p : hole) s.push_back(worldToScreen(root, cm.point(Vec3(p))));
                        w.scratch.clear();
                        clipOutside(w.tris, s, w.scratch);
                        w.tris.swap(w.scratch);
                    }
                }
                if (w.tris.empty()) continue;
                auto texture = g->mainTexture();
                auto& batches = w.items[ctx.item].batches;
                if (batches.empty() || batches.back().texture != texture ||
                    batches.back().material != material)
                    batches.push_back({texture, material, {}});
                auto& verts = batches.back().vertices;
                verts.insert(verts.end(), w.tris.begin(), w.tris.end());
            }
            if (masking) {
                Convex quad = screenQuad(o.getOrAdd<RectTransform>());
                ctx.clips.push_back({quad});
            }
            for (auto& child : o.children())
                if (child->activeInHierarchy()) visit(*child, ctx);
        };
        visit(root->object(), Ctx{});
    }
}

void UiSystem::draw(RenderQueue& queue) {
    Walk w;
    w.queue = &queue;
    walk(w);
    for (auto& item : w.items)
        if (!item.batches.empty()) queue.add(std::move(item));
}

std::vector<GraphicHit> UiSystem::drawOrder() {
    Walk w;
    walk(w);
    std::stable_sort(w.hits.begin(), w.hits.end(), [](const GraphicHit& a, const GraphicHit& b) {
        return std::tie(a.key, a.order) < std::tie(b.key, b.order);
    });
    return w.hits;
}

std::vector<GraphicHit> UiSystem::raycast(Vec2 screen) {
    Walk w;
    w.hitTest = true;
    w.point = screen;
    walk(w);
    std::stable_sort(w.hits.begin(), w.hits.end(), [](const GraphicHit& a, const GraphicHit& b) {
        return std::tie(b.key, b.order) < std::tie(a.key, a.order);
    });
    return w.hits;
}

UiSystem& startUi(Player& player) {
    UiSystem& ui = UiSystem::of(player);
    UiSystem* up = &ui;
    player.addSystem(
        Phase::Layout, [up] { up->layout(); }, 0);
    if (auto* r = player.get<Renderer>()) r->addSource([up](RenderQueue& q) { up->draw(q); });
    player.addSystem(
        Phase::Input,
        [up] {
            if (EventSystem* es = up->eventSystem()) es->process();
        },
        0);
    if (auto* in = player.get<Input>())
        in->uiBlocks = [up] {
            EventSystem* es = up->eventSystem();
            return es && es->pointerOverUi();
        };
    return ui;
}

}  // namespace eng
