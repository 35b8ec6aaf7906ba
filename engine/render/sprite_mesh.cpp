/*
 * Turns a sprite and a rectangle into vertices: one quad, or up to nine when borders must keep
 * their size. The texture region is worked out first, flips are applied to the uvs and borders,
 * and the quads are then appended to whatever out already holds.
 */
#include "engine/render/sprite_mesh.h"

namespace eng {

void spriteUvCorners(const Sprite* s, Vec2& min, Vec2& max) {
    // Also keeps the divisions below from dividing by zero.
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) {
        min = {0, 0}, max = {1, 1};
        return;
    }
    float w = static_cast<float>(s->texture->width), h = static_cast<float>(s->texture->height);
    // The rect is measured from the bottom, v from the top: y 50 to 100 in a texture 200 high
    // gives v from 0.5 to 0.75.
    min = {s->rect.x / w, 1 - s->rect.yMax() / h};
    max = {s->rect.xMax() / w, 1 - s->rect.y / h};
}

SpriteUv spriteUv(const Sprite* s) {
    SpriteUv uv;
    spriteUvCorners(s, uv.min, uv.max);
    if (!s || !s->texture || s->texture->width <= 0 || s->texture->height <= 0) return uv;
    float w = static_cast<float>(s->texture->width), h = static_cast<float>(s->texture->height);
    uv.border = {s->border.x / w, s->border.y / h, s->border.z / w, s->border.w / h};
    return uv;
}

void appendSprite(std::vector<Vertex>& out, const Sprite* sprite, const Rect& r, Color color,
                  bool sliced, float borderScale, bool fillCenter, bool flipX, bool flipY) {
    SpriteUv uv = spriteUv(sprite);
    if (flipX) std::swap(uv.min.x, uv.max.x), std::swap(uv.border.x, uv.border.z);
    if (flipY) std::swap(uv.min.y, uv.max.y), std::swap(uv.border.y, uv.border.w);
    // A flipped region runs from high to low, so its insets turn negative: from 1, a border of 0.2
    // leads to 0.8.
    if (flipX) uv.border.x = -uv.border.x, uv.border.z = -uv.border.z;
    if (flipY) uv.border.y = -uv.border.y, uv.border.w = -uv.border.w;
    Vec4 b = sprite ? sprite->border : Vec4{};
    bool hasBorder = b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
    if (!sliced || !hasBorder) {
        Vertex bl{{r.x, r.y}, color, {uv.min.x, uv.max.y}};
        Vertex br{{r.xMax(), r.y}, color, {uv.max.x, uv.max.y}};
        Vertex tr{{r.xMax(), r.yMax()}, color, {uv.max.x, uv.min.y}};
        Vertex tl{{r.x, r.yMax()}, color, {uv.min.x, uv.min.y}};
        addQuad(out, bl, br, tr, tl);
        return;
    }
    Vec4 border{b.x * borderScale, b.y * borderScale, b.z * borderScale, b.w * borderScale};
    // These are widths in the rectangle's units, so they swap sides but stay positive.
    if (flipX) std::swap(border.x, border.z);
    if (flipY) std::swap(border.y, border.w);
    Slices s = makeSlices(r, border, uv.min, uv.max, uv.border);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // A side without a border leaves a column or row of no size, which needs no quad.
            if (s.x[x + 1] <= s.x[x] || s.y[y + 1] <= s.y[y]) continue;
            Vertex bl{{s.x[x], s.y[y]}, color, {s.u[x], s.v[y]}};
            Vertex br{{s.x[x + 1], s.y[y]}, color, {s.u[x + 1], s.v[y]}};
            Vertex tr{{s.x[x + 1], s.y[y + 1]}, color, {s.u[x + 1], s.v[y + 1]}};
            Vertex tl{{s.x[x], s.y[y + 1]}, color, {s.u[x], s.v[y + 1]}};
            addQuad(out, bl, br, tr, tl);
        }
}

}  // namespace eng
