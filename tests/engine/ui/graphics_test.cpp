#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/fonts.h"
#include "fixture.h"

namespace {

using eng::Vec2;

std::vector<eng::MeshVertex> stream(eng::Graphic& g) {
    std::vector<eng::MeshVertex> s;
    g.mesh().readTriangles(s);
    return s;
}

TEST(UiGraphics, RichTextVertexCountsAndColours) {
    uitest::UiFixture f(400, 400);
    auto& obj = f.box("Label", nullptr, {0, 0, 400, 100});
    auto& text = obj.add<eng::Text>();
    text.setFontSize(24);
    text.setColor({1, 1, 1, 0.5f});
    struct Case {
        const char* s;
        std::size_t verts;
        eng::Color32 first;
    } cases[] = {
        {"奶茶 Tea", 6 * 5, {255, 255, 255, 128}},
        {"<color=#00FF00>绿</color>x", 6 * 2, {0, 255, 0, 128}},
        {"<b><i>粗</i></b>", 6, {255, 255, 255, 128}},
        {"<size=40>大</size> <color=red>1</color>", 12, {255, 255, 255, 128}},
        {"图<quad width=24 height=24/>", 12, {255, 255, 255, 128}},
        {" \n\t ", 0, {}},
    };
    for (auto& c : cases) {
        text.setText(c.s);
        auto v = stream(text);
        EXPECT_EQ(v.size(), c.verts) << c.s;
        if (!v.empty()) {
            EXPECT_EQ(v.front().color, c.first) << c.s;
        }
    }
    // The second character of "<color=#00FF00>绿</color>x" is white again.
    text.setText("<color=#00FF00>绿</color>x");
    EXPECT_EQ(stream(text)[6].color, (eng::Color32{255, 255, 255, 128}));
    // A quad's corners run TL, TR, BR, BL: the stream is (TL TR BR)(BR BL TL).
    text.setText("A");
    auto v = stream(text);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_GT(v[0].position.y, v[2].position.y);
    EXPECT_LT(v[0].position.x, v[1].position.x);
    EXPECT_EQ(v[2].position, v[3].position);
    EXPECT_EQ(v[0].position, v[5].position);
    // Mesh modifiers rewrite in order: an outline adds four copies behind the glyphs.
    auto& outline = obj.add<eng::Outline>();
    text.setVerticesDirty();
    EXPECT_EQ(stream(text).size(), 30u);
    outline.setEnabled(false);
    text.setVerticesDirty();
    EXPECT_EQ(stream(text).size(), 6u);
    // Preferred sizes for layout; a content size fitter uses them.
    text.setText("Hello world");
    float w = text.preferredWidth();
    EXPECT_GT(w, 60);
    auto& fitter = obj.add<eng::SizeFitter>();
    fitter.horizontalFit = eng::FitMode::PreferredSize;
    f.player.frame();
    EXPECT_NEAR(obj.get<eng::RectTransform>()->rect().width, w, 0.5f);
}

// The glyph atlas grows in height while a text is laid out (a large glyph comes after small
// ones): the glyphs placed before the growth must not keep the old height's uvs, or the start
// of the text is drawn from the wrong texels (it reads as cut off).
TEST(UiGraphics, AnAtlasGrowthInsideALayoutLeavesNoGlyphOnOldUvs) {
    uitest::UiFixture f(400, 400);
    auto& obj = f.box("Label", nullptr, {0, 0, 400, 200});
    auto& text = obj.add<eng::Text>();
    text.setFontSize(20);
    eng::Fonts& fonts = eng::Fonts::of(f.player);
    // Full-width rows of two texels until 22 rows of the first page are left: the small
    // glyphs still fit there, the large one does not.
    const std::vector<std::uint8_t> row(1000, 255);
    int x = 0, y = 0;
    for (int i = 0; i < 117; ++i) ASSERT_TRUE(fonts.pack(1000, 1, row, x, y));
    const std::uint64_t before = fonts.atlasGeneration();
    text.setText("ab<size=90>W</size>");
    f.player.frame();
    ASSERT_NE(fonts.atlasGeneration(), before) << "the large glyph grew the atlas";
    const eng::TextLayout& layout = text.cachedLayout();
    ASSERT_EQ(layout.quads.size(), 3u);
    float px = 20 * (text.canvas() ? text.canvas()->scaleFactor() : 1.f);
    eng::FontFace& face = fonts.face(fonts.defaultFont(), int(std::lround(px)), false);
    const eng::Glyph& a = face.glyph(U'a', true);
    ASSERT_GE(a.atlasX, 0);
    EXPECT_FLOAT_EQ(layout.quads[0].uvs[0].y, fonts.uv(float(a.atlasX), float(a.atlasY)).y)
        << "the first glyph samples the atlas at its old height";
    std::vector<eng::MeshVertex> s = stream(text);
    ASSERT_EQ(s.size(), 18u);
    EXPECT_FLOAT_EQ(s[0].uv0.y, fonts.uv(float(a.atlasX), float(a.atlasY)).y);
}
TEST(UiGraphics, SlicedImageVertexPositions) {
    uitest::UiFixture f(400, 400);
    auto tex = uitest::solidTexture(30, 30, {1, 1, 1, 1});
    auto& img = f.image("Panel", nullptr, {0, 0, 200, 100}, {1, 1, 1, 1});
    img.setSprite(uitest::sprite(tex, {10, 5, 10, 5}));
    img.type = eng::ImageType::Sliced;
    img.setVerticesDirty();
    auto v = stream(img);
    ASSERT_EQ(v.size(), 9u * 6u);
    std::vector<float> xs, ys;
    for (auto& p : v) xs.push_back(p.position.x), ys.push_back(p.position.y);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    EXPECT_EQ(xs, (std::vector<float>{0, 10, 190, 200}));
    EXPECT_EQ(ys, (std::vector<float>{0, 5, 95, 100}));
    img.fillCenter = false;
    img.setVerticesDirty();
    EXPECT_EQ(stream(img).size(), 8u * 6u);
    // Borders wider than the rect shrink in proportion.
    img.object().get<eng::RectTransform>()->setSizeDelta({10, 100});
    xs.clear();
    for (auto& p : stream(img)) xs.push_back(p.position.x);
    EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 10);
    for (float x : xs) EXPECT_TRUE(x == 0 || x == 5 || x == 10) << x;
}

