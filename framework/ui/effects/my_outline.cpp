/*
 * Rebuilds a graphic's triangles for the outline effect and keeps that effect's material in step
 * with the component's settings. On waking it puts a material on the graphic; after that the
 * setters push properties and mark the mesh dirty. The mesh pass widens the triangles first, then
 * bends them, copies the result to the shadow, colours the text and writes both lists back. That
 * order matters, since widening relies on upright glyphs and the shadow takes its positions from
 * the finished text.
 */
#include "framework/ui/effects/my_outline.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/object.h"
#include "engine/render/effects.h"
#include "engine/ui/canvas.h"

namespace gf {

namespace {
eng::Vec2 xy(eng::Vec3 v) {
    return {v.x, v.y};
}
eng::Vec2 normalised(eng::Vec2 v) {
    float l = v.length();
    return l <= 0.00001f ? eng::Vec2{} : v / l;
}
eng::Vec2 uvOf(const eng::MeshVertex& v) {
    return {v.uv0.x, v.uv0.y};
}

// Moves a corner outward by width on both axes, and its uv by the same distance in texture units.
// hUv / l is uv per unit of length: an edge 20 long covering 0.1 of the texture, widened by 2,
// shifts uv by 0.01.
eng::MeshVertex MakeOutlineVertex(eng::MeshVertex v, float width, eng::Vec2 centre, eng::Vec2 hEdge,
                                  eng::Vec2 vEdge, eng::Vec2 hUv, eng::Vec2 vUv, eng::Vec2 uvMin,
                                  eng::Vec2 uvMax) {
    float dx = v.position.x > centre.x ? width : -width;
    float dy = v.position.y > centre.y ? width : -width;
    v.position.x += dx;
    v.position.y += dy;
    // An edge may run right to left, as in the second half of a quad; its uv difference is then
    // reversed too, and the sign turns the shift outward again.
    float sx = hEdge.x > 0 ? 1.f : -1.f;
    float sy = vEdge.y > 0 ? 1.f : -1.f;
    eng::Vec2 uv = uvOf(v);
    // A degenerate edge has no direction to widen along.
    if (float l = hEdge.length(); l > 0.00001f) uv = uv + hUv / l * (dx * sx);
    if (float l = vEdge.length(); l > 0.00001f) uv = uv + vUv / l * (dy * sy);
    v.uv0 = {uv.x, uv.y, 0, 0};
    v.uv1 = {uvMin.x, uvMin.y, 0, 0};
    v.uv2 = {uvMax.x, uvMax.y, 0, 0};
    return v;
}
}  // namespace

void MyOutline::fields(eng::Fields& f) {
    f.field("outlineColor", outlineColor);
    f.field("outlineWidth", outlineWidth);
    f.field("bUseShadow", bUseShadow);
    f.field("shadowGradient", shadowGradient);
    f.field("shadowOutlineOffset", shadowOutlineOffset);
    f.field("shadowOutlineWidth", shadowOutlineWidth);
    f.field("bUseTextGradient", bUseTextGradient);
    f.field("GraType", GraType);
    f.field("textGradient", textGradient);
    f.field("UseCurve", UseCurve);
    f.field("curve", curve);
    f.field("curveMultiplier", curveMultiplier);
    f.field("UseArc", UseArc);
    f.field("radius", radius);
    f.field("space", space);
}

// Gives the first graphic in component order, or null without one, so callers check it.
eng::Graphic* MyOutline::text() const {
    for (auto& c : object().components())
        if (auto* g = dynamic_cast<eng::Graphic*>(c.get())) return g;
    return nullptr;
}

void MyOutline::RefreshIfGraphic() {
    if (text()) RefreshOutline();
}

// Replaces the colour keys only; the gradient's alpha keys stay. The outline setter is called last
// because it triggers the refresh for both changes.
void MyOutline::SetColor(eng::Color outline, eng::Color start, eng::Color end) {
    textGradient.colorKeys = {{start, 0}, {end, 1}};
    OutlineColor(outline);
}

void MyOutline::RefreshOutline() {
    ApplyMaterialProperties();
    if (auto* g = text()) g->setVerticesDirty();
}

void MyOutline::ApplyMaterialProperties() {
    auto* g = text();
    auto m = g ? g->material() : nullptr;
    if (!m) return;
    m->setColor("_OutlineColor", outlineColor);
    m->setFloat("_OutlineWidth", outlineWidth);
    m->setVector("_OutlineOffset", {shadowOutlineOffset.x, shadowOutlineOffset.y, 0, 0});
    m->setColor("_ShadowOutlineColor", eng::Color::white());
    m->setFloat("_ShadowOutlineWidth", shadowOutlineWidth);
}

// Remembers the material it made by the hash of its address. If the graphic holds another material
// or none, a new one is made, so property changes go to this component's own material. The extra
// null test matters because a null pointer may hash to the initial 0.
void MyOutline::EnsureMaterial() {
    auto* g = text();
    if (!g) return;
    auto current = g->material();
    if (std::hash<const void*>{}(current.get()) == materialHash_ && current) return;
    auto m = eng::makeMaterial(OutlineShader);
    m->name = OutlineShader;
    g->setMaterial(m);
    materialHash_ = std::hash<const void*>{}(m.get());
}

void MyOutline::RefreshIfReady() {
    auto* g = text();
    if (g && g->material()) RefreshOutline();
}

void MyOutline::awake() {
    EnsureMaterial();
    RefreshIfReady();
}

// The flag is set only once a canvas is found, so update keeps trying until then. The bits are
// added with an or, which keeps channels already switched on.
void MyOutline::EnsureCanvasChannels() {
    auto* g = text();
    eng::Canvas* c = g ? g->canvas() : nullptr;
    if (!c) return;
    channelsEnsured_ = true;
    c->additionalShaderChannels |= 1 | 2 | 4;
}

void MyOutline::update() {
    if (!channelsEnsured_) EnsureCanvasChannels();
}

void MyOutline::lateUpdate() {
    // The curve spans the text's width: its last key follows the rectangle.
    auto* rt = object().get<eng::RectTransform>();
    if (!rt || curve.keys.empty()) return;
    float w = rt->rect().width;
    // builtWidth_ starts at -1, so the first real width always counts as a change; later frames
    // stop here until the width differs.
    if (w == builtWidth_) return;
    builtWidth_ = w;
    eng::Keyframe last = curve.keys.back();
    last.time = w;
    curve.MoveKey(curve.keys.size() - 1, last);
}

void MyOutline::onDestroy() {
    if (auto* g = text()) g->setMaterial(nullptr);
}

void MyOutline::modifyMesh(eng::VertexStream& vh) {
    if (!isActiveAndEnabled()) return;
    vh.readTriangles(vertices_);
    // Must come before any bending: it sorts edges into horizontal and vertical and pushes along
    // the axes, which would not fit turned glyphs.
    ExpandForOutline(vertices_, outlineWidth);
    auto* rt = object().get<eng::RectTransform>();
    if (UseCurve) {
        // Adding w * px turns a pivot-relative x into a distance from the left edge: with width
        // 200 and pivot 0.5, x = -100 samples the curve at 0 and x = 100 at 200, where lateUpdate
        // keeps the last key.
        float w = rt ? rt->rect().width : 0, px = rt ? rt->pivot().x : 0;
        for (auto& v : vertices_)
            v.position.y += curve.Evaluate(v.position.x + w * px) * curveMultiplier;
    } else if (UseArc) {
        BendAlongArc(vertices_);
    }
    shadowVertices_.clear();
    if (bUseShadow) {
        // The stream still holds the untouched triangles, as it is cleared only after both lists
        // are read.
        vh.readTriangles(shadowVertices_);
        // Bending can reorder a glyph's last three vertices. The shadow is paired with the text by
        // index, so it needs the same reordering for its uvs to stay with the right corners,
        // although its positions are overwritten afterwards.
        if (UseArc && !UseCurve) BendAlongArc(shadowVertices_);
        eng::Color32 colour =
            ToColor32(shadowGradient.colorKeys.empty() ? eng::Color::black()
                                                       : shadowGradient.colorKeys[0].color);
        float a = shadowGradient.alphaKeys.empty() ? 1.f : shadowGradient.alphaKeys[0].alpha;
        BuildShadow(vertices_, shadowVertices_, colour,
                    static_cast<std::uint8_t>(std::clamp(a, 0.f, 1.f) * 255));
    }
    if (bUseTextGradient) ApplyTextGradient(vertices_, textGradient);
    vh.clear();
    vh.addTriangles(shadowVertices_);
    vh.addTriangles(vertices_);
    vertices_.clear();
    shadowVertices_.clear();
}

// Works per triangle, ignoring an incomplete one at the end. Each half of an upright quad spans
// the quad's full box, so both halves get the same centre and push shared corners alike: a quad
// from 0 to 10 widened by 2 runs from -2 to 12.
void MyOutline::ExpandForOutline(std::vector<eng::MeshVertex>& list, float width) {
    for (std::size_t i = 0; i + 3 <= list.size(); i += 3) {
        eng::MeshVertex* t[3] = {&list[i], &list[i + 1], &list[i + 2]};
        float minX = t[0]->position.x, maxX = minX, minY = t[0]->position.y, maxY = minY;
        eng::Vec2 uvMin = uvOf(*t[0]), uvMax = uvMin;
        for (auto* v : t) {
            minX = std::min(minX, v->position.x), maxX = std::max(maxX, v->position.x);
            minY = std::min(minY, v->position.y), maxY = std::max(maxY, v->position.y);
            uvMin = {std::min(uvMin.x, v->uv0.x), std::min(uvMin.y, v->uv0.y)};
            uvMax = {std::max(uvMax.x, v->uv0.x), std::max(uvMax.y, v->uv0.y)};
        }
        eng::Vec2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
        eng::Vec2 A = xy(t[1]->position) - xy(t[0]->position),
                  B = xy(t[2]->position) - xy(t[1]->position);
        eng::Vec2 UA = uvOf(*t[1]) - uvOf(*t[0]), UB = uvOf(*t[2]) - uvOf(*t[1]);
        // Directions are compared rather than lengths, so a tall edge is not taken for the
        // horizontal one just because it is long.
        bool aHorizontal = std::fabs(normalised(A).x) > std::fabs(normalised(B).x);
        eng::Vec2 hE = aHorizontal ? A : B, hU = aHorizontal ? UA : UB;
        eng::Vec2 vE = aHorizontal ? B : A, vU = aHorizontal ? UB : UA;
        for (auto* v : t) *v = MakeOutlineVertex(*v, width, centre, hE, vE, hU, vU, uvMin, uvMax);
    }
}

// Expects six vertices per glyph and moves each glyph as a rigid piece. With radius 500 and space
// 1, a glyph centred at x = 100 turns by -0.2 radians, about -11.5 degrees, and lands at x = 99.3,
// about 10 lower. A negative radius bends the text upward instead.
void MyOutline::BendAlongArc(std::vector<eng::MeshVertex>& list) const {
    if (list.size() < 6 || radius == 0) return;
    const float r = static_cast<float>(radius);
    for (std::size_t k = 0; k + 6 <= list.size(); k += 6) {
        eng::MeshVertex c[4] = {list[k], list[k + 1], list[k + 2], list[k + 4]};
        eng::Vec3 C = (c[0].position + c[2].position) * 0.5f;
        float theta = 1.5707964f - C.x * space / r;
        float deg = theta * 180.f / eng::kPi - 90.f;
        float cs = std::cos(deg * eng::kDeg2Rad), sn = std::sin(deg * eng::kDeg2Rad);
        for (auto& v : c) {
            eng::Vec3 p = v.position - C;
            eng::Vec3 q{p.x * cs - p.y * sn + std::cos(theta) * r,
                        p.x * sn + p.y * cs + std::sin(theta) * r, p.z};
            // Taking r off puts the top of the circle at the glyph's own height, so a glyph
            // centred at x = 0 stays where it was.
            v.position = {q.x, C.y + q.y - r, q.z};
        }
        list[k] = c[0], list[k + 1] = c[1], list[k + 2] = c[2];
        list[k + 3] = c[0], list[k + 4] = c[2], list[k + 5] = c[3];
    }
}

// Positions come from the finished text, so the shadow follows its widening and bending, while uv0
// stays the shadow's own.
void MyOutline::BuildShadow(const std::vector<eng::MeshVertex>& main,
                            std::vector<eng::MeshVertex>& shadow, eng::Color32 colour,
                            std::uint8_t alpha) const {
    for (std::size_t i = 0; i < shadow.size() && i < main.size(); ++i) {
        eng::MeshVertex& s = shadow[i];
        s.position = main[i].position + eng::Vec3{shadowOutlineOffset.x, shadowOutlineOffset.y, 0};
        s.color = {colour.r, colour.g, colour.b, alpha};
        s.uv3.x = -1;
    }
}

// Measures one box over the whole list, so the gradient spans the text rather than each glyph,
// including the outline margin. Vertical runs from the top: with y from 0 to 40, a vertex at 30
// gets t = 0.25. Horizontal runs from the left. A box without extent gives t = 0.
void MyOutline::ApplyTextGradient(std::vector<eng::MeshVertex>& list,
                                  const ColorGradient& gradient) const {
    if (list.empty()) return;
    float minX = list[0].position.x, maxX = minX, minY = list[0].position.y, maxY = minY;
    for (auto& v : list) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    for (auto& v : list) {
        float t = 0;
        if (GraType == GradientType::Vertical)
            t = maxY > minY ? (maxY - v.position.y) / (maxY - minY) : 0;
        else
            t = maxX > minX ? 1 - (maxX - v.position.x) / (maxX - minX) : 0;
        eng::Color32 g = ToColor32(gradient.Evaluate(t));
        // The gradient replaces the text's rgb but scales its alpha: 128 with 128 gives 64.
        v.color = {g.r, g.g, g.b, static_cast<std::uint8_t>(v.color.a * g.a / 255)};
    }
}

}  // namespace gf
