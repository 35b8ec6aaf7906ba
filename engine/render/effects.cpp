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
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}
}  // namespace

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

std::string texelVariantKey(const Material* m) {
    switch (effectOf(m)) {
        case Effect::Grey:
            return "grey" + std::to_string(m->getFloat("_GreyAmount", 1));
        case Effect::Bright:
            return "bright" + std::to_string(m->getFloat("_Bright", 1.5f));
        case Effect::Flash: {
            Color c = m->getColor("_FlashColor", Color::white());
            return "flash" + std::to_string(m->getFloat("_FlashAmount", 1)) + ":" +
                   std::to_string(c.rgba8());
        }
        default:
            return {};
    }
}

void recolourTexels(const Material& m, std::vector<std::uint8_t>& px) {
    Effect e = effectOf(&m);
    float grey = m.getFloat("_GreyAmount", 1), bright = m.getFloat("_Bright", 1.5f);
    float flash = clamp01(m.getFloat("_FlashAmount", 1));
    Color fc = m.getColor("_FlashColor", Color::white());
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        float r = px[i], g = px[i + 1], b = px[i + 2];
        if (e == Effect::Grey) {
            float l = 0.299f * r + 0.587f * g + 0.114f * b;
            r = lerp(r, l, grey), g = lerp(g, l, grey), b = lerp(b, l, grey);
        } else if (e == Effect::Bright) {
            r *= bright, g *= bright, b *= bright;
        } else if (e == Effect::Flash) {
            r = lerp(r, fc.r * 255, flash), g = lerp(g, fc.g * 255, flash),
            b = lerp(b, fc.b * 255, flash);
        }
        px[i] = byte(r), px[i + 1] = byte(g), px[i + 2] = byte(b);
    }
}

std::vector<Convex> holeShapes(const Material& m) {
    std::vector<Convex> holes;
    auto one = [&](Vec4 c) {
        Vec2 center{c.x, c.y};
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
    float lit = clamp01((ctrl.w - 3) / 3);
    // Two slow waves at unrelated rates read as noise without a texture.
    float wave = 0.5f + 0.25f * std::sin(time * ctrl.y * 1.7f) +
                 0.25f * std::sin(time * ctrl.x * 0.37f + 1.3f);
    return lit * wave;
}

}  // namespace eng
