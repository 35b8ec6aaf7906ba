// Quads of a sprite over a rectangle, simple or 9-sliced, in any 2D space (UI or world).
#pragma once

#include <vector>

#include "engine/assets/types.h"
#include "engine/render/geometry.h"

namespace eng {

// The sprite's texture region: uvMin is the left/top corner (v runs down), uvMax right/bottom.
struct SpriteUv {
    Vec2 min{0, 0}, max{1, 1};
    Vec4 border;  // left, bottom, right, top in uv units
};
SpriteUv spriteUv(const Sprite* sprite);
// Only the region's corners (what a quad without borders needs: half the divisions).
void spriteUvCorners(const Sprite* sprite, Vec2& min, Vec2& max);

// Appends the sprite drawn over rect; sliced keeps borders at borderScale units per pixel.
// Without a sprite it is a plain quad with uvs 0..1.
void appendSprite(std::vector<Vertex>& out, const Sprite* sprite, const Rect& rect, Color color,
                  bool sliced, float borderScale = 1, bool fillCenter = true, bool flipX = false,
                  bool flipY = false);

}  // namespace eng
