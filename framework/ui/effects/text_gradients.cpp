/*
 * Recolours a text mesh by height in two ways. One modifier rebuilds the triangles, cutting every
 * quad at fixed heights so that colour can change inside a glyph. The other keeps the geometry and
 * only rewrites vertex colours, measured over the whole mesh. Both leave the mesh untouched while
 * disabled.
 */
#include "framework/ui/effects/text_gradients.h"

#include <algorithm>

#include "framework/ui/effects/gradient.h"

namespace gf {

namespace {
eng::MeshVertex cut(const eng::MeshVertex& u, const eng::MeshVertex& d, float t, eng::Color c) {
    eng::MeshVertex v;
    v.position = {u.position.x, d.position.y + (u.position.y - d.position.y) * t, 0};
    v.uv0 = {d.uv0.x + (u.uv0.x - d.uv0.x) * t, d.uv0.y + (u.uv0.y - d.uv0.y) * t, 0, 0};
    v.color = ToColor32(c);
    v.normal = {};
    v.tangent = {};
    return v;
}

// b - a is computed as int, so it may be negative and the blend can run downward. The result is
// cut, not rounded: 0 to 255 at 0.5 gives 127.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float s) {
    s = std::clamp(s, 0.f, 1.f);
    return static_cast<std::uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * s);
}

eng::Color32 lerp32(eng::Color32 a, eng::Color32 b, float s) {
    return {lerpByte(a.r, b.r, s), lerpByte(a.g, b.g, s), lerpByte(a.b, b.b, s),
            lerpByte(a.a, b.a, s)};
}

eng::Color32 byteColor(eng::Color c) {
    return {static_cast<std::uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f),
            static_cast<std::uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f),
            static_cast<std::uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f),
            static_cast<std::uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255 + 0.5f)};
}
}  // namespace

void TextVerticalGradientThreeColor::fields(eng::Fields& f) {
    f.field("colorTop", colorTop);
    f.field("colorCenterTop", colorCenterTop);
    f.field("colorCenter", colorCenter);
    f.field("colorBottomTop", colorBottomTop);
    f.field("colorBottom", colorBottom);
    f.field("MultiplyTextColor", MultiplyTextColor);
    f.field("centerPoint", centerPoint);
}

// The shift divides by 256, not 255, so 255 times 255 gives 254.
eng::Color32 TextVerticalGradientThreeColor::Multiply(eng::Color32 a, eng::Color32 b) {
    auto m = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y) >> 8); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Reads corners at offsets 0, 1, 3 and 4 of every six vertices, so the stream must hold whole
// quads in that order; a shorter remainder is dropped.
void TextVerticalGradientThreeColor::modifyMesh(eng::VertexStream& vh) {
    if (!isActiveAndEnabled()) return;
    vh.readTriangles(stream_);
    vh.clear();
    out_.clear();
    for (std::size_t i = 0; i + 6 <= stream_.size(); i += 6) {
        const eng::MeshVertex &TL = stream_[i], &TR = stream_[i + 1], &BR = stream_[i + 3],
                              &BL = stream_[i + 4];
        eng::MeshVertex L85 = cut(TL, BL, 0.85f, colorTop), R85 = cut(TR, BR, 0.85f, colorTop);
        eng::MeshVertex L50 = cut(TL, BL, 0.5f, colorCenterTop),
                        R50 = cut(TR, BR, 0.5f, colorCenterTop);
        eng::MeshVertex L30 = cut(TL, BL, 0.3f, colorCenter), R30 = cut(TR, BR, 0.3f, colorCenter);
        eng::MeshVertex L10 = cut(TL, BL, 0.1f, colorBottomTop),
                        R10 = cut(TR, BR, 0.1f, colorBottomTop);
        // Ten triangles, from the top band down. Neighbouring bands share the vertices of their
        // cut line, so colours meet without a seam. The original corners keep the text's own
        // colour, so the outer bands blend from it into the first and last cut colours.
        out_.insert(out_.end(),
                    {TL,  TR,  R85, R85, L85, TL,  L85, R85, R50, R50, L50, L85, L50, R50, R30,
                     R30, L30, L50, L30, R30, R10, R10, L10, L30, L10, R10, BR,  BR,  BL,  L10});
    }
    vh.addTriangles(out_);
}

void TextVerticalGradientTwoColor::fields(eng::Fields& f) {
    eng::Color top = topColor.toColor(), bottom = bottomColor.toColor();
    f.field("topColor", top);
    f.field("bottomColor", bottom);
    f.field("center", center);
    // The colours are stored as bytes but exchanged as floats, so they are copied back only on
    // reading; writing leaves them unchanged.
    if (f.reading()) topColor = byteColor(top), bottomColor = byteColor(bottom);
}

// The early returns for 0 and 1 give one flat colour and keep both divisions below away from zero.
// With black below, white above and center 0.25, t = 0.5 lies a third of the way from the middle
// grey 127 to white, giving 169.
eng::Color32 TextVerticalGradientTwoColor::Gradient(float t) const {
    if (center == 0) return bottomColor;
    if (center == 1) return topColor;
    eng::Color32 mid = lerp32(bottomColor, topColor, 0.5f);
    if (t < center) return lerp32(bottomColor, mid, t / center);
    return lerp32(mid, topColor, (t - center) / (1 - center));
}

void TextVerticalGradientTwoColor::modifyMesh(eng::VertexStream& vh) {
    // The empty test must come before verts[0] is read.
    if (!isActiveAndEnabled() || vh.currentVertCount() == 0) return;
    const auto& verts = vh.vertices();
    float minY = verts[0].position.y, maxY = minY;
    for (auto& v : verts) minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    float span = maxY - minY;
    eng::MeshVertex v;
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        vh.populateUIVertex(v, i);
        float t = span > 0 ? (v.position.y - minY) / span : 0;
        v.color = Gradient(t);
        vh.setUIVertex(v, i);
    }
}

}  // namespace gf
