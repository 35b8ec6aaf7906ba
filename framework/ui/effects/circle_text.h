// Text on a circle: Line2CirArcTransformator maps a straight segment onto a circular arc of the
// same length (a similarity onto the arc's chord, then an inversion in a circle centred on the
// far point of the arc's circle); MeshTextOnACircleCurve moves and turns each character of a
// mesh text to its image, upright along the radius. MeshTextSpecialDeal resets the text's
// material; Test picks a cell of a five-column sheet for a raw image.
#pragma once

#include <complex>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/meshtext/mesh_text.h"

namespace gf {

class Line2CirArcTransformator {
public:
    using C = std::complex<double>;
    // The arc centred on the given midpoint of a circle about o.
    Line2CirArcTransformator(C a1, C a, C o, C arcMid);
    // The arc between the given ends (a1 maps to b1, a to b).
    Line2CirArcTransformator(C a1, C a, C b, C b1, double radius, bool major);

    eng::Vec2 MapLinePoint(eng::Vec2 p) const;
    C Map(C p) const;
    C GetArcEnd(bool minus) const;

    C A1() const { return a1_; }
    C A() const { return a_; }
    C LineMidPoint() const { return lineMid_; }
    C B1() const { return b1_; }
    C B() const { return b_; }
    C BBMidPoint() const { return bbMid_; }
    C O() const { return o_; }
    double Radius() const { return r_; }
    C InversionCentre() const { return ic_; }
    double InversionRadius() const { return ir_; }
    C LineToChord() const { return toChord_; }

private:
    void SetUpMap(bool major);
    C a1_, a_, lineMid_, b1_, b_, bbMid_, o_, ic_, toChord_;
    double r_ = 0, ir_ = 0, theta_ = 0, length_ = 0;
};

class MeshTextOnACircleCurve : public eng::Component {
    ENG_COMPONENT(MeshTextOnACircleCurve)
public:
    float radius = 50;
    void fields(eng::Fields& f) override { f.field("radius", radius); }
    // Bends the text now (the per-frame step when something changed).
    void Bend();

protected:
    void onEnable() override { update_ = true; }
    void lateUpdate() override;

private:
    eng::MeshTextBase* Text();
    bool update_ = true;
    std::uint64_t bent_ = 0;  // the text's layout count when last bent
};

class MeshTextSpecialDeal : public eng::Component {
    ENG_COMPONENT(MeshTextSpecialDeal)
public:
    eng::Color outLineColor;  // a template setting nothing reads
    void fields(eng::Fields& f) override { f.field("outLineColor", outLineColor); }
    void SetOutLine() {}

protected:
    void awake() override { Reset(); }
    void onEnable() override { Reset(); }
    void update() override;

private:
    void Reset();
    eng::MeshTextBase* text_ = nullptr;
};

class Test : public eng::Component {
    ENG_COMPONENT(Test)
public:
    int index = 1;
    float firstU = 0.112f, firstV = 0.64f, uGap = 0.24f, vGap = 0.24f;
    void fields(eng::Fields& f) override;
    eng::Rect GetCellRect() const;
    void SetRawImg();
};

}  // namespace gf
