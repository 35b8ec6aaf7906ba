#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/player.h"
#include "engine/text/text.h"

namespace {

std::filesystem::path tempDir() {
    auto d = std::filesystem::temp_directory_path() / "eng_text_tests";
    std::filesystem::create_directories(d);
    return d;
}

struct TextFixture : ::testing::Test {
    eng::Player player{{.headless = true, .persistentDir = tempDir(), .logToFile = false}};
    eng::TextSettings s;
    void SetUp() override { s.fontSize = 20; }
};

TEST_F(TextFixture, RichTextQuadsAndColours) {
    const eng::Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1};
    struct Case {
        const char* text;
        std::size_t quads;
        std::vector<eng::Color> colors;
    } cases[] = {
        {"abc", 3, {eng::Color::white()}},
        {"a b\tc\n d", 4, {}},
        {"<color=#FF0000>ab</color>c", 3, {red, red, eng::Color::white()}},
        {"<color=yellow><b>x</b></color>", 1, {yellow}},
        {"<color=#FF000080>x</color>", 1, {{1, 0, 0, 128 / 255.f}}},
        {"<size=40>大</size>小<i>i</i>", 3, {}},
        {"金币<quad size=20 width=30 height=20/>x", 4, {}},
        {"<a href=x>", 9, {}},              // not markup: drawn as text
        {"<color=nope>z</color>", 21, {}},  // a bad colour leaves the tag as text
        {"  ", 0, {}},
    };
    for (auto& c : cases) {
        auto l = eng::layoutText(c.text, s, {0, 0, 1000, 200});
        EXPECT_EQ(l.quads.size(), c.quads) << c.text;
        for (std::size_t i = 0; i < c.colors.size() && i < l.quads.size(); ++i) {
            EXPECT_NEAR(l.quads[i].color.r, c.colors[i].r, 1e-3) << c.text << " #" << i;
            EXPECT_NEAR(l.quads[i].color.g, c.colors[i].g, 1e-3) << c.text << " #" << i;
            EXPECT_NEAR(l.quads[i].color.a, c.colors[i].a, 1e-3) << c.text << " #" << i;
        }
    }
    // The quad tag makes one quad of its size; text colour multiplies tag colours.
    auto l = eng::layoutText("金币<quad size=20 width=30 height=20/>x", s, {0, 0, 1000, 200});
    const auto& q = l.quads[2];
    EXPECT_FLOAT_EQ(q.corners[1].x - q.corners[0].x, 30);
    EXPECT_FLOAT_EQ(q.corners[0].y - q.corners[3].y, 20);
    EXPECT_TRUE(q.isImage);
    EXPECT_FALSE(l.quads[0].isImage);
    EXPECT_GT(l.quads[0].color.a, 0);  // CJK glyph rasterised from the built-in font
}

TEST_F(TextFixture, AlignmentWrapTruncateAndBestFit) {
    s.alignment = eng::TextAnchor::MiddleCenter;
    auto one = eng::layoutText("Hello", s, {0, 0, 300, 100});
    ASSERT_EQ(one.lines.size(), 1u);
    float left = one.quads.front().corners[0].x, right = one.quads.back().corners[1].x;
    EXPECT_NEAR((left + right) / 2, 150, 3);
    // Wrap breaks at spaces for Latin and anywhere between CJK characters.
    auto wrapped = eng::layoutText("one two three four", s, {0, 0, 90, 500});
    EXPECT_GE(wrapped.lines.size(), 2u);
    for (auto& line : wrapped.lines) EXPECT_LE(line.width, 90.5f);
    auto cjk = eng::layoutText("你好世界你好世界你好世界", s, {0, 0, 70, 500});
    EXPECT_GE(cjk.lines.size(), 3u);
    EXPECT_EQ(cjk.quads.size(), 12u);
    // Truncate drops the lines that do not fit; overflow keeps them.
    auto truncated = eng::layoutText("a\nb\nc\nd", s, {0, 0, 100, 50});
    EXPECT_LT(truncated.quads.size(), 4u);
    EXPECT_FALSE(truncated.fits);
    s.verticalOverflow = eng::VerticalWrap::Overflow;
    EXPECT_EQ(eng::layoutText("a\nb\nc\nd", s, {0, 0, 100, 50}).quads.size(), 4u);
    // Best fit picks the largest size that fits.
    s.bestFit = true;
    s.minSize = 8, s.maxSize = 60;
    auto fit = eng::layoutText("WWWWWWWWWW", s, {0, 0, 150, 100});
    EXPECT_GT(fit.fontSizeUsed, 8);
    EXPECT_LT(fit.fontSizeUsed, 60);
    EXPECT_LE(fit.width, 150.5f);
    s.fontSize = fit.fontSizeUsed + 1;
    s.bestFit = false;
    EXPECT_GT(eng::preferredWidth("WWWWWWWWWW", s), 150);
}

// A word wider than its line is cut inside when wrapped; that does not fit, so best fit takes
// the size at which every word stays whole ("Strawber" / "ry" is no label).
TEST_F(TextFixture, AWordCutInsideDoesNotFitAndBestFitKeepsWordsWhole) {
    auto cut = eng::layoutText("Strawberry", s, {0, 0, 60, 200});
    EXPECT_GE(cut.lines.size(), 2u);
    EXPECT_FALSE(cut.fits);
    auto spaced = eng::layoutText("Brown Sugar", s, {0, 0, 80, 200});
    EXPECT_EQ(spaced.lines.size(), 2u);
    EXPECT_TRUE(spaced.fits);
    EXPECT_TRUE(eng::layoutText("黑糖珍珠鲜奶", s, {0, 0, 50, 200}).fits);
    s.bestFit = true;
    s.minSize = 6, s.maxSize = 20;
    auto fit = eng::layoutText("Strawberry", s, {0, 0, 60, 200});
    EXPECT_TRUE(fit.fits);
    EXPECT_EQ(fit.lines.size(), 1u);
    EXPECT_LT(fit.fontSizeUsed, 20);
}

TEST_F(TextFixture, PreferredSizesAndLineSpacing) {
    float w1 = eng::preferredWidth("ab", s), w2 = eng::preferredWidth("abab", s);
    EXPECT_NEAR(w2, 2 * w1, 1.5f);
    EXPECT_NEAR(eng::preferredWidth("<b></b>ab<color=red></color>", s), w1, 1e-3);
    float h1 = eng::preferredHeight("a\nb", s, 0);
    s.lineSpacing = 2;
    EXPECT_NEAR(eng::preferredHeight("a\nb", s, 0), 2 * h1, 1e-3);
}

TEST(TextHelpers, Utf8ColoursAndFormatting) {
    EXPECT_EQ(eng::codePointCount("奶茶ab"), 4u);
    EXPECT_EQ(eng::encodeUtf8(eng::decodeUtf8("奶茶 ok")), "奶茶 ok");
    eng::Color c;
    EXPECT_TRUE(eng::parseTextColor("#00FF0080", c));
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_FALSE(eng::parseTextColor("#12345", c));
    EXPECT_EQ(eng::stripTags("<b>x</b><color=red>y</color><u>"), "xy<u>");
    EXPECT_EQ(eng::formatText("{0}/{1} {x} {5} {{0}}", {"3", "9"}), "3/9 {x} {5} {0}");
}

}  // namespace
