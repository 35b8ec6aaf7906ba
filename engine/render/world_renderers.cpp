#include "engine/render/world_renderers.h"

#include <algorithm>
#include <climits>

#include "engine/assets/atlas_requests.h"
#include "engine/core/enabled_set.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_mesh.h"

namespace eng {

void WorldRenderer::fields(Fields& f) {
    f.field("material", material);
    f.field("sortingLayerName", sortingLayerName);
    f.field("sortingOrder", sortingOrder);
}

void SpriteRenderer::fields(Fields& f) {
    WorldRenderer::fields(f);
    f.field("sprite", sprite_);
    f.field("color", color);
    f.field("flipX", flipX);
    f.field("flipY", flipY);
    f.field("drawMode", drawMode);
    f.field("size", size);
}

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_.asset == sprite) return;
    sprite_ = AssetRef<Sprite>(std::move(sprite));
    if (Player::hasCurrent()) world().touchDraw();
    auto listeners = spriteChanged_;
    for (auto& [id, fn] : listeners) fn(*this);
}

int SpriteRenderer::registerSpriteChanged(std::function<void(SpriteRenderer&)> fn) {
    spriteChanged_.emplace_back(++ids_, std::move(fn));
    return ids_;
}

void SpriteRenderer::unregisterSpriteChanged(int id) {
    std::erase_if(spriteChanged_, [&](auto& p) { return p.first == id; });
}

Rect SpriteRenderer::localBounds() const {
    const Sprite* s = sprite_.get();
    if (!s) return {};
    Vec2 sz =
        drawMode == SpriteDrawMode::Sliced ? size.value() : s->nativeSize() / s->pixelsPerUnit;
    return {-s->pivot.x * sz.x, -s->pivot.y * sz.y, sz.x, sz.y};
}

void SpriteRenderer::worldTriangles(std::vector<Vertex>& out) const {
    const Sprite* s = sprite_.get();
    if (!s || awaitingAtlas(*s)) return;
    std::size_t first = out.size();
    appendSprite(out, s, localBounds(), color, drawMode == SpriteDrawMode::Sliced,
                 1 / s->pixelsPerUnit, true, flipX, flipY);
    Mat4 m = transform().localToWorld();
    for (std::size_t i = first; i < out.size(); ++i) out[i].pos = m.point(Vec3(out[i].pos)).xy();
}

void WorldRenderer::screenTriangles(std::vector<Vertex>& out, const Camera::View& view) const {
    const std::size_t first = out.size();
    worldTriangles(out);
    for (std::size_t i = first; i < out.size(); ++i) {
        // Member by member: a whole new Vertex built on the stack costs a stalled
        // store-to-load forward per vertex.
        Vertex& v = out[i];
        const Vec3 s = view.toScreen(Vec3(v.pos));
        v.pos.x = s.x;
        v.pos.y = s.y;
        v.uvBounds = {};
        v.shadow = false;
    }
}

