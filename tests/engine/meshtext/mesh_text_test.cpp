#include <gtest/gtest.h>

#include "../ui/fixture.h"
#include "engine/meshtext/mesh_text.h"
#include "engine/text/fonts.h"

namespace {

TEST(MeshText, CharactersVerticesBoundsAndEdits) {
    uitest::UiFixture f(400, 400);
    auto cam = eng::Object::create("Camera");
    auto& c = cam->add<eng::Camera>();
    cam->transform().setLocalPosition({0, 0, -10});
    c.orthographicSize = 2;
    c.backgroundColor = {0, 0, 0, 1};
    auto obj = eng::Object::create("Label");
    auto& t = obj->add<eng::MeshText>();
    t.setFontSize(0.5f);
    t.size = {4, 1};
    EXPECT_TRUE(t.havePropertiesChanged);
    t.setText("奶 Tea");
    t.forceMeshUpdate();
    EXPECT_FALSE(t.havePropertiesChanged);
    // Whitespace draws nothing: four characters, four vertices each.
    ASSERT_EQ(t.characterCount(), 4);
    EXPECT_EQ(t.meshInfo(0).vertices.size(), 16u);
    EXPECT_EQ(t.characterInfo()[0].character, U'奶');
    EXPECT_EQ(t.characterInfo()[1].character, U'T');
    EXPECT_EQ(t.characterInfo()[3].vertexIndex, 12);
    for (auto& ci : t.characterInfo()) {
        EXPECT_LT(ci.bottomLeft.x, ci.topRight.x);
        EXPECT_LT(ci.bottomLeft.y, ci.topRight.y);
    }
    // Centred: the bounds straddle the origin and stay inside the box.
    eng::Rect b = t.bounds();
    EXPECT_LT(b.x, 0);
    EXPECT_GT(b.xMax(), 0);
    EXPECT_LT(b.width, 4);
    EXPECT_GT(b.height, 0.2f);
    // Edited vertices draw until a property changes.
    t.meshInfo(0).vertices[0].y += 1;
    t.updateVertexData();
    std::vector<eng::Vertex> tris;
    t.worldTriangles(tris);
    ASSERT_EQ(tris.size(), 24u);
    eng::Vec3 edited = t.meshInfo(0).vertices[0];
    EXPECT_EQ(tris[0].pos, edited.xy());
    t.setColor({1, 0, 0, 1});
    EXPECT_TRUE(t.havePropertiesChanged);
    tris.clear();
    t.worldTriangles(tris);
    EXPECT_NE(tris[0].pos, edited.xy());
    EXPECT_FLOAT_EQ(tris[0].color.r, 1);
    EXPECT_FLOAT_EQ(tris[0].color.g, 0);
    // An underlay draws nine glyph copies in its colour behind the face.
    t.underlayColor = {0, 0, 1, 1};
    t.underlayDilate = 0.02f;
    tris.clear();
    t.worldTriangles(tris);
    EXPECT_EQ(tris.size(), 24u * 10);
    EXPECT_FLOAT_EQ(tris[0].color.b, 1);
    EXPECT_FLOAT_EQ(tris.back().color.r, 1);
}

TEST(MeshText, WorldTextDrawsWithUnderlay) {
    uitest::UiFixture f(200, 200);
    auto cam = eng::Object::create("Camera");
    auto& c = cam->add<eng::Camera>();
    cam->transform().setLocalPosition({0, 0, -10});
    c.orthographicSize = 1;
    c.backgroundColor = {0, 0, 0, 1};
    auto obj = eng::Object::create("Label");
    auto& t = obj->add<eng::MeshText>();
    t.setFontSize(1.2f);
    t.setText("■");
    t.setColor({1, 1, 1, 1});
    t.underlayColor = {1, 0, 0, 1};
    t.underlayOffset = {0.1f, -0.1f};
    f.player.runFrames(2);
    // The face is white at the centre; the underlay shows red below-right of it.
    eng::Rect b = t.bounds();
    auto px = [&](float wx, float wy) { return f.at(100 + wx * 100, 100 + wy * 100); };
    eng::Color mid = px(b.center().x, b.center().y);
    EXPECT_GT(mid.g, 0.8f);
    eng::Color edge = px(b.xMax() + 0.05f, b.y - 0.05f);
    EXPECT_GT(edge.r, 0.8f);
    EXPECT_LT(edge.g, 0.3f);
}

TEST(MeshText, UiVariantFollowsTheRect) {
    uitest::UiFixture f(400, 400);
    auto& obj = f.box("Label", nullptr, {0, 0, 400, 100});
    auto& t = obj.add<eng::UiMeshText>();
    t.setFontSize(30);
    t.setText("ab");
    std::vector<eng::MeshVertex> s;
    t.mesh().readTriangles(s);
    EXPECT_EQ(s.size(), 12u);
    EXPECT_EQ(t.characterCount(), 2);
    // Stream corners run TL, TR, BR, BL like the text graphic's.
    EXPECT_GT(s[0].position.y, s[2].position.y);
    t.meshInfo(0).vertices[0].x -= 50;  // BL of 'a'
    t.updateVertexData();
    t.mesh().readTriangles(s);
    EXPECT_EQ(s[4].position.x, t.meshInfo(0).vertices[0].x);
}

// The world text's quads written straight in screen pixels are exactly its world triangles
// seen through the camera (underlay copies included).
TEST(MeshText, ScreenQuadsMatchTheWorldTriangles) {
    uitest::UiFixture f(300, 200);
    auto cam = eng::Object::create("Camera");
    auto& c = cam->add<eng::Camera>();
    cam->transform().setLocalPosition({0.3f, 0.1f, -10});
    c.orthographicSize = 2;
    auto obj = eng::Object::create("Label");
    obj->transform().setLocalPosition({0.5f, -0.25f, 2});
    obj->transform().setLocalAngles({0, 0, 20});
    auto& t = obj->add<eng::MeshText>();
    t.setFontSize(0.5f);
    t.setText("奶茶 42");
    for (bool underlay : {false, true}) {
        t.underlayColor = underlay ? eng::Color{0, 0, 0, 0.5f} : eng::Color::clear();
        t.underlayDilate = underlay ? 0.02f : 0;
        const eng::Camera::View view = c.view();
        std::vector<eng::Vertex> quick, world;
        t.screenTriangles(quick, view);
        static_cast<const eng::WorldRenderer&>(t).WorldRenderer::screenTriangles(world, view);
        ASSERT_FALSE(quick.empty());
        ASSERT_EQ(quick.size(), world.size()) << underlay;
        for (std::size_t i = 0; i < quick.size(); ++i) {
            EXPECT_EQ(quick[i].pos, world[i].pos) << i;
            EXPECT_EQ(quick[i].uv, world[i].uv) << i;
            EXPECT_EQ(quick[i].color, world[i].color) << i;
        }
    }
}

}  // namespace

namespace {

// A layout that grows the glyph atlas half way (a large glyph after small ones) is done again,
// so the mesh a caller reads and edits has no glyph on the old height's uvs.
TEST(MeshText, AnAtlasGrowthInsideALayoutLeavesTheMeshCurrent) {
    uitest::UiFixture f(400, 400);
    eng::Fonts& fonts = eng::Fonts::of(f.player);
    const std::vector<std::uint8_t> row(1000, 255);
    int x = 0, y = 0;
    for (int i = 0; i < 117; ++i) ASSERT_TRUE(fonts.pack(1000, 1, row, x, y));
    auto obj = eng::Object::create("Label");
    auto& t = obj->add<eng::MeshText>();
    t.setFontSize(0.2f);
    t.size = {4, 2};
    t.setText("ab<size=200>W</size>");
    const std::uint64_t before = fonts.atlasGeneration();
    t.forceMeshUpdate();
    ASSERT_NE(fonts.atlasGeneration(), before) << "the large glyph grew the atlas";
    EXPECT_FALSE(t.meshOutdated());
}

}  // namespace
