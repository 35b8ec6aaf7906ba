/*
 * Turns a string and its style into glyph quads, keeps them in a mesh that callers may edit, and
 * emits them as triangles for the world or as a canvas mesh. Setters only raise a flag; the layout
 * runs later, when a draw goes through forEachQuad and meshOutdated finds a difference, or at once
 * through forceMeshUpdate. Both variants share this path and differ in the rect, scale and pixel
 * density they supply. A rebuild clears vertex edits, so a caller lays out first, edits next and
 * calls updateVertexData last.
 */
#include "engine/meshtext/mesh_text.h"

#include <algorithm>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace eng {

namespace {
// World text lays out at this size and scales down, so glyphs keep whole pixel sizes.
constexpr float kWorldLayoutSize = 64;
}  // namespace

// An equal string returns early, so setting the same text every frame neither lays out again nor
// drops vertex edits.
void MeshTextBase::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    propertiesChanged();
}
void MeshTextBase::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    propertiesChanged();
}
void MeshTextBase::setAlpha(float a) {
    Color c = color_;
    c.a = a;
    setColor(c);
}
// Has no equality test, unlike setText: passing the current font again still forces a layout.
void MeshTextBase::setFont(std::shared_ptr<Font> font) {
    font_ = AssetRef<Font>(std::move(font));
    propertiesChanged();
}
void MeshTextBase::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    propertiesChanged();
}
void MeshTextBase::setAlignment(TextAnchor a) {
    alignment_ = a;
    propertiesChanged();
}
void MeshTextBase::setWordWrapping(bool on) {
    wrap_ = on;
    propertiesChanged();
}

std::string MeshTextBase::sharedMaterialName() const {
    auto m = sharedMaterial();
    return m ? m->name : std::string();
}

void MeshTextBase::textFields(Fields& f) {
    f.field("text", text_);
    f.field("color", color_);
    f.field("font", font_);
    f.field("fontSize", fontSize_);
    f.field("alignment", alignment_);
    f.field("wordWrapping", wrap_);
    f.field("underlayColor", underlayColor);
    f.field("underlayOffset", underlayOffset);
    f.field("underlayDilate", underlayDilate);
    // Loaded values bypass the setters, so the flag is raised by hand. Writing the fields out
    // leaves the mesh valid.
    if (f.reading()) havePropertiesChanged = true;
}

// Rebuilds even when nothing is outdated, so it also discards vertex edits. The hook then lets the
// canvas variant mark its vertices dirty.
void MeshTextBase::forceMeshUpdate() {
    rebuild();
    meshEdited();
}

// Leaves havePropertiesChanged alone: raising it would make the next draw lay out again and
// overwrite the very edits this call is meant to show.
void MeshTextBase::updateVertexData() {
    if (Player::hasCurrent()) world().touchDraw();
    meshEdited();
}

void MeshTextBase::propertiesChanged() {
    havePropertiesChanged = true;
    if (Player::hasCurrent()) world().touchDraw();
}

// Besides the flag, compares the inputs that no setter reports (atlas generation, density, rect)
// with those stored by the last rebuild. The density test is exact, so a steadily zooming camera
// causes a new layout at each draw.
bool MeshTextBase::meshOutdated() const {
    std::uint64_t gen = Player::hasCurrent() ? Fonts::of(player()).atlasGeneration() : 0;
    return !built_ || havePropertiesChanged || gen != generation_ || pixelsPerUnit() != builtPpu_ ||
           !(layoutRect() == builtRect_);
}

void MeshTextBase::ensureMesh() const {
    if (meshOutdated()) rebuild();
}