void SpriteRenderer::screenTriangles(std::vector<Vertex>& out, const Camera::View& view) const {
    const Sprite* s = sprite_.get();
    if (!s || awaitingAtlas(*s)) return;  // nothing until its atlas arrives
    const Vec4 b = s->border;
    if (drawMode == SpriteDrawMode::Sliced && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0)) {
        WorldRenderer::screenTriangles(out, view);  // nine slices
        return;
    }
    // The simple quad written straight in screen pixels (the same numbers worldTriangles and
    // the view would give), or copied when nothing it is made of changed.
    const Mat4& m = transform().localToWorld();
    // Every member given: a key built member by member after a default one is zeroed first, a
    // block clear on every sprite every frame.
    const Texture* tex = s->texture.get();
    const QuadKey now{view.key,
                      transform().worldVersion(),
                      s,
                      tex,
                      tex ? tex->width : 0,
                      tex ? tex->height : 0,
                      s->rect,
                      s->pivot,
                      s->pixelsPerUnit,
                      color,
                      size,
                      flipX | flipY << 1 | static_cast<unsigned>(drawMode.value()) << 2};
    if (now.viewKey != 0 && now == quadKey_) {
        out.insert(out.end(), std::begin(quad_), std::end(quad_));
        return;
    }
    SpriteUv uv;
    spriteUvCorners(s, uv.min, uv.max);
    if (flipX) std::swap(uv.min.x, uv.max.x);
    if (flipY) std::swap(uv.min.y, uv.max.y);
    const Rect r = localBounds();
    auto screen = [&](float x, float y) {
        const Vec3 w = m.point(Vec3(x, y, 0));
        const Vec3 p = view.toScreen(Vec3(w.x, w.y, 0));
        return Vec2{p.x, p.y};
    };
    const Vec2 bl = screen(r.x, r.y), br = screen(r.xMax(), r.y), tr = screen(r.xMax(), r.yMax()),
               tl = screen(r.x, r.yMax());
    // Written member by member where they are stored: a whole Vertex built on the stack and
    // copied stalls on store-to-load forwarding, once per vertex.
    // (emplace_back inlines; a resize calls out to a loop that value-initialises each slot).
    const Color c = color;
    auto put = [&](Vec2 p, float u, float w) {
        Vertex& o = out.emplace_back();
        o.pos.x = p.x, o.pos.y = p.y;
        o.color = c;
        o.uv.x = u, o.uv.y = w;
    };
    put(bl, uv.min.x, uv.max.y);
    put(br, uv.max.x, uv.max.y);
    put(tr, uv.max.x, uv.min.y);
    put(tr, uv.max.x, uv.min.y);
    put(tl, uv.min.x, uv.min.y);
    put(bl, uv.min.x, uv.max.y);
    std::copy(out.end() - 6, out.end(), quad_);
    quadKey_ = now;
}

std::shared_ptr<Texture> SpriteRenderer::texture() const {
    return sprite_.get() ? sprite_->texture : nullptr;
}

const Texture* SpriteRenderer::drawnTexture() const {
    return sprite_.get() ? sprite_->texture.get() : nullptr;
}

void LineRenderer::fields(Fields& f) {
    WorldRenderer::fields(f);
    f.field("positions", positions);
    f.field("startWidth", startWidth);
    f.field("endWidth", endWidth);
    f.field("startColor", startColor);
    f.field("endColor", endColor);
    f.field("useWorldSpace", useWorldSpace);
    f.field("loop", loop);
}

void LineRenderer::worldTriangles(std::vector<Vertex>& out) const {
    std::vector<Vec3> pts = positions;
    if (pts.size() < 2) return;
    if (!useWorldSpace) {
        Mat4 m = transform().localToWorld();
        for (auto& p : pts) p = m.point(p);
    }
    if (loop) pts.push_back(pts.front());
    float total = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) total += Vec3::distance(pts[i - 1], pts[i]);
    float run = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        Vec2 a = pts[i - 1].xy(), b = pts[i].xy();
        Vec2 d = b - a;
        float len = d.length();
        if (len <= 0) continue;
        float t0 = total > 0 ? run / total : 0, t1 = total > 0 ? (run + len) / total : 1;
        run += len;
        Vec2 n = Vec2{-d.y, d.x} / len;
        float w0 = lerp(startWidth, endWidth, t0) / 2, w1 = lerp(startWidth, endWidth, t1) / 2;
        Color c0 = Color::lerp(startColor, endColor, t0),
              c1 = Color::lerp(startColor, endColor, t1);
        addQuad(out, {a - n * w0, c0, {0, 1}}, {b - n * w1, c1, {1, 1}}, {b + n * w1, c1, {1, 0}},
                {a + n * w0, c0, {0, 0}});
    }
}

bool WorldRenderer::digest(Digest& d) const {
    d.pointer(material.value().get());
    d.text(sortingLayerName.value());
    d.word(static_cast<std::uint64_t>(sortingOrder));
    return false;
}

