/*
 * Builds and caches the meshes that UI graphics draw. Changes only mark a graphic stale; mesh()
 * does the work on its next read, calling populateMesh and then passing the result through the
 * object's mesh modifiers, of which Shadow and Outline are two. color_ is baked into the vertices,
 * while tint_ is kept apart, so a fade asks for a redraw but no rebuild.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/ui/canvas.h"

namespace eng {

Color32 Color32::from(Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 127.5, then 128.
    auto b = [](float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void VertexStream::addVert(Vec3 position, Color32 color, Vec4 uv0) {
    MeshVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    verts_.push_back(v);
}

void VertexStream::addTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexStream::addQuad(const MeshVertex (&q)[4]) {
    // Taken before the corners are added: with 4 vertices present, the triangles are (4,5,6) and
    // (6,7,4).
    int base = currentVertCount();
    for (auto& v : q) verts_.push_back(v);
    addTriangle(base, base + 1, base + 2);
    addTriangle(base + 2, base + 3, base);
}

void VertexStream::addTriangles(const std::vector<MeshVertex>& stream) {
    // One or two leftover vertices are dropped, so 7 give two triangles. stream must not be this
    // object's own vertices(), as insert needs a range from outside the vector.
    for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
        int base = currentVertCount();
        verts_.insert(verts_.end(), stream.begin() + static_cast<std::ptrdiff_t>(i),
                      stream.begin() + static_cast<std::ptrdiff_t>(i + 3));
        addTriangle(base, base + 1, base + 2);
    }
}

void VertexStream::readTriangles(std::vector<MeshVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // Shared vertices are repeated: a quad's 4 vertices come out as 6. at() throws on an index
    // without a vertex.
    for (int i : indices_) stream.push_back(verts_.at(static_cast<std::size_t>(i)));
}

void Graphic::fields(Fields& f) {
    f.field("color", color_);
    f.field("material", material_);
    f.field("raycastTarget", raycastTarget);
    f.field("maskable", maskable);
    if (f.reading()) markStale();
}

void Graphic::markStale() {
    dirty_ = true;
    // Without a current player only the flag is set, which is enough for the next mesh() call.
    if (Player::hasCurrent()) world().touchDraw();
}

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    markStale();
}

void Graphic::setMaterial(std::shared_ptr<Material> m) {
    material_ = AssetRef<Material>(std::move(m));
    markStale();
}

std::shared_ptr<Material> Graphic::materialInstance() {
    // Null when the default effect is in use. Otherwise each call makes and installs another copy.
    if (!material_.asset) return nullptr;
    auto copy = material_->clone();
    copy->name = material_->name + " (Instance)";
    setMaterial(copy);
    return copy;
}

RectTransform& Graphic::rectTransform() const {
    return object().getOrAdd<RectTransform>();
}
Canvas* Graphic::canvas() const {
    return object().getInParent<Canvas>();
}

void Graphic::populateMesh(VertexStream& vh) {
    Rect r = rectTransform().rect();
    Color32 c = Color32::from(color_);
    MeshVertex q[4];
    Vec2 pos[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // The r.y edge gets v 1 and the yMax edge v 0, since v runs down the texture.
    Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = Vec3(pos[i]);
        q[i].color = c;
        q[i].uv0 = {uv[i].x, uv[i].y, 0, 0};
    }
    vh.addQuad(q);
}

const VertexStream& Graphic::mesh() {
    Rect r = rectTransform().rect();
    // The rect is compared because it can change without anyone calling markStale.
    if (dirty_ || !(r == builtRect_) || meshStale()) {
        // Cleared before building, so a markStale raised during the build still causes another
        // one.
        dirty_ = false;
        builtRect_ = r;
        mesh_.clear();
        populateMesh(mesh_);
        for (auto& c : object().components())
            if (auto* m = dynamic_cast<MeshModifier*>(c.get()))
                if (!c->destroyed() && c->enabled()) m->modifyMesh(mesh_);
    }
    return mesh_;
}

bool Graphic::raycastLocationValid(Vec2) const {
    return true;
}

void Graphic::crossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    // Applies at once and also stops a fade in progress.
    if (duration <= 0 || !Player::hasCurrent()) {
        tint_ = target;
        fadeDuration_ = 0;
        if (Player::hasCurrent()) world().touchDraw();
        return;
    }
    // Starts from the tint as it is now, so a fade that interrupts another does not jump.
    fadeFrom_ = tint_, fadeTo_ = target;
    fadeTime_ = 0, fadeDuration_ = duration, fadeUnscaled_ = ignoreTimeScale;
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The target takes the present colour, so a colour fade still running stops where it is.
    Color t = tint_;
    t.a = alpha;
    crossFadeColor(t, duration, ignoreTimeScale, true);
}

void Graphic::update() {
    if (fadeDuration_ <= 0) return;
    fadeTime_ += fadeUnscaled_ ? time().unscaledDeltaTime : time().deltaTime;
    float t = clamp01(fadeTime_ / fadeDuration_);
    tint_ = Color::lerp(fadeFrom_, fadeTo_, t);
    world().touchDraw();
    if (t >= 1) fadeDuration_ = 0;
}

void Shadow::fields(Fields& f) {
    f.field("effectColor", effectColor);
    f.field("effectDistance", effectDistance);
    f.field("useGraphicAlpha", useGraphicAlpha);
}

void Shadow::copies(VertexStream& vh, const std::vector<Vec2>& offsets) {
    std::vector<MeshVertex> original;
    vh.readTriangles(original);
    std::vector<MeshVertex> out;
    // Room for every copy plus the original: a quad's 6 vertices with 4 offsets make 30.
    out.reserve(original.size() * (offsets.size() + 1));
    Color32 ec = Color32::from(effectColor);
    for (Vec2 o : offsets)
        for (MeshVertex v : original) {
            v.position = v.position + Vec3(o);
            Color32 c = ec;
            // Scales by the vertex alpha in whole numbers: 128 * 128 / 255 gives 64.
            if (useGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
            v.color = c;
            out.push_back(v);
        }
    // The original goes last in the triangle order, so it is drawn over its copies.
    out.insert(out.end(), original.begin(), original.end());
    vh.clear();
    vh.addTriangles(out);
}

void Shadow::modifyMesh(VertexStream& vh) {
    copies(vh, {effectDistance});
}

void Outline::modifyMesh(VertexStream& vh) {
    Vec2 d = effectDistance;
    copies(vh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}});
}

}  // namespace eng