TEST(UiGraphics, FilledImageVertexPositions) {
    uitest::UiFixture f(400, 400);
    auto& img = f.image("Bar", nullptr, {0, 0, 200, 100}, {1, 1, 1, 1});
    img.setSprite(uitest::sprite(uitest::solidTexture(8, 8, {1, 1, 1, 1})));
    img.type = eng::ImageType::Filled;
    struct Case {
        eng::FillMethod method;
        int origin;
        float amount;
        float minX, maxX, minY, maxY, area;
    } cases[] = {
        {eng::FillMethod::Horizontal, 0, 0.25f, 0, 50, 0, 100, 5000},
        {eng::FillMethod::Horizontal, 1, 0.25f, 150, 200, 0, 100, 5000},
        {eng::FillMethod::Vertical, 0, 0.5f, 0, 200, 0, 50, 10000},
        {eng::FillMethod::Vertical, 1, 0.5f, 0, 200, 50, 100, 10000},
        {eng::FillMethod::Radial360, 0, 0.5f, 0, 100, 0, 100,
         10000},  // clockwise from the bottom: the left half
        {eng::FillMethod::Radial360, 0, 0.25f, 0, 100, 0, 50, 5000},  // the lower-left quarter
        {eng::FillMethod::Radial360, 0, 1, 0, 200, 0, 100, 20000},
        {eng::FillMethod::Radial90, 0, 0.5f, 0, 200, 0, 100, 10000},  // cut along the diagonal
    };
    for (auto& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = true;
        img.setFillAmount(c.amount);
        img.setVerticesDirty();
        auto v = stream(img);
        ASSERT_FALSE(v.empty());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, area = 0;
        for (auto& p : v) {
            minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
            minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
        }
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            Vec2 a = v[i].position.xy(), b = v[i + 1].position.xy(), d = v[i + 2].position.xy();
            area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        std::string what = std::to_string(static_cast<int>(c.method)) + "/" +
                           std::to_string(c.origin) + "/" + std::to_string(c.amount);
        EXPECT_NEAR(minX, c.minX, 0.01f) << what;
        EXPECT_NEAR(maxX, c.maxX, 0.01f) << what;
        EXPECT_NEAR(minY, c.minY, 0.01f) << what;
        EXPECT_NEAR(maxY, c.maxY, 0.01f) << what;
        EXPECT_NEAR(area, c.area, 1) << what;
    }
}

// A reverse-masked image: draws only outside the masks above it.
class ReverseImage : public eng::Image {
    ENG_COMPONENT(ReverseImage)
public:
    eng::MaskCompare maskComparison() const override { return eng::MaskCompare::NotEqual; }
};

