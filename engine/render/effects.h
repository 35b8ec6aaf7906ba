// The renderer's fixed material effects and the properties each one reads.
//
//   default    plain alpha blending
//   additive   colours add onto the frame
//   grey       texture shown in luminance ("_GreyAmount", 1 = full grey)
//   bright     texture colours times "_Bright" (default 1.5), clamped
//   flash      texture colours pushed to "_FlashColor" (white) by "_FlashAmount" (1)
//   holeMask   the graphic darkens everything but up to two holes: keywords "GuideCircle",
//              "GuideRect", "RectCorner", "DoubleRect"; "_R" circle radius, "_CornerRadius";
//              "_Center" and "_Center1" = (x, y, half width, half height) in canvas units
//   noiseGlow  the graphic plus an additive shimmer; "_Noise_Ctrl".w 6 lit, 3 off
//   outline    (also "Tool/MyOutline") eight copies in "_OutlineColor" at "_OutlineWidth"
//              around the face (widths and offsets in the batch's units, DrawBatch::unitScale
//              pixels each); a vertex's uvBounds keep each glyph sampling only its
//              own atlas rectangle. Shadow vertices (Vertex::shadow) draw first in their own
//              colour, ringed in "_ShadowOutlineColor" at "_ShadowOutlineWidth"; a batch
//              without them gets that ring from the face moved by "_OutlineOffset"
//   bakedVertex a mesh renderer's baked frames played from "_AnimTime" / "_AnimLoop" (the
//              mesh renderer samples them; drawn like default)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/types.h"
#include "engine/render/geometry.h"

namespace eng {

enum class Effect { Default, Additive, Grey, Bright, Flash, HoleMask, NoiseGlow, Outline };

Effect effectOf(const Material* material);
// A material of an effect with its default properties (shared by whoever holds it).
std::shared_ptr<Material> makeMaterial(const std::string& effect);

// Derived textures the effects draw with, made once per texture whatever the parameters: a
// grey copy (luminance), and the shape (white, the texture's alpha) for tinting by addition.
enum class TexelCopy { None, Grey, Shape };
void makeTexelCopy(TexelCopy kind, std::vector<std::uint8_t>& rgba);

// The passes an effect draws a batch in: the base texture or a copy, a colour multiplying
// the vertex colours, and blending or adding. Parameters change only the colours:
//   grey g   base x (1-g), then the grey copy x g added
//   bright b base, then base x (b-1) added (in steps of one)
//   flash f  base x (1-f), then the shape x flash colour x f added
struct EffectPass {
    TexelCopy texture = TexelCopy::None;
    Color multiply = Color::white();
    bool additive = false;
};
void effectPasses(const Material* material, std::vector<EffectPass>& out);

// The holes of a hole-mask material in the space its centres are given in.
std::vector<Convex> holeShapes(const Material& material);

// NoiseGlow's additive pass over the batch, strength 0..1 at this time.
float glowStrength(const Material& material, float time);

}  // namespace eng
