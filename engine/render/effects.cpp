/*
 * Turns a material's effect name into an Effect and works out from the material's properties how
 * that effect is drawn. The name lookup drives both the defaults given to a new material and the
 * pass list built for a batch, so the two agree on what a name means. Passes name a texel copy,
 * which the pixel conversion here produces, and carry the parameters as colours. Hole shapes and
 * the glow strength are worked out separately from the same material. Nothing is kept between
 * calls.
 */
#include "engine/render/effects.h"

#include <cmath>

namespace eng {

namespace {
struct Named {
    const char* name;
    Effect effect;
};
constexpr Named kEffects[] = {{"default", Effect::Default},
                              {"additive", Effect::Additive},
                              {"grey", Effect::Grey},
                              {"bright", Effect::Bright},
                              {"flash", Effect::Flash},
                              {"holeMask", Effect::HoleMask},
                              {"noiseGlow", Effect::NoiseGlow},
                              {"outline", Effect::Outline},
                              {"Tool/MyOutline", Effect::Outline}};

std::uint8_t byte(float v) {
    // The clamp comes before the rounding half, so the largest value is 255.5, which truncates to
    // 255 and cannot wrap.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}
}  // namespace

// A null material and a name absent from the table both give Default. Callers may therefore read
// properties without a null test inside any case other than Default.
Effect effectOf(const Material* m) {
    if (!m) return Effect::Default;
    for (auto& e : kEffects)
        if (m->effect == e.name) return e.effect;
    return Effect::Default;
}

std::shared_ptr<Material> makeMaterial(const std::string& effect) {
    auto m = std::make_shared<Material>();
    m->effect = effect;
    m->name = effect;
    // The switch looks up the name just stored, so the effect must be set first. An alias such as
    // "Tool/MyOutline" keeps its own name but receives the outline defaults.
    switch (effectOf(m.get())) {
        case Effect::Bright:
            m->setFloat("_Bright", 1.5f);
            break;
        case Effect::Grey:
            m->setFloat("_GreyAmount", 1);
            break;
        case Effect::Flash:
            m->setFloat("_FlashAmount", 1);
            m->setColor("_FlashColor", Color::white());
            break;
        case Effect::HoleMask:
            m->setFloat("_R", 0);
            m->setFloat("_CornerRadius", 0);
            m->setVector("_Center", {});
            m->setVector("_Center1", {});
            break;
        case Effect::NoiseGlow:
            // With w at 3, glowStrength gives 0, so a new material does not shimmer until w is
            // raised.
            m->setVector("_Noise_Ctrl", {9, 2, 10, 3});
            break;
        case Effect::Outline:
            m->setColor("_OutlineColor", Color::black());
            m->setFloat("_OutlineWidth", 1);
            m->setVector("_OutlineOffset", {});
            m->setColor("_ShadowOutlineColor", Color::clear());
            m->setFloat("_ShadowOutlineWidth", 0);
            break;
        default:
            break;
    }
    return m;
}

void makeTexelCopy(TexelCopy kind, std::vector<std::uint8_t>& px) {
    // The bound skips an incomplete last pixel. Alpha is left as it was for both kinds, and None
    // changes nothing.
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        if (kind == TexelCopy::Grey) {
            // The weights add up to 1, so white stays 255; pure red gives 76.245, stored as 76.
            float l = 0.299f * px[i] + 0.587f * px[i + 1] + 0.114f * px[i + 2];
            px[i] = px[i + 1] = px[i + 2] = byte(l);
        } else if (kind == TexelCopy::Shape) {
            px[i] = px[i + 1] = px[i + 2] = 255;
        }
    }
}

void effectPasses(const Material* m, std::vector<EffectPass>& out) {
    out.clear();
    // Alpha stays 1, so a pass scales the colours without changing the coverage.
    auto scaled = [](float k) { return Color{k, k, k, 1}; };
    switch (effectOf(m)) {
        case Effect::Grey: {
            float g = clamp01(m->getFloat("_GreyAmount", 1));
            if (g >= 1) {
                out.push_back({TexelCopy::Grey});
            } else {
                // The two weights sum to 1: g = 0.25 draws the base at 0.75, then adds the grey
                // copy at 0.25. At g = 0 the base pass alone remains.
                out.push_back({TexelCopy::None, scaled(1 - g)});
                if (g > 0) out.push_back({TexelCopy::Grey, scaled(g), true});
            }
            return;
        }
        case Effect::Bright: {
            float b = std::max(0.f, m->getFloat("_Bright", 1.5f));
            // A multiplier cannot carry more than 1 here, so the excess becomes added passes: b =
            // 2.5 gives 1, then 1, then 0.5. Below 1 the base is only dimmed.
            out.push_back({TexelCopy::None, scaled(std::min(b, 1.f))});
            // Beyond four times the colours are white anyway.
            for (float rest = std::min(b, 4.f) - 1; rest > 0; rest -= 1)
                out.push_back({TexelCopy::None, scaled(std::min(rest, 1.f)), true});
            return;
        }
        case Effect::Flash: {
            float f = clamp01(m->getFloat("_FlashAmount", 1));
            Color fc = m->getColor("_FlashColor", Color::white());
            // At f = 1 this pass is black but is still drawn, because its alpha covers what lies
            // behind before the flash colour is added.
            out.push_back({TexelCopy::None, scaled(1 - f)});
            if (f > 0) out.push_back({TexelCopy::Shape, {fc.r * f, fc.g * f, fc.b * f, 1}, true});
            return;
        }
        default:
            out.push_back({});
    }
}

std::vector<Convex> holeShapes(const Material& m) {
    std::vector<Convex> holes;
    auto one = [&](Vec4 c) {
        Vec2 center{c.x, c.y};
        // GuideCircle wins over the rectangle keywords. DoubleRect alone also selects rectangles,
        // and a size of zero or less yields no hole.
        if (m.isKeywordEnabled("GuideCircle")) {
            float r = m.getFloat("_R", 0);
            if (r > 0) holes.push_back(circleShape(center, r));
        } else if (m.isKeywordEnabled("GuideRect") || m.isKeywordEnabled("DoubleRect")) {
            float radius = m.isKeywordEnabled("RectCorner") ? m.getFloat("_CornerRadius", 0) : 0;
            if (c.z > 0 && c.w > 0) holes.push_back(roundedRectShape(center, {c.z, c.w}, radius));
        }
    };
    one(m.getVector("_Center"));
    if (m.isKeywordEnabled("DoubleRect")) one(m.getVector("_Center1"));
    return holes;
}

float glowStrength(const Material& m, float time) {
    Vec4 ctrl = m.getVector("_Noise_Ctrl", {9, 2, 10, 3});
    // Maps w from 3..6 to 0..1, so 4.5 is half lit; values beyond either end are clamped. The wave
    // below stays within 0..1, and so does the product.
    float lit = clamp01((ctrl.w - 3) / 3);
    // Two slow waves at unrelated rates read as noise without a texture.
    float wave = 0.5f + 0.25f * std::sin(time * ctrl.y * 1.7f) +
                 0.25f * std::sin(time * ctrl.x * 0.37f + 1.3f);
    return lit * wave;
}

}  // namespace eng