TEST(UiGraphics, ReverseMaskLeavesItsHoleUndrawn) {
    uitest::UiFixture f(200, 200);
    auto& hole = f.image("Hole", nullptr, {60, 60, 80, 80}, {1, 1, 1, 1});
    hole.object().add<eng::Mask>().showMaskGraphic = false;
    auto& overlay = f.box("Overlay", &hole.object(), {});
    overlay.get<eng::RectTransform>()->setAnchors({0, 0}, {0, 0});
    overlay.get<eng::RectTransform>()->setSizeDelta({400, 400});
    overlay.get<eng::RectTransform>()->setAnchoredPosition({-60, -60});
    auto& dim = overlay.add<ReverseImage>();
    dim.setColor({0, 0, 1, 1});
    // A plain child of the same mask draws inside it only.
    auto& inside = f.image("Inside", &hole.object(), {-60, -60, 400, 400}, {1, 0, 0, 1});
    inside.object().setActive(false);
    f.player.frame();
    struct Probe {
        float x, y;
        eng::Color c;
    } probes[] = {{10, 10, {0, 0, 1, 1}},         {100, 100, eng::Color::black()},
                  {61, 100, eng::Color::black()}, {139, 139, eng::Color::black()},
                  {58, 100, {0, 0, 1, 1}},        {190, 150, {0, 0, 1, 1}}};
    for (auto& p : probes) EXPECT_EQ(f.at(p.x, p.y), p.c) << p.x << "," << p.y;
    inside.object().setActive(true);
    f.player.frame();
    EXPECT_EQ(f.at(100, 100), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(f.at(10, 10), (eng::Color{0, 0, 1, 1}));
}

TEST(UiGraphics, GuideHoleMaterialCutsHoles) {
    uitest::UiFixture f(200, 200);
    auto& shade = f.image("Shade", nullptr, {0, 0, 200, 200}, {0, 0, 0.5f, 1});
    auto m = eng::makeMaterial("holeMask");
    m->enableKeyword("GuideRect");
    m->enableKeyword("DoubleRect");
    // Centres in canvas units from the canvas centre (the canvas is the 200 x 200 screen).
    m->setVector("_Center", {-50, 0, 20, 20});
    m->setVector("_Center1", {50, 50, 10, 30});
    shade.setMaterial(m);
    f.player.frame();
    EXPECT_EQ(f.at(50, 100), eng::Color::black());   // inside the first hole
    EXPECT_EQ(f.at(150, 170), eng::Color::black());  // inside the second
    EXPECT_NEAR(f.at(100, 100).b, 0.5f, 0.01f);      // between them
    EXPECT_NEAR(f.at(50, 125).b, 0.5f, 0.01f);       // just above the first
}

TEST(UiGraphics, NestedRectMasksIntersectAndStopAtAnOverrideCanvas) {
    uitest::UiFixture f(200, 200);
    auto& outer = f.box("Outer", nullptr, {20, 20, 120, 120});
    outer.add<eng::RectClip>();
    auto& inner = f.box("Inner", &outer, {40, 40, 120, 120});  // (60, 60)..(180, 180) on screen
    inner.add<eng::RectClip>();
    f.image("Fill", &inner, {-60, -60, 200, 200}, {1, 0, 0, 1});
    // A canvas sorting on its own is not clipped by the masks above it.
    auto& free = f.box("Free", &inner, {-60, -60, 30, 30});
    auto& freeCanvas = free.add<eng::Canvas>();
    freeCanvas.overrideSorting = true;
    free.add<eng::GraphicRaycaster>();
    f.image("Badge", &free, {0, 0, 30, 30}, {0, 0, 1, 1});
    f.player.frame();
    struct Probe {
        float x, y;
        eng::Color c;
        const char* hit;
    } probes[] = {
        {100, 100, {1, 0, 0, 1}, "Fill"},          // inside both
        {139, 139, {1, 0, 0, 1}, "Fill"},          // the outer mask's corner
        {150, 150, eng::Color::black(), nullptr},  // inside the inner only
        {45, 100, eng::Color::black(), nullptr},   // inside the outer only
        {10, 10, {0, 0, 1, 1}, "Badge"},           // outside both, but its own canvas
    };
    for (auto& p : probes) {
        EXPECT_EQ(f.at(p.x, p.y), p.c) << p.x << "," << p.y;
        auto hits = f.ui.raycast({p.x, p.y});
        if (p.hit) {
            ASSERT_FALSE(hits.empty()) << p.x << "," << p.y;
            EXPECT_EQ(hits.front().graphic->object().name(), p.hit);
        } else {
            EXPECT_TRUE(hits.empty()) << p.x << "," << p.y;
        }
    }
}

}  // namespace

namespace {

// An outline's widths are in the text's own units: its batch carries the screen pixels per
// unit (the canvas's scale and the text's own), and texts drawn at other scales batch apart.
TEST(UiGraphics, OutlineBatchesCarryTheirTextsPixelsPerUnit) {
    uitest::UiFixture f(1080, 1920);
    auto& scaler = f.canvasObj->add<eng::CanvasScaler>();
    scaler.uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {720, 1280};
    // One material for both: they share it and still batch apart.
    auto material = eng::makeMaterial("Tool/MyOutline");
    auto outlined = [&](const char* name, float scale) -> eng::Text& {
        auto& text = f.box(name, nullptr, {0, 0, 400, 100}).add<eng::Text>();
        text.setFontSize(24);
        text.setText("Tea");
        text.setMaterial(material);
        text.transform().setLocalScale({scale, scale, 1});
        return text;
    };
    auto& plain = f.box("Plain", nullptr, {0, 0, 400, 100}).add<eng::Text>();
    plain.setFontSize(24);
    plain.setText("Tea");
    outlined("Canvas scale", 1);
    outlined("Twice", 2);
    f.player.frame();
    eng::RenderQueue queue;
    eng::UiSystem::of(f.player).draw(queue);
    std::vector<float> scales;
    for (auto& item : queue.items())
        for (auto& b : item.batches) scales.push_back(b.unitScale);
    ASSERT_EQ(scales.size(), 3u);
    EXPECT_FLOAT_EQ(scales[0], 1);  // no outline: nothing to scale
    EXPECT_NEAR(scales[1], 1.5f, 1e-3);
    EXPECT_NEAR(scales[2], 3, 1e-3);
}

}  // namespace
