// Vertical gradient texts, mesh modifiers on a UI text (or any graphic):
// TextVerticalGradientThreeColor cuts each glyph quad into five bands at 85, 50, 30 and 10 %
// of its height and colours the cut lines; TextVerticalGradientTwoColor colours every vertex
// by its height in the whole text through a middle colour at `center`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace gf {

class TextVerticalGradientThreeColor : public eng::Component, public eng::MeshModifier {
    ENG_COMPONENT(TextVerticalGradientThreeColor)
public:
    eng::Color colorTop{1, 0, 0, 1};
    eng::Color colorCenterTop{1, 0, 0, 1};
    eng::Color colorCenter{0, 0, 1, 1};
    eng::Color colorBottomTop{1, 0, 0, 1};
    eng::Color colorBottom{0, 1, 0, 1};  // kept for templates; the mesh pass does not read it
    bool MultiplyTextColor = false;
    float centerPoint = 0.3f;
    static inline float CorolcenterPoint = 0.8f;

    void fields(eng::Fields& f) override;
    void modifyMesh(eng::VertexStream& vh) override;
    static eng::Color32 Multiply(eng::Color32 a, eng::Color32 b);

private:
    std::vector<eng::MeshVertex> stream_, out_;
};

class TextVerticalGradientTwoColor : public eng::Component, public eng::MeshModifier {
    ENG_COMPONENT(TextVerticalGradientTwoColor)
public:
    eng::Color32 topColor{255, 255, 255, 255};
    eng::Color32 bottomColor{0, 0, 0, 255};
    float center = 0.5f;

    void fields(eng::Fields& f) override;
    // A mesh whose vertices all lie at one height takes t = 0 (the bottom colour side).
    void modifyMesh(eng::VertexStream& vh) override;
    eng::Color32 Gradient(float t) const;
};

}  // namespace gf
