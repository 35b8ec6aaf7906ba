#include "framework/ui/effects/circle_text.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace gf {

using C = Line2CirArcTransformator::C;

Line2CirArcTransformator::Line2CirArcTransformator(C a1, C a, C o, C arcMid)
    : a1_(a1), a_(a), o_(o) {
    r_ = static_cast<float>(std::abs(o - arcMid));
    length_ = std::abs(a1 - a);
    theta_ = std::atan2((arcMid - o).imag(), (arcMid - o).real());
    b_ = GetArcEnd(true);
    b1_ = GetArcEnd(false);
    SetUpMap(length_ > r_ * 3.1415927);
}

Line2CirArcTransformator::Line2CirArcTransformator(C a1, C a, C b, C b1, double radius, bool major)
    : a1_(a1), a_(a), b1_(b1), b_(b), r_(radius) {
    double ha = (b1.imag() - b.imag()) / 2, hb = (b1.real() - b.real()) / 2;
    double d = std::sqrt(ha * ha + hb * hb), k = std::sqrt(r_ * r_ - d * d);
    o_ = {(b1.real() + b.real()) / 2 + ha * k / d, (b1.imag() + b.imag()) / 2 - hb * k / d};
    length_ = std::abs(a1 - a);
    SetUpMap(major);
}

C Line2CirArcTransformator::GetArcEnd(bool minus) const {
    double half = length_ / (2 * r_);
    double t = minus ? theta_ - half : theta_ + half;
    return o_ + r_ * C(std::cos(t), std::sin(t));
}

void Line2CirArcTransformator::SetUpMap(bool major) {
    lineMid_ = (a1_ + a_) / 2.0;
    bbMid_ = (b_ + b1_) / 2.0;
    double c = std::abs(b_ - b1_);
    double s = (major ? 2.0 : -2.0) * r_ /
               static_cast<float>(std::sqrt(static_cast<float>(4 * r_ * r_ - c * c)));
    ic_ = o_ + s * (bbMid_ - o_);
    ir_ = std::abs(b_ - ic_);
    toChord_ = (b1_ - b_) / (a1_ - a_);
}

C Line2CirArcTransformator::Map(C p) const {
    C w = bbMid_ + toChord_ * (p - lineMid_);
    return ic_ + ir_ * ir_ / std::conj(w - ic_);
}

eng::Vec2 Line2CirArcTransformator::MapLinePoint(eng::Vec2 p) const {
    C q = Map({p.x, p.y});
    return {static_cast<float>(q.real()), static_cast<float>(q.imag())};
}

eng::MeshTextBase* MeshTextOnACircleCurve::Text() {
    for (auto& c : object().components())
        if (auto* t = dynamic_cast<eng::MeshTextBase*>(c.get())) return t;
    return nullptr;
}

void MeshTextOnACircleCurve::lateUpdate() {
    eng::MeshTextBase* t = Text();
    // A new layout (text, size, atlas or rect changed) drops the bend: bend again.
    if (!t || (!update_ && !t->havePropertiesChanged && !t->meshOutdated() &&
               t->meshGeneration() == bent_))
        return;
    Bend();
}

void MeshTextOnACircleCurve::Bend() {
    update_ = false;
    eng::MeshTextBase* t = Text();
    if (!t) return;
    t->forceMeshUpdate();
    bent_ = t->meshGeneration();
    if (t->characterCount() == 0) return;
    eng::Rect b = t->bounds();
    Line2CirArcTransformator map({b.x, 0}, {b.xMax(), 0}, {0, -static_cast<double>(radius)},
                                 {0, 0});
    for (const auto& c : t->characterInfo()) {
        if (!c.isVisible) continue;
        auto& m = t->meshInfo(c.materialIndex);
        auto i = static_cast<std::size_t>(c.vertexIndex);
        if (i + 3 >= m.vertices.size()) continue;
        eng::Vec2 anchor{(m.vertices[i].x + m.vertices[i + 2].x) / 2, c.baseLine};
        eng::Vec2 q = map.MapLinePoint(anchor);
        float angle = std::atan2(q.y + radius, q.x) * 57.29578f - 90;
        float cs = std::cos(angle * eng::kDeg2Rad), sn = std::sin(angle * eng::kDeg2Rad);
        for (std::size_t k = i; k < i + 4; ++k) {
            eng::Vec3 v = m.vertices[k];
            float x = v.x - anchor.x, y = v.y - anchor.y;
            m.vertices[k] = {x * cs - y * sn + q.x, x * sn + y * cs + q.y, v.z};
        }
    }
    t->updateVertexData();
}

void MeshTextSpecialDeal::Reset() {
    for (auto& c : object().components())
        if (auto* t = dynamic_cast<eng::MeshTextBase*>(c.get())) {
            text_ = t;
            t->setSharedMaterial(t->defaultMaterial());
            return;
        }
}

void MeshTextSpecialDeal::update() {
    if (!text_) Reset();
}

void Test::fields(eng::Fields& f) {
    f.field("index", index);
    f.field("firstU", firstU);
    f.field("firstV", firstV);
    f.field("uGap", uGap);
    f.field("vGap", vGap);
}

eng::Rect Test::GetCellRect() const {
    int c = index % 5;
    if (c == 0) c = 5;
    int r = index / 5 - (index % 5 == 0 ? 1 : 0);
    return {firstU + uGap * static_cast<float>(c - 1), firstV - vGap * static_cast<float>(r), 0.15f,
            0.15f};
}

void Test::SetRawImg() {
    if (auto* raw = object().get<eng::RawImage>()) {
        raw->uvRect = GetCellRect();
        raw->setVerticesDirty();
    }
}

}  // namespace gf
