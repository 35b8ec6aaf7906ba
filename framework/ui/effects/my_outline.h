// MyOutline: an outline drawn by the renderer's outline effect instead of copies of the text.
// It pushes every glyph triangle out by outlineWidth (texture coordinates widened to match),
// gives each vertex its triangle's uv bounds in uv1/uv2 so the effect samples only the glyph
// and paints the ring, and can add an offset shadow copy (drawn first, uv3.x = -1), colour the
// text with a gradient and bend it along a curve or an arc. The glyph atlas's growth rebuilds
// every text by itself, so no font-rebuild hook is needed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/effects/gradient.h"

namespace gf {

class MyOutline : public eng::Component, public eng::MeshModifier {
    ENG_COMPONENT(MyOutline)
public:
    enum class GradientType { Horizontal = 0, Vertical = 1 };
    static inline const std::string OutlineShader = "Tool/MyOutline";

    eng::Color outlineColor = eng::Color::white();
    float outlineWidth = 0;
    bool bUseShadow = false;
    ColorGradient shadowGradient;
    eng::Vec2 shadowOutlineOffset;
    float shadowOutlineWidth = 0;
    bool bUseTextGradient = false;
    GradientType GraType = GradientType::Vertical;
    ColorGradient textGradient;
    bool UseCurve = false;
    AnimationCurve curve{{{0, 0, 200, 200}, {1, 200, 200, 200}}};
    float curveMultiplier = 0.01f;
    bool UseArc = false;
    int radius = 500;
    float space = 1;

    void fields(eng::Fields& f) override;
    void modifyMesh(eng::VertexStream& vh) override;

    eng::Color OutlineColor() const { return outlineColor; }
    void OutlineColor(eng::Color c) { outlineColor = c, RefreshIfGraphic(); }
    float OutlineWidth() const { return outlineWidth; }
    void OutlineWidth(float w) { outlineWidth = w, RefreshIfGraphic(); }
    bool BUseShadow() const { return bUseShadow; }
    void BUseShadow(bool on) { bUseShadow = on, RefreshIfGraphic(); }
    float ShadowOutlineWidth() const { return shadowOutlineWidth; }
    void ShadowOutlineWidth(float w) { shadowOutlineWidth = w, RefreshIfGraphic(); }
    eng::Vec2 ShadowOutlineOffset() const { return shadowOutlineOffset; }
    void ShadowOutlineOffset(eng::Vec2 o) { shadowOutlineOffset = o, RefreshIfGraphic(); }
    const ColorGradient& TextGradient() const { return textGradient; }
    void TextGradient(ColorGradient g) { textGradient = std::move(g), RefreshIfGraphic(); }
    void SetColor(eng::Color outline, eng::Color start, eng::Color end);

    void RefreshOutline();
    // The geometry steps, public for tests.
    static void ExpandForOutline(std::vector<eng::MeshVertex>& list, float width);
    void BendAlongArc(std::vector<eng::MeshVertex>& list) const;
    void BuildShadow(const std::vector<eng::MeshVertex>& main, std::vector<eng::MeshVertex>& shadow,
                     eng::Color32 colour, std::uint8_t alpha) const;
    void ApplyTextGradient(std::vector<eng::MeshVertex>& list, const ColorGradient& gradient) const;

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    eng::Graphic* text() const;
    void RefreshIfGraphic();
    void ApplyMaterialProperties();
    void EnsureMaterial();
    void RefreshIfReady();
    void EnsureCanvasChannels();
    bool channelsEnsured_ = false;
    std::size_t materialHash_ = 0;
    float builtWidth_ = -1;
    std::vector<eng::MeshVertex> vertices_, shadowVertices_;
};

}  // namespace gf
