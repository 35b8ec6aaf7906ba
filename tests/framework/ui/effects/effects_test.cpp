#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/core.h"
#include "engine/ui/ui.h"
#include "framework/ui/effects/my_outline.h"
#include "framework/ui/effects/text_gradients.h"

namespace gf {
namespace {

// One glyph quad from (x0, 0) to (x1, 100) with an italic shear at the top, uv 0..1.
eng::VertexStream glyph(float x0 = 0, float x1 = 50, float shear = 0) {
    eng::VertexStream vh;
    eng::MeshVertex q[4];
    eng::Vec3 p[4] = {{x0 + shear, 100}, {x1 + shear, 100}, {x1, 0}, {x0, 0}};
    eng::Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = p[i];
        q[i].uv0 = {uv[i].x, uv[i].y, 0, 0};
        q[i].color = {10, 20, 30, 255};
    }
    vh.addQuad(q);
    return vh;
}

std::vector<eng::MeshVertex> stream(const eng::VertexStream& vh) {
    std::vector<eng::MeshVertex> s;
    vh.readTriangles(s);
    return s;
}

struct Host {
    eng::Player player{{.headless = true, .logToFile = false}};
    eng::Ref<eng::Object> obj = eng::Object::create("Text");
};

TEST(TextGradients, ThreeColourCutsEachGlyph) {
    Host h;
    auto& g = h.obj->add<TextVerticalGradientThreeColor>();
    g.colorTop = {1, 0, 0, 1};
    g.colorCenterTop = {0, 0.5f, 0, 1};
    auto vh = glyph(0, 50, 10);
    g.modifyMesh(vh);
    auto s = stream(vh);
    ASSERT_EQ(s.size(), 30u);
    EXPECT_EQ(vh.currentIndexCount(), 30);
    // Triangle 1: TL, TR, R85; the cut lines sit at 85, 50, 30 and 10 and take the upper
    // corner's x (the italic top).
    EXPECT_EQ(s[2].position, (eng::Vec3{60, 85, 0}));
    EXPECT_EQ(s[4].position, (eng::Vec3{10, 85, 0}));
    EXPECT_FLOAT_EQ(s[8].position.y, 50);
    EXPECT_FLOAT_EQ(s[14].position.y, 30);
    EXPECT_FLOAT_EQ(s[20].position.y, 10);
    EXPECT_EQ(s[2].color, (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(s[8].color, (eng::Color32{0, 128, 0, 255}));   // 127.5 rounds to even
    EXPECT_EQ(s[0].color, (eng::Color32{10, 20, 30, 255}));  // corners keep the text colour
    EXPECT_FLOAT_EQ(s[2].uv0.y, 0.15f);
    EXPECT_EQ(TextVerticalGradientThreeColor::Multiply({255, 255, 255, 255}, {255, 255, 255, 255}),
              (eng::Color32{254, 254, 254, 254}));
    // Disabled: the mesh stays as built.
    g.setEnabled(false);
    auto plain = glyph();
    g.modifyMesh(plain);
    EXPECT_EQ(stream(plain).size(), 6u);
}

TEST(TextGradients, TwoColourTable) {
    Host h;
    auto& g = h.obj->add<TextVerticalGradientTwoColor>();
    struct Case {
        float center, y;
        eng::Color32 expected;
    } cases[] = {
        {0.5f, 100, {255, 255, 255, 255}}, {0.5f, 0, {0, 0, 0, 255}},
        {0.5f, 50, {127, 127, 127, 255}},  {0.5f, 25, {63, 63, 63, 255}},
        {0, 100, {0, 0, 0, 255}},          {1, 0, {255, 255, 255, 255}},
    };
    for (auto& c : cases) {
        g.center = c.center;
        auto vh = glyph();
        eng::MeshVertex v;
        vh.populateUIVertex(v, 0);
        v.position.y = 100;
        vh.setUIVertex(v, 0);
        // A vertex at the asked height, the others spanning 0..100.
        vh.populateUIVertex(v, 1);
        v.position.y = c.y;
        vh.setUIVertex(v, 1);
        g.modifyMesh(vh);
        vh.populateUIVertex(v, 1);
        EXPECT_EQ(v.color, c.expected) << c.center << " at " << c.y;
    }
    // A flat mesh takes t = 0.
    g.center = 0.5f;
    eng::VertexStream flat;
    for (int i = 0; i < 3; ++i) flat.addVert({static_cast<float>(i), 5, 0}, {}, {});
    g.modifyMesh(flat);
    eng::MeshVertex v;
    flat.populateUIVertex(v, 2);
    EXPECT_EQ(v.color, (eng::Color32{0, 0, 0, 255}));
}

TEST(MyOutline, GeometryTable) {
    Host h;
    auto& o = h.obj->add<MyOutline>();
    // Width 0: positions stay, bounds arrive in uv1/uv2.
    auto vh = glyph();
    o.modifyMesh(vh);
    auto s = stream(vh);
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].position, (eng::Vec3{0, 100, 0}));
    EXPECT_EQ(s[0].uv1.x, 0);
    EXPECT_EQ(s[0].uv2.x, 1);
    EXPECT_EQ(s[0].uv2.y, 1);
    // Width 5: each corner moves out by 5, its uv by 5 / 50 and 5 / 100 outward.
    o.outlineWidth = 5;
    vh = glyph();
    o.modifyMesh(vh);
    s = stream(vh);
    EXPECT_EQ(s[0].position, (eng::Vec3{-5, 105, 0}));
    EXPECT_NEAR(s[0].uv0.x, -0.1f, 1e-5);
    EXPECT_NEAR(s[0].uv0.y, -0.05f, 1e-5);
    EXPECT_NEAR(s[2].uv0.x, 1.1f, 1e-5);
    EXPECT_NEAR(s[2].uv0.y, 1.05f, 1e-5);
    // Shadow: twice the vertices, shadow first, marked and coloured, moved by the offset.
    o.outlineWidth = 0;
    o.bUseShadow = true;
    o.shadowOutlineOffset = {3, -2};
    o.shadowGradient.colorKeys = {{{0.5f, 0, 1, 1}, 0}};
    o.shadowGradient.alphaKeys = {{0.5f, 0}};
    vh = glyph();
    o.modifyMesh(vh);
    s = stream(vh);
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].uv3.x, -1);
    EXPECT_EQ(s[6].uv3.x, 0);
    EXPECT_EQ(s[0].position, (eng::Vec3{3, 98, 0}));
    EXPECT_EQ(s[0].color, (eng::Color32{128, 0, 255, 127}));
    // Arc: a glyph at x = 0 keeps its place; its second triangle becomes (c0, c2, c3).
    o.bUseShadow = false;
    o.UseArc = true;
    vh = glyph(-25, 25);
    auto before = stream(vh);
    o.modifyMesh(vh);
    s = stream(vh);
    for (int i = 0; i < 6; ++i) {
        int from[6] = {0, 1, 2, 0, 2, 4};
        EXPECT_NEAR(s[i].position.x, before[from[i]].position.x, 1e-3) << i;
        EXPECT_NEAR(s[i].position.y, before[from[i]].position.y, 1e-3) << i;
    }
    // A glyph centred at x = 100 slides along the circle of radius 500 by the angle 100 / 500
    // and turns with it: its centre lands at (r sin a, y + r cos a - r), its top edge leans
    // down by a.
    vh = glyph(75, 125);
    o.modifyMesh(vh);
    s = stream(vh);
    const float a = 100.f / 500.f;
    eng::Vec3 centre = (s[0].position + s[2].position) * 0.5f;
    EXPECT_NEAR(centre.x, 500 * std::sin(a), 1e-3);
    EXPECT_NEAR(centre.y, 50 + 500 * std::cos(a) - 500, 1e-3);
    eng::Vec3 top = s[1].position - s[0].position;
    EXPECT_NEAR(std::atan2(top.y, top.x), -a, 1e-4);
    EXPECT_NEAR(top.length(), 50, 1e-3) << "the glyph keeps its size";
    // Curve wins over arc: y moves by curve(x + width * pivot) * multiplier, no rect here.
    o.UseCurve = true;
    vh = glyph();
    o.modifyMesh(vh);
    s = stream(vh);
    EXPECT_NEAR(s[1].position.y, 100 + o.curve.Evaluate(50) * 0.01f, 1e-3);
    EXPECT_NEAR(s[1].position.x, 50, 1e-4);
    // Vertical gradient: the top takes the colour at time 0.
    o.UseCurve = o.UseArc = false;
    o.bUseTextGradient = true;
    o.SetColor({1, 1, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1});
    vh = glyph();
    o.modifyMesh(vh);
    s = stream(vh);
    EXPECT_EQ(s[0].color, (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(s[2].color, (eng::Color32{0, 0, 255, 255}));
    EXPECT_EQ(ColorByte(0.5f), 128);
    EXPECT_EQ(ColorByte(1.5f), 255);
}

TEST(MyOutline, MaterialOnTheTextAndSettersWithoutOne) {
    Host h;
    // No graphic: setters only store.
    auto& bare = h.obj->add<MyOutline>();
    bare.OutlineWidth(3);
    EXPECT_EQ(bare.OutlineWidth(), 3);
    auto other = eng::Object::create("Label");
    auto& text = other->add<eng::Text>();
    auto& o = other->add<MyOutline>();
    ASSERT_TRUE(text.material());
    EXPECT_EQ(text.material()->effect, "Tool/MyOutline");
    o.OutlineColor({1, 0, 0, 1});
    o.OutlineWidth(2);
    EXPECT_EQ(text.material()->getFloat("_OutlineWidth", 0), 2);
    EXPECT_EQ(text.material()->getColor("_OutlineColor", {}), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(text.material()->getColor("_ShadowOutlineColor", {}), eng::Color::white());
    eng::destroy(&o);
    h.player.runFrames(1);
    EXPECT_FALSE(text.material());
}

}  // namespace
}  // namespace gf
