#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "framework/ui/widgets/answer_text.h"
#include "framework/ui/widgets/image_text.h"

namespace gf {
namespace {

struct Host {
    eng::Player player{{.headless = true, .logToFile = false}};
    eng::Ref<eng::Object> canvas;
    Host() {
        eng::startInput(player);
        eng::startUi(player);
        canvas = eng::Object::create("Canvas");
        canvas->add<eng::Canvas>();
    }
    template <class T>
    T& text(eng::Vec2 size) {
        auto o = eng::Object::create("Text", canvas.get());
        o->add<eng::RectTransform>().setSizeDelta(size);
        auto& t = o->add<T>();
        t.setFontSize(30);
        return t;
    }
};

std::vector<eng::MeshVertex> stream(eng::Graphic& g) {
    std::vector<eng::MeshVertex> s;
    g.mesh().readTriangles(s);
    return s;
}

TEST(AnswerText, PlaceholderIndicesAndSlots) {
    Host h;
    auto& t = h.text<AnswerText>({800, 100});
    t.UnderlineWidth = 2;
    EXPECT_EQ(t.GetUnderLineStr(), "<quad width=2 height=1/>");
    struct Case {
        std::string text;
        std::vector<int> starts;
        std::size_t verts;
    } cases[] = {
        // 27 - 15 - 8 - 1 = 3: the placeholder's vertices are 18..23.
        {"<color=#FF0000>ab</color> c" + t.GetUnderLineStr(), {18}, 24},
        {"奶茶杯 " + t.GetUnderLineStr() + t.GetUnderLineStr() + "好", {18, 24}, 36},
        // An emoji is one code point and one glyph, like a CJK character.
        {"奶🍵茶 " + t.GetUnderLineStr(), {18}, 24},
        {"no blanks here", {}, 6 * 12},
    };
    for (auto& c : cases) {
        t.setText(c.text);
        auto s = stream(t);
        EXPECT_EQ(s.size(), c.verts) << c.text;
        ASSERT_EQ(t.quadMarkers().size(), c.starts.size()) << c.text;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            const QuadMarker& m = t.quadMarkers()[i];
            EXPECT_EQ(m.startIndex, c.starts[i]) << c.text;
            EXPECT_EQ(m.endIndex, c.starts[i] + 5);
            // The placeholder glyph shrinks to a point; its slot sits on it, 60 by 30.
            for (int k = m.startIndex; k <= m.endIndex; ++k)
                EXPECT_EQ(s[static_cast<std::size_t>(k)].position,
                          s[static_cast<std::size_t>(m.startIndex)].position);
            eng::Image* img = t.GetUnderLineIamge(static_cast<int>(i));
            ASSERT_TRUE(img);
            EXPECT_TRUE(img->enabled());
            EXPECT_EQ(img->rectTransform().sizeDelta(), (eng::Vec2{60, 30}));
            EXPECT_TRUE(t.GetUnderLineText(static_cast<int>(i))->enabled());
        }
    }
    // The slots outlive the placeholders, switched off; an index at the count gives nothing.
    EXPECT_EQ(t.slotCount(), 2);
    EXPECT_FALSE(t.GetUnderLineIamge(0)->enabled());
    EXPECT_EQ(t.GetUnderLineIamge(2), nullptr);
    EXPECT_EQ(t.GetUnderLineText(2), nullptr);
}

TEST(ImageText, ImagesLinksAndLineBreaks) {
    Host h;
    auto& t = h.text<ImageText>({260, 300});
    int loads = 0;
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = "cup";
    ImageText::funLoadSprite = [&](const std::string& path) {
        ++loads;
        auto s = std::make_shared<eng::Sprite>(*sprite);
        s->name = path == "cup" ? "cup" : "other";
        return s;
    };
    t.SetText("A\r\nB" + ImageText::GetImageText("cup", 40));
    EXPECT_EQ(t.StoredText(), "A\nB" + ImageText::GetImageText("cup", 40));
    auto s = stream(t);
    ASSERT_EQ(t.imageInfos().size(), 1u);
    EXPECT_EQ(t.imageInfos()[0].startIndex, 12);  // A, B (the line break draws nothing)
    EXPECT_EQ(t.imageInfos()[0].size, 40);
    ASSERT_EQ(t.imagesPool().size(), 1u);
    eng::Image* img = t.imagesPool()[0].get();
    EXPECT_EQ(img->rectTransform().sizeDelta(), (eng::Vec2{40, 40}));
    EXPECT_EQ(loads, 1);
    // A sprite already named like the path is not loaded again; a path with folders is.
    t.setVerticesDirty();
    stream(t);
    EXPECT_EQ(loads, 1);
    t.SetText(ImageText::GetImageText("Inline/cup", 40));
    stream(t);
    t.setVerticesDirty();
    stream(t);
    EXPECT_EQ(loads, 3);
    // A link drawn in linkColor that wraps onto two lines has two boxes; a click in the
    // second reports the same parameter.
    ImageText::funLoadSprite = {};
    t.SetText("前面 " + ImageText::GetLinkText("一二三四五六七八九十", "order:7") + " 后");
    EXPECT_EQ(t.convertedText(), "前面 <color=yellow>一二三四五六七八九十</color> 后");
    stream(t);
    ASSERT_EQ(t.linkInfos().size(), 1u);
    const LinkInfo& link = t.linkInfos()[0];
    EXPECT_EQ(link.startIndex, 12);
    EXPECT_EQ(link.endIndex, 12 + 60 - 1);
    ASSERT_EQ(link.boxes.size(), 2u);
    std::string clicked;
    t.HelfClick = [&](const std::string& p) { clicked = p; };
    EXPECT_TRUE(t.ClickAt(link.boxes[1].center()));
    EXPECT_EQ(clicked, "order:7");
    clicked.clear();
    EXPECT_FALSE(t.ClickAt({-1000, -1000}));
    EXPECT_EQ(clicked, "");
    // No quads: every pool image is off and the mesh is the text's own.
    t.SetText("plain");
    EXPECT_EQ(stream(t).size(), 30u);
    EXPECT_FALSE(img->enabled());
}

// Links and pictures in any order: each range starts at the stream vertex of its first drawn
// glyph, as the text's own layout places it, and a link's boxes lie on its glyphs.
TEST(ImageText, LinksAndPicturesCountDrawnGlyphsInAnyOrder) {
    Host h;
    auto& t = h.text<ImageText>({900, 400});
    ImageText::funLoadSprite = [](const std::string&) { return std::make_shared<eng::Sprite>(); };
    const std::string cup = ImageText::GetImageText("Inline/cup", 40);
    const std::string star = ImageText::GetImageText("Inline/star", 34);
    struct Case {
        std::string text;
        std::vector<int> links, images;  // expected first vertices
        std::vector<std::string> params;
    } cases[] = {
        // The kit demo's line: 3 + picture + 2 + picture drawn before the link.
        {"<color=#5A3414>来一杯</color>" + cup + "<color=#5A3414>再加</color>" + star + " " +
             ImageText::GetLinkText("看菜单", "menu"),
         {42},
         {18, 36},
         {"menu"}},
        {ImageText::GetLinkText("点 我", "a") + cup + " 后 " + ImageText::GetLinkText("再点", "b"),
         {0, 24},
         {12},
         {"a", "b"}},
        {cup + star + ImageText::GetLinkText("菜单", "m"), {12}, {0, 6}, {"m"}},
        {"<b>粗</b> " + ImageText::GetLinkText("一", "x") + " " + cup, {6}, {12}, {"x"}},
    };
    for (auto& c : cases) {
        t.SetText(c.text);
        auto s = stream(t);
        const eng::TextLayout& layout = t.cachedLayout();
        ASSERT_EQ(t.linkInfos().size(), c.links.size()) << c.text;
        ASSERT_EQ(t.imageInfos().size(), c.images.size()) << c.text;
        for (std::size_t i = 0; i < c.images.size(); ++i) {
            const int at = t.imageInfos()[i].startIndex;
            EXPECT_EQ(at, c.images[i]) << c.text;
            ASSERT_LT(at / 6, static_cast<int>(layout.quads.size())) << c.text;
            EXPECT_TRUE(layout.quads[static_cast<std::size_t>(at / 6)].isImage) << c.text;
        }
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            const LinkInfo& link = t.linkInfos()[i];
            EXPECT_EQ(link.startIndex, c.links[i]) << c.text;
            ASSERT_EQ(link.boxes.size(), 1u) << c.text;
            // The box spans the link's glyphs and nothing beyond the text's rectangle.
            eng::Vec3 first = s[static_cast<std::size_t>(link.startIndex)].position;
            EXPECT_TRUE(link.boxes[0].contains({first.x + 1, first.y - 1})) << c.text;
            const eng::Rect r = t.rectTransform().rect();
            EXPECT_GE(link.boxes[0].x, r.x - 1) << c.text;
            EXPECT_LE(link.boxes[0].xMax(), r.xMax() + 1) << c.text;
            std::string clicked;
            t.HelfClick = [&](const std::string& p) { clicked = p; };
            EXPECT_TRUE(t.ClickAt(link.boxes[0].center())) << c.text;
            EXPECT_EQ(clicked, c.params[i]) << c.text;
        }
    }
    // A link past what a one-line box shows (cut off by the height) gets no box.
    auto& small = h.text<ImageText>({60, 30});
    small.SetText("一二三四五六七八\n" + ImageText::GetLinkText("链接", "cut"));
    stream(small);
    ASSERT_EQ(small.linkInfos().size(), 1u);
    EXPECT_TRUE(small.linkInfos()[0].boxes.empty());
    ImageText::funLoadSprite = {};
}

}  // namespace
}  // namespace gf