bool SpriteRenderer::digest(Digest& d) const {
    WorldRenderer::digest(d);
    const Sprite* s = sprite_.get();
    d.pointer(s);
    if (s) {
        d.rect(s->rect), d.vec(s->pivot), d.real(s->pixelsPerUnit), d.pointer(s->texture.get());
        d.real(s->border.x), d.real(s->border.y), d.real(s->border.z), d.real(s->border.w);
    }
    d.color(color);
    d.word(flipX | flipY << 1 | static_cast<unsigned>(drawMode.value()) << 2);
    d.vec(size);
    return true;
}

bool LineRenderer::digest(Digest& d) const {
    WorldRenderer::digest(d);
    for (Vec3 p : positions) d.real(p.x), d.real(p.y), d.real(p.z);
    d.real(startWidth), d.real(endWidth), d.color(startColor), d.color(endColor);
    d.word(useWorldSpace | loop << 1);
    return true;
}

void digestCamera(const Camera& c, Digest& d) {
    d.pointer(&c);
    d.word(c.orthographic);
    d.real(c.orthographicSize), d.real(c.fieldOfView), d.real(c.depth);
    d.word(static_cast<std::uint64_t>(c.cullingMask));
    d.word(static_cast<std::uint64_t>(c.clearFlags));
    d.color(c.backgroundColor);
    d.real(c.nearClipPlane), d.real(c.farClipPlane);
    d.rect(c.pixelRect());
}

void WorldRenderer::enableChanged(bool on) {
    EnabledSet<WorldRenderer>::of(player()).set(this, on);
    if (!watched()) DigestedRenderers::of(player()).set(this, on);
}

DigestedRenderers& DigestedRenderers::of(Player& player) {
    if (auto* d = player.get<DigestedRenderers>()) return *d;
    return player.set(std::make_shared<DigestedRenderers>());
}

namespace {

constexpr std::size_t kNone = ~std::size_t{0};

// Buffers kept from frame to frame.
struct Scratch {
    std::vector<Camera*> cameras;
    // A camera's items, one per layer and order, by key: the item and the renderer (its
    // position among those the camera sees) that last added triangles to it.
    struct Group {
        std::uint64_t key;
        std::size_t item;
        std::size_t lastAdded;
    };
    std::vector<Group> groups;
};

// The first group whose key is not below key. Without branches: neighbours' keys take turns
// (a box's cards are one order apart), so a branching search mispredicts at every step.
std::size_t firstAtOrAfter(const std::vector<Scratch::Group>& groups, std::uint64_t key) {
    const Scratch::Group* base = groups.data();
    std::size_t n = groups.size();
    if (n == 0) return 0;
    while (n > 1) {
        const std::size_t half = n / 2;
        base = base[half - 1].key < key ? base + half : base;
        n -= half;
    }
    return static_cast<std::size_t>(base - groups.data()) + (base->key < key ? 1 : 0);
}

// Neighbours' layer names compared in place: a call out to memcmp per renderer shows.
bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

std::uint64_t groupKey(int layer, int order) {
    return std::uint64_t{static_cast<std::uint32_t>(layer) ^ 0x80000000u} << 32 |
           (static_cast<std::uint32_t>(order) ^ 0x80000000u);
}

// The renderers a camera sees, in tree order (each renderer's data read once, in the order it
// lies in memory). Those of one layer and order share one item (its place in the list is
// theirs, and the list's sort puts the items in order), and one batch while the texture stays
// the same and no material draws in passes: the triangles come out in the order the items'
// sort gave them, in a few long runs. A batch with a material takes only the renderer drawn
// right after it in the tree, as each of its passes covers the whole batch.
void addItems(RenderQueue& queue, Scratch& scratch, const std::vector<WorldRenderer*>& renderers,
              const Camera& cam, const Camera::View& view, const SortingLayers& layers) {
    auto& groups = scratch.groups;
    groups.clear();
    // Neighbours mostly share a layer: its name is looked up once per run of them.
    const std::string* lastName = nullptr;
    int layer = 0;
    std::size_t seen = 0, lastAdded = kNone, group = kNone;
    for (WorldRenderer* wr : renderers) {
        if (!wr->isActiveAndEnabled() || !cam.sees(wr->object().layer())) continue;
        const std::size_t at = seen++;
        const std::string& name = wr->sortingLayerName.value();
        if (!lastName || !sameName(name, *lastName)) layer = layers.order(name), lastName = &name;
        const int order = wr->sortingOrder;
        const std::uint64_t key = groupKey(layer, order);
        if (group == kNone || groups[group].key != key) {
            group = firstAtOrAfter(groups, key);
            if (group == groups.size() || groups[group].key != key)
                groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(group),
                              {key, kNone, kNone});
        }
        Scratch::Group& g = groups[group];
        const bool newItem = g.item == kNone;
        if (newItem) {
            queue.push({cam.depth, layer, order, queue.nextSequence()});
            g.item = queue.items().size() - 1;
        }
        DrawItem& item = queue.item(g.item);
        const Material* material = wr->material.value().get();
        bool newBatch = false;
        if (item.batches.empty() || item.batches.back().texture.get() != wr->drawnTexture() ||
            item.batches.back().material.get() != material ||
            (material && g.lastAdded != lastAdded)) {
            queue.addBatch(item, wr->texture(), wr->material.value().shared());
            newBatch = true;
        }
        // Written where they are drawn from, not copied through a scratch buffer.
        auto& out = item.batches.back().vertices;
        const std::size_t before = out.size();
        wr->screenTriangles(out, view);
        if (out.size() == before) {
            if (newItem) {
                queue.dropEmptyTail();  // the item just pushed, the last one
                g.item = kNone;
            } else if (newBatch) {
                queue.dropEmptyBatch(item);
            }
            continue;
        }
        g.lastAdded = lastAdded = at;
    }
}

}  // namespace

