/*
 * Builds the triangles of sprites, raw textures and text in the local space of their rect, and
 * hands them to the vertex stream. Setters only store a value and mark the graphic dirty;
 * populateMesh() does the geometry later. Image and Text also note what a mesh was built from (the
 * texture, or the glyph atlas generation and canvas scale), and meshStale() compares those notes
 * with the present state to catch changes that no setter reported. Image gathers plain triangles
 * first, so that radial fills can cut them, and converts them to the stream format last.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/assets/atlas_requests.h"
#include "engine/core/object.h"
#include "engine/core/player.h"
#include "engine/render/geometry.h"
#include "engine/render/sprite_mesh.h"

namespace eng {

namespace {

void toStream(const std::vector<Vertex>& tris, std::vector<MeshVertex>& out) {
    for (auto& t : tris) {
        MeshVertex v;
        v.position = Vec3(t.pos);
        v.color = Color32::from(t.color);
        v.uv0 = {t.uv.x, t.uv.y, 0, 0};
        out.push_back(v);
    }
}

// Keeps the part of the triangles inside the wedge [a0, a1] (degrees, a1 - a0 <= 90).
void clipWedge(std::vector<Vertex>& tris, Vec2 c, float a0, float a1) {
    // Two half planes through c do the cut, each keeping the side its normal points to. For a0 = 0
    // and a1 = 90 the normals are (0, 1) and (1, 0), which leaves the quadrant up and right of c.
    // Wedges wider than 180 degrees can't be made this way.
    std::vector<Vertex> tmp;
    float r0 = a0 * kDeg2Rad, r1 = a1 * kDeg2Rad;
    clipHalfPlane(tris, c, {-std::sin(r0), std::cos(r0)}, tmp);
    // The input vector becomes the output of the second cut, so the uncut triangles have to go
    // first.
    tris.clear();
    clipHalfPlane(tmp, c, {std::sin(r1), -std::cos(r1)}, tris);
}

}  // namespace

void Image::fields(Fields& f) {
    Graphic::fields(f);
    f.field("sprite", sprite_);
    f.field("type", type);
    f.field("preserveAspect", preserveAspect);
    f.field("fillCenter", fillCenter);
    f.field("fillMethod", fillMethod);
    f.field("fillAmount", fillAmount_);
    f.field("fillOrigin", fillOrigin);
    f.field("fillClockwise", fillClockwise);
    f.field("alphaHitTestMinimumThreshold", alphaHitTestMinimumThreshold);
    f.field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void Image::setSprite(std::shared_ptr<Sprite> s) {
    if (sprite_.asset == s) return;
    sprite_ = AssetRef<Sprite>(std::move(s));
    setAllDirty();
}

void Image::setFillAmount(float v) {
    // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change and
    // rebuilds nothing.
    v = clamp01(v);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    setVerticesDirty();
}

float Image::spriteScale() const {
    const Sprite* s = sprite_.get();
    // Canvas units per sprite pixel: 200 pixels per unit gives 0.5. With no sprite, or a density
    // of zero or less, the scale is 1.
    return s && s->pixelsPerUnit > 0 ? 100.f / s->pixelsPerUnit : 1.f;
}

void Image::setNativeSize() {
    if (!sprite_.get()) return;
    rectTransform().setSizeDelta(sprite_->nativeSize() * spriteScale());
    setAllDirty();
}

float Image::preferredWidth() {
    return sprite_.get() ? sprite_->nativeSize().x * spriteScale() : 0;
}
float Image::preferredHeight() {
    return sprite_.get() ? sprite_->nativeSize().y * spriteScale() : 0;
}

std::shared_ptr<Texture> Image::mainTexture() const {
    return sprite_.get() ? sprite_->texture : nullptr;
}

bool Image::meshStale() const {
    const Sprite* s = sprite_.get();
    // The built texture is only compared by address, never read, so it need not be alive any more.
    return s && s->texture.get() != builtTexture_;
}

void Image::populateMesh(VertexStream& vh) {
    Rect r = rectTransform().rect();
    const Sprite* s = sprite_.get();
    // Noted before the early return below: a mesh left empty for want of its atlas then turns
    // stale once the sprite gets a different texture.
    builtTexture_ = s ? s->texture.get() : nullptr;
    if (s && awaitingAtlas(*s)) return;  // nothing until its atlas arrives
    // Shrinks the rect to the sprite's aspect along one axis and shares the slack out by the
    // pivot, so the pivot point stays put. A 200x100 sprite in a 100x100 rect gets h = 50; with
    // pivot.y at 0.5 the rect moves up by 25.
    if (preserveAspect && s && s->rect.height > 0 && r.height > 0 &&
        (type == ImageType::Simple || type == ImageType::Filled)) {
        float sa = s->rect.width / s->rect.height, ra = r.width / r.height;
        Vec2 piv = rectTransform().pivot();
        if (sa > ra) {
            float h = r.width / sa;
            r.y += (r.height - h) * piv.y;
            r.height = h;
        } else {
            float w = r.height * sa;
            r.x += (r.width - w) * piv.x;
            r.width = w;
        }
    }
    std::vector<Vertex> tris;
    bool sliced = type == ImageType::Sliced || type == ImageType::Tiled;
    // The floor keeps the division finite for a multiplier of zero or below.
    float borderScale = spriteScale() / std::max(pixelsPerUnitMultiplier, 1e-3f);
    // Straight fills need no clipping: one quad is cut in the rect and in the uvs by the same
    // share, so the picture is cropped and not squeezed. From the right with a = 0.25 and a width
    // of 100, the quad starts 75 in and its left uv lies three quarters of the way to uv.max.x.
    if (type == ImageType::Filled &&
        (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
        SpriteUv uv = spriteUv(s);
        float a = fillAmount_;
        Rect fr = r;
        Vec2 uMin = uv.min, uMax = uv.max;  // uMin left/top, uMax right/bottom
        if (fillMethod == FillMethod::Horizontal) {
            fr.width = r.width * a;
            if (fillOrigin == 1)
                fr.x = r.xMax() - fr.width, uMin.x = lerp(uv.max.x, uv.min.x, a);
            else
                uMax.x = lerp(uv.min.x, uv.max.x, a);
        } else {
            // v runs downwards while y runs up, so a fill from the bottom holds uMax.y and moves
            // uMin.y, and one from the top does the reverse.
            fr.height = r.height * a;
            if (fillOrigin == 1)
                fr.y = r.yMax() - fr.height, uMax.y = lerp(uv.min.y, uv.max.y, a);
            else
                uMin.y = lerp(uv.max.y, uv.min.y, a);
        }
        if (a > 0) {
            Color c = color_;
            addQuad(tris, {{fr.x, fr.y}, c, {uMin.x, uMax.y}},
                    {{fr.xMax(), fr.y}, c, {uMax.x, uMax.y}},
                    {{fr.xMax(), fr.yMax()}, c, {uMax.x, uMin.y}},
                    {{fr.x, fr.yMax()}, c, {uMin.x, uMin.y}});
        }
    } else if (type == ImageType::Filled) {
        // Radial fills start from the whole sprite and cut wedges out of it.
        appendSprite(tris, s, r, color_, false);
        float span = fillMethod == FillMethod::Radial90    ? 90.f
                     : fillMethod == FillMethod::Radial180 ? 180.f
                                                           : 360.f;
        Vec2 c = r.center();
        float q0 = 0;
        // The remainder of a negative number is negative in C++, so 4 is added and the remainder
        // taken again: -1 becomes 3, and 5 becomes 1. The tables below are then indexed within
        // bounds.
        int o = ((fillOrigin % 4) + 4) % 4;
        if (fillMethod == FillMethod::Radial90) {
            // The centre is the chosen corner, and the start angle is where the rect's quarter
            // begins counter-clockwise: the bottom left corner covers 0 to 90, the top left one
            // -90 to 0.
            const Vec2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
            const float starts[4] = {0, -90, 180, 90};
            c = corners[o], q0 = starts[o];
        } else if (fillMethod == FillMethod::Radial180) {
            // The centre is the middle of an edge, in the order bottom, left, top, right, and the
            // rect lies within the 180 degrees from the start angle.
            const Vec2 mids[4] = {{c.x, r.y}, {r.x, c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
            const float starts[4] = {0, -90, 180, 90};
            c = mids[o], q0 = starts[o];
        } else {
            // Here the centre stays in the middle of the rect and the origins run bottom, right,
            // top, left, unlike the half-turn order above.
            const float starts[4] = {-90, 0, 90, 180};
            q0 = starts[o];
        }
        float sweep = span * fillAmount_;
        float lo, hi;
        // A full circle grows from q0 in either direction. Origin 2 (top, 90 degrees), clockwise,
        // at 0.25 gives lo = 0 and hi = 90, the upper right quarter.
        if (fillMethod == FillMethod::Radial360) {
            lo = fillClockwise ? q0 - sweep : q0;
            hi = fillClockwise ? q0 : q0 + sweep;
        } else {
            // A quarter or half turn must stay between q0 and q0 + span, so clockwise starts at
            // the far end and grows back. Radial90 from the bottom left at half fill covers 45 to
            // 90 clockwise and 0 to 45 otherwise.
            lo = fillClockwise ? q0 + span - sweep : q0;
            hi = fillClockwise ? q0 + span : q0 + sweep;
        }
        // Angles run in the rect's unit square, so half a fill is always half the rect.
        auto toUnit = [&](Vec2 p) {
            return Vec2{(p.x - r.x) / std::max(r.width, 1e-6f),
                        (p.y - r.y) / std::max(r.height, 1e-6f)};
        };
        for (auto& v : tris) v.pos = toUnit(v.pos);
        c = toUnit(c);
        std::vector<Vertex> all;
        // A full turn is used uncut, which spares the clipping and the extra vertices along its
        // seams.
        if (sweep >= 360) {
            all = tris;
        } else if (sweep > 0) {
            // clipWedge() takes at most 90 degrees, so the sweep goes in steps: 225 from 0 becomes
            // 0-90, 90-180 and 180-225. The small slack stops rounding from adding a sliver at the
            // end. Every step cuts a fresh copy because clipping changes its input.
            for (float a = lo; a < hi - 1e-4f; a += 90) {
                std::vector<Vertex> piece = tris;
                clipWedge(piece, c, a, std::min(a + 90, hi));
                all.insert(all.end(), piece.begin(), piece.end());
            }
        }
        for (auto& v : all) v.pos = {r.x + v.pos.x * r.width, r.y + v.pos.y * r.height};
        tris.swap(all);
    } else {
        // Tiled images take the same path as sliced ones, since the flag covers both.
        appendSprite(tris, s, r, color_, sliced, borderScale, fillCenter);
    }
    std::vector<MeshVertex> stream;
    toStream(tris, stream);
    vh.addTriangles(stream);
}

bool Image::raycastLocationValid(Vec2 screen) const {
    const Sprite* s = sprite_.get();
    // Without a threshold, or without pixels to look at, the whole rect counts as hit.
    if (alphaHitTestMinimumThreshold <= 0 || !s || !s->texture) return true;
    const Texture& t = *s->texture;
    if (!t.readable) return true;
    const auto& pixels = t.readPixels();
    if (pixels.empty()) return true;
    Vec2 local;
    if (!rectTransform().screenPointToLocal(screen, local)) return false;
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return false;
    float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
    // One less than the size makes u = 1 land on the last pixel: a sprite at x = 10 that is 32
    // wide maps 0 to 10 and 1 to 41.
    int px = static_cast<int>(s->rect.x + clamp01(u) * (s->rect.width - 1));
    int py = static_cast<int>(s->rect.y + clamp01(v) * (s->rect.height - 1));
    // The sprite rect counts rows from the bottom, the pixel data from the top: in a texture 64
    // high, py = 0 reads row 63.
    int row = t.height - 1 - py;
    if (px < 0 || row < 0 || px >= t.width || row >= t.height) return false;
    // Four bytes per pixel, with alpha as the fourth.
    float alpha = pixels[static_cast<std::size_t>((row * t.width + px) * 4 + 3)] / 255.f;
    return alpha >= alphaHitTestMinimumThreshold;
}

void RawImage::fields(Fields& f) {
    Graphic::fields(f);
    f.field("texture", texture_);
    f.field("uvRect", uvRect);
}

void RawImage::setTexture(std::shared_ptr<Texture> t) {
    texture_ = AssetRef<Texture>(std::move(t));
    setAllDirty();
}

void RawImage::populateMesh(VertexStream& vh) {
    Rect r = rectTransform().rect();
    Color32 c = Color32::from(color_);
    float u0 = uvRect.x, u1 = uvRect.xMax();
    // uvRect is measured from the bottom and v from the top, hence the flip. For the top half (y =
    // 0.5, height = 0.5), vTop is 0 and vBottom is 0.5.
    float vTop = 1 - uvRect.yMax(), vBottom = 1 - uvRect.y;
    MeshVertex q[4];
    Vec2 pos[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    Vec2 uv[4] = {{u0, vBottom}, {u0, vTop}, {u1, vTop}, {u1, vBottom}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = Vec3(pos[i]);
        q[i].color = c;
        q[i].uv0 = {uv[i].x, uv[i].y, 0, 0};
    }
    vh.addQuad(q);
}

void Text::fields(Fields& f) {
    Graphic::fields(f);
    f.field("text", text_);
    f.field("font", font_);
    f.field("fontSize", settings_.fontSize);
    f.field("fontStyle", settings_.style);
    f.field("lineSpacing", settings_.lineSpacing);
    f.field("supportRichText", settings_.richText);
    f.field("alignment", settings_.alignment);
    f.field("horizontalOverflow", settings_.horizontalOverflow);
    f.field("verticalOverflow", settings_.verticalOverflow);
    f.field("resizeTextForBestFit", settings_.bestFit);
    f.field("resizeTextMinSize", settings_.minSize);
    f.field("resizeTextMaxSize", settings_.maxSize);
}

void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    setVerticesDirty();
}

void Text::setFont(std::shared_ptr<Font> f) {
    font_ = AssetRef<Font>(std::move(f));
    // Vertices are enough here: the texture is the player's shared glyph atlas whatever the font.
    setVerticesDirty();
}

void Text::setFontSize(int s) {
    if (s == settings_.fontSize) return;
    settings_.fontSize = s;
    setVerticesDirty();
}

TextSettings Text::current() const {
    // Works on a copy and overrides font, colour and pixelsPerUnit, so values written to those
    // three through settings() have no effect on the layout.
    TextSettings s = settings_;
    s.font = font_.shared();
    s.color = Color::white();  // the graphic colour multiplies in afterwards
    Canvas* c = canvas();
    s.pixelsPerUnit = c ? std::max(0.05f, c->scaleFactor()) : 1.f;
    return s;
}

std::shared_ptr<Texture> Text::mainTexture() const {
    return Fonts::of(player()).atlas();
}

bool Text::meshStale() const {
    Canvas* c = canvas();
    float scale = c ? c->scaleFactor() : 1.f;
    // Another text can change the shared atlas and so move the uvs this mesh holds; the generation
    // reveals that.
    return generation_ != Fonts::of(player()).atlasGeneration() || scale != builtScale_;
}

void Text::populateMesh(VertexStream& vh) {
    TextSettings s = current();
    builtScale_ = s.pixelsPerUnit;
    Fonts& fonts = Fonts::of(player());
    // A glyph rasterised on the way may grow the atlas, which moves the uvs of the glyphs
    // placed before it: lay out once more then (every glyph is in the atlas by now).
    do {
        // Must be read before the layout. Read afterwards, it would already include a growth
        // caused by this very layout, and the loop would end with old uvs.
        generation_ = fonts.atlasGeneration();
        layout_ = layoutText(text_, s, rectTransform().rect());
    } while (generation_ != fonts.atlasGeneration());
    for (auto& q : layout_.quads) {
        MeshVertex v[4];
        Color32 c = Color32::from(color_ * q.color);
        for (int i = 0; i < 4; ++i) {
            v[i].position = Vec3(q.corners[i]);
            v[i].color = c;
            v[i].uv0 = {q.uvs[i].x, q.uvs[i].y, 0, 0};
            // Glyph uv bounds for effects that stay inside the glyph.
            v[i].uv1 = {q.uvs[0].x, q.uvs[0].y, 0, 0};
            // Corners 0 and 2 are opposite. All four vertices get the same pair, so interpolation
            // leaves the bounds constant over the glyph.
            v[i].uv2 = {q.uvs[2].x, q.uvs[2].y, 0, 0};
        }
        vh.addQuad(v);
    }
}

float Text::preferredWidth() {
    // The qualifier is needed because the member of the same name hides the free function.
    return eng::preferredWidth(text_, current());
}
float Text::preferredHeight() {
    // The height is for the rect's present width, so a layout has to settle the width first.
    return eng::preferredHeight(text_, current(), rectTransform().rect().width);
}

void setFontInChildren(Object& root, const std::shared_ptr<Font>& font) {
    for (Text* t : root.getAllInChildren<Text>(true)) t->setFont(font);
}

}  // namespace eng