void MeshTextBase::rebuild() const {
    // The flag is a public, non-mutable member, so clearing it from a const method takes the cast;
    // the other members written here are mutable.
    auto* self = const_cast<MeshTextBase*>(this);
    self->havePropertiesChanged = false;
    built_ = true;
    ++layouts_;
    builtRect_ = layoutRect();
    builtPpu_ = pixelsPerUnit();
    chars_.clear();
    MeshTextMesh& m = meshes_[0];
    m.vertices.clear(), m.colors32.clear(), m.uvs.clear();
    bounds_ = {};
    fits_ = true;
    // Without a player there are no fonts to ask: the mesh stays empty, yet counts as built.
    if (!Player::hasCurrent()) return;
    Fonts& fonts = Fonts::of(player());
    // Layout units per local unit: world text lays out at a fixed size and scales.
    float scale = layoutScale();
    TextSettings s;
    s.font = font_.shared();
    // World text of size 0.5 has scale 64 / 0.5 = 128, and 0.5 * 128 gives 64 font pixels. The
    // floor of 1 covers sizes of zero or less.
    s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    s.alignment = alignment_;
    s.horizontalOverflow = wrap_ ? HorizontalWrap::Wrap : HorizontalWrap::Overflow;
    s.verticalOverflow = VerticalWrap::Overflow;
    s.color = color_;
    // Pixels per layout unit. At 100 pixels per world unit and scale 128 this is about 0.78, so 64
    // layout units cover 50 pixels, the same as 0.5 world units on screen.
    s.pixelsPerUnit = std::max(0.05f, builtPpu_ / scale);
    Rect r = builtRect_;
    Rect lr{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    // A growth of the atlas on the way moves the uvs of the glyphs placed before it: lay out
    // once more then, so no frame draws them from the old height.
    TextLayout layout;
    do {
        // Read before the layout, so that a growth during it shows up in the loop test. On exit
        // the stored generation matches the uvs just produced.
        generation_ = fonts.atlasGeneration();
        layout = layoutText(text_, s, lr);
    } while (generation_ != fonts.atlasGeneration());
    fits_ = layout.fits;
    std::u32string chars = decodeUtf8(text_);
    float inv = 1 / scale;
    // The extent starts inverted, so the first corner replaces both ends.
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{-lo.x, -lo.y};
    for (auto& q : layout.quads) {
        MeshCharInfo c;
        auto ci = static_cast<std::size_t>(q.charIndex);
        // An index beyond the decoded text yields a null character instead of a read past the end.
        c.character = ci < chars.size() ? chars[ci] : U'\0';
        c.vertexIndex = static_cast<int>(m.vertices.size());
        // Corners come TL, TR, BR, BL; the mesh keeps BL, TL, TR, BR.
        const int order[4] = {3, 0, 1, 2};
        Color32 col = Color32::from(q.color);
        for (int k : order) {
            Vec3 p = Vec3(q.corners[k] * inv);
            m.vertices.push_back(p);
            m.colors32.push_back(col);
            m.uvs.push_back(q.uvs[k]);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        c.bottomLeft = m.vertices[static_cast<std::size_t>(c.vertexIndex)];
        // Offset 2 is TR in the mesh's corner order.
        c.topRight = m.vertices[static_cast<std::size_t>(c.vertexIndex) + 2];
        // A character that falls in no line's range keeps the default baseline of 0.
        for (auto& line : layout.lines)
            if (q.charIndex >= line.firstChar && q.charIndex < line.firstChar + line.charCount) {
                c.baseLine = line.baseline * inv;
                break;
            }
        chars_.push_back(c);
    }
    // Without characters lo and hi still hold their extreme seeds, so the reset bounds are left in
    // place.
    if (!chars_.empty()) bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// MeshText ---------------------------------------------------------------------------------

void MeshText::fields(Fields& f) {
    WorldRenderer::fields(f);
    textFields(f);
    f.field("size", size);
}

void MeshText::setSharedMaterial(std::shared_ptr<Material> m) {
    material = AssetRef<Material>(std::move(m));
}

float MeshText::layoutScale() const {
    // The lower limit prevents a division by zero; a size of 4 gives a scale of 16.
    return kWorldLayoutSize / std::max(1e-4f, fontSize_);
}

// A size of (4, 1) gives a rect from (-2, -0.5) to (2, 0.5), which puts the object's origin at the
// centre.
Rect MeshText::layoutRect() const {
    const Vec2 box = size;
    return {-box.x / 2, -box.y / 2, box.x, box.y};
}

// The orthographic size is half the view height: 1080 pixels at size 5 give 1080 / 10 = 108.
// Without a usable orthographic camera the density is a fixed 100.
float MeshText::pixelsPerUnit() const {
    Camera* cam = Player::hasCurrent() ? Camera::main() : nullptr;
    if (!cam || !cam->orthographic || cam->orthographicSize <= 0) return 100;
    return static_cast<float>(cam->pixelHeight()) / (2 * cam->orthographicSize);
}

void MeshText::worldTriangles(std::vector<Vertex>& out) const {
    Mat4 w = transform().localToWorld();
    forEachQuad([&](const Vec3(&p)[4], Color32 c, const Vec2(&uv)[4]) {
        Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {w.point(p[k]).xy(), c.toColor(), uv[k]};
        addQuad(out, v[0], v[3], v[2], v[1]);
    });
}

void MeshText::screenTriangles(std::vector<Vertex>& out, const Camera::View& view) const {
    // The quads of worldTriangles, through the view, written member by member (whole Vertex
    // temporaries stall on store-to-load forwarding).
    const Mat4& w = transform().localToWorld();
    // Two triangles, BL BR TR and TR TL BL. This must stay in step with the corner order
    // worldTriangles passes to addQuad.
    static constexpr int kCorner[6] = {0, 3, 2, 2, 1, 0};  // addQuad's order
    forEachQuad([&](const Vec3(&p)[4], Color32 c, const Vec2(&uv)[4]) {
        const Color color = c.toColor();
        Vec2 s[4];
        for (int k = 0; k < 4; ++k) {
            const Vec2 at = w.point(p[k]).xy();
            const Vec3 screen = view.toScreen(Vec3(at.x, at.y, 0));
            s[k] = {screen.x, screen.y};
        }
        const std::size_t n = out.size();
        out.resize(n + 6);
        for (int j = 0; j < 6; ++j) {
            Vertex& o = out[n + static_cast<std::size_t>(j)];
            const int k = kCorner[j];
            o.pos.x = s[k].x;
            o.pos.y = s[k].y;
            o.color = color;
            o.uv.x = uv[k].x;
            o.uv.y = uv[k].y;
        }
    });
}

// Vertex edits change none of the words added here; updateVertexData announces them through
// touchDraw instead.
bool MeshText::digest(Digest& d) const {
    WorldRenderer::digest(d);
    // What a layout reads besides the setters (which raise the draw version), the atlas and
    // the camera (in the stamp once): the count of layouts done, the box and the size.
    d.word(meshGeneration());
    d.word(havePropertiesChanged);
    d.color(color()), d.color(underlayColor), d.vec(underlayOffset), d.real(underlayDilate);
    d.vec(size), d.real(fontSize_);
    return true;
}

std::shared_ptr<Texture> MeshText::texture() const {
    return Player::hasCurrent() ? Fonts::of(player()).atlas() : nullptr;
}

const Texture* MeshText::drawnTexture() const {
    return Player::hasCurrent() ? Fonts::of(player()).atlas().get() : nullptr;
}

// UiMeshText -------------------------------------------------------------------------------

void UiMeshText::fields(Fields& f) {
    Graphic::fields(f);
    textFields(f);
}

void UiMeshText::afterFields() {
    Graphic::afterFields();
    propertiesChanged();
}

void UiMeshText::setSharedMaterial(std::shared_ptr<Material> m) {
    setMaterial(std::move(m));
}

std::shared_ptr<Texture> UiMeshText::mainTexture() const {
    return Fonts::of(player()).atlas();
}

Rect UiMeshText::layoutRect() const {
    return rectTransform().rect();
}

// The floor keeps a canvas scaled to nearly zero from asking for glyphs at no resolution.
float UiMeshText::pixelsPerUnit() const {
    Canvas* c = canvas();
    return c ? std::max(0.05f, c->scaleFactor()) : 1.f;
}

// Catches changes of rect, canvas scale and atlas, which raise no flag of their own.
bool UiMeshText::meshStale() const {
    return meshOutdated();
}

void UiMeshText::populateMesh(VertexStream& vh) {
    forEachQuad([&](const Vec3(&p)[4], Color32 c, const Vec2(&uv)[4]) {
        MeshVertex q[4];
        const int order[4] = {1, 2, 3, 0};  // TL, TR, BR, BL from BL, TL, TR, BR
        for (int k = 0; k < 4; ++k) {
            int s = order[k];
            q[k].position = p[s];
            q[k].color = c;
            q[k].uv0 = {uv[s].x, uv[s].y, 0, 0};
            // Every corner also carries the uvs of TL here and BR below, so each vertex knows the
            // glyph's whole rect in the atlas.
            q[k].uv1 = {uv[1].x, uv[1].y, 0, 0};
            q[k].uv2 = {uv[3].x, uv[3].y, 0, 0};
        }
        vh.addQuad(q);
    });
}

void registerMeshTextComponents(ComponentRegistry& registry) {
    registry.add<MeshText>();
    registry.add<UiMeshText>();
}

}  // namespace eng