void addWorldSource(Renderer& renderer) {
    auto scratch = std::make_shared<Scratch>();
    // Watched renderers raise the draw version themselves: only the cameras and the few
    // renderers that are not watched are read, however many cards the board holds.
    auto stamp = [scratch]() -> std::uint64_t {
        if (!Player::hasCurrent()) return 0;
        Digest d;
        World& w = world();
        d.word(w.drawVersion()), d.word(w.treeVersion());
        d.word(SortingLayers::of(player()).names().size());
        Camera::collect(scratch->cameras);
        for (const Camera* cam : scratch->cameras) digestCamera(*cam, d);
        for (const WorldRenderer* wr : DigestedRenderers::of(player()).items()) {
            d.pointer(wr);
            d.word(wr->isActiveAndEnabled());
            d.word(static_cast<std::uint64_t>(wr->object().layer()));
            if (!wr->digest(d)) return 0;
        }
        return d.value();
    };
    renderer.addSource(
        [scratch](RenderQueue& queue) {
            if (!Player::hasCurrent()) return;
            auto& layers = SortingLayers::of(player());
            auto& renderers = EnabledSet<WorldRenderer>::of(player()).ordered();
            Camera::collect(scratch->cameras);
            for (Camera* cam : scratch->cameras) {
                const Camera::View view = cam->view();
                if (cam->clearFlags == ClearFlags::SolidColor) {
                    Rect r = cam->pixelRect();
                    DrawItem& clear =
                        queue.push({cam->depth, INT_MIN, INT_MIN, queue.nextSequence()});
                    DrawBatch& b = queue.addBatch(clear, nullptr, nullptr);
                    Color c = cam->backgroundColor;
                    addQuad(b.vertices, {{r.x, r.y}, c, {}}, {{r.xMax(), r.y}, c, {}},
                            {{r.xMax(), r.yMax()}, c, {}}, {{r.x, r.yMax()}, c, {}});
                }
                addItems(queue, *scratch, renderers, *cam, view, layers);
            }
        },
        stamp);
}

}  // namespace eng
