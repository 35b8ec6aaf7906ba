// The software rasteriser's quads drawn as texture copies and filled rectangles give the
// pixels the triangle filler gives, and what is not such a quad stays triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/render/quad_copy.h"
#include "engine/render/render.h"
#include "tests/engine/render/both_ways.h"

namespace {

enum class Texels { None, Noise, Opaque, Blocks, Flat };

// Noise shows any texel picked otherwise; blocks of equal texels (a stretched panel's middle)
// and one flat texel let a copy pick a neighbour that is the same.
std::shared_ptr<eng::Texture> texture(Texels kind, int w, int h, std::mt19937& rng) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w, t->height = h;
    t->pixels.resize(static_cast<std::size_t>(w * h * 4));
    std::uint8_t flat[4] = {200, 120, 40, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) {
                auto& px = t->pixels[static_cast<std::size_t>((y * w + x) * 4 + k)];
                if (kind == Texels::Flat)
                    px = flat[k];
                else if (kind == Texels::Blocks)
                    px =
                        k == 3 ? 255 : static_cast<std::uint8_t>((x / 6 * 7 + y / 5 * 13 + k) * 37);
                else
                    px = (kind == Texels::Opaque && k == 3)
                             ? 255
                             : static_cast<std::uint8_t>(rng() % 256);
            }
    return t;
}

struct Case {
    const char* what;
    Texels texels;
    bool tinted;
    bool translucent;  // the quad's colour
    float scale;       // pixels per texel
    bool lessOne;      // one pixel less than its texels wide and high: a copy at its size
    bool additive;
    bool copied;  // whether any of its quads can be a copy
};

struct Difference {
    int max = 0;
    std::int64_t differ = 0, overOne = 0, pixels = 0;
};

Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int m = 0;
        for (int k = 0; k < 4; ++k) m = std::max(m, std::abs(int(a[i + k]) - int(b[i + k])));
        d.max = std::max(d.max, m);
        d.differ += m > 0;
        d.overOne += m > 1;
        ++d.pixels;
    }
    return d;
}

// Quads of a case at random fractional places and sizes, drawn both ways over a background.
TEST(QuadCopies, GiveTheTriangleFillersPixels) {
    eng::log::setConsole(false);
    const Case cases[] = {
        {"plain colour", Texels::None, false, false, 1, false, false, true},
        // SDL blends a translucent filled rectangle by other roundings: kept as triangles.
        {"translucent colour", Texels::None, false, true, 1, false, false, false},
        {"additive colour", Texels::None, false, true, 1, false, true, true},
        {"opaque texels at their size", Texels::Opaque, false, false, 1, false, false, true},
        {"opaque texels tinted", Texels::Opaque, true, false, 1, false, false, true},
        {"opaque texels unscaled", Texels::Opaque, false, false, 1, true, false, true},
        {"opaque texels tinted unscaled", Texels::Opaque, true, false, 1, true, false, true},
        {"translucent texels tinted", Texels::Noise, true, false, 1, false, false, true},
        {"translucent texels untinted", Texels::Noise, false, false, 1, false, false, true},
        // Unscaled and unmodulated, SDL's copy blends by its own rounding; the renderer's own
        // copy into the headless target rounds as the filler does.
        {"translucent texels unscaled", Texels::Noise, false, false, 1, true, false, true},
        {"translucent texels tinted unscaled", Texels::Noise, true, true, 1, true, false, true},
        {"opaque texels enlarged", Texels::Opaque, false, false, 2.37f, false, false, true},
        {"opaque texels reduced", Texels::Opaque, true, false, 0.61f, false, false, true},
        {"translucent texels additive", Texels::Noise, true, true, 1.5f, false, true, true},
        {"blocks enlarged", Texels::Blocks, false, false, 5.3f, false, false, true},
        {"blocks reduced", Texels::Blocks, false, true, 0.7f, false, false, true},
        {"one texel enlarged", Texels::Flat, false, false, 9.1f, false, false, true},
        {"one texel tinted", Texels::Flat, true, false, 3.3f, false, false, true},
        {"one texel translucent", Texels::Flat, true, true, 3.3f, false, false, true},
    };
    eng::Renderer r({.headless = true, .width = 160, .height = 120});
    ASSERT_TRUE(r.ok());
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        const bool textured = c.texels != Texels::None;
        auto tex = textured ? texture(c.texels, 24, 20, rng) : nullptr;
        auto material = c.additive ? eng::makeMaterial("additive") : nullptr;
        eng::DrawBatch batch{tex, material, {}};
        for (int q = 0; q < 16; ++q) {
            std::uniform_real_distribution<float> at(-8, 140), frac(0, 1);
            const int sx = static_cast<int>(rng() % 12), sy = static_cast<int>(rng() % 10);
            const int sw = 2 + static_cast<int>(rng() % 11), sh = 2 + static_cast<int>(rng() % 9);
            const float w = c.lessOne ? float(sw - 1) + frac(rng) * 0.99f
                                      : static_cast<float>(sw) * c.scale + frac(rng),
                        h = c.lessOne ? float(sh - 1)
                                      : static_cast<float>(sh) * c.scale + frac(rng);
            // Whole pixels for the sizes at one texel less: the snapped quad keeps its size.
            const float x = c.lessOne ? std::floor(at(rng)) : at(rng),
                        y = c.lessOne ? std::floor(at(rng) * 0.8f) : at(rng) * 0.8f;
            const float a = c.translucent ? frac(rng) : 1.f;
            eng::Color col =
                c.tinted ? eng::Color{frac(rng), frac(rng), frac(rng), a} : eng::Color{1, 1, 1, a};
            const float u0 = textured ? float(sx) / 24 : 0, u1 = textured ? float(sx + sw) / 24 : 0;
            const float v0 = textured ? float(sy) / 20 : 0, v1 = textured ? float(sy + sh) / 20 : 0;
            eng::addQuad(batch.vertices, {{x, y}, col, {u0, v1}}, {{x + w, y}, col, {u1, v1}},
                         {{x + w, y + h}, col, {u1, v0}}, {{x, y + h}, col, {u0, v0}});
        }
        const auto [pictures, copied, drawn] =
            eng::test::drawBothWays(r, batch, {0.1f, 0.3f, 0.5f, 0.8f});
        EXPECT_EQ(copied[0], 0) << c.what;
        EXPECT_EQ(copied[1] > 0, c.copied) << c.what << ": " << copied[1] << " of 16 copied";
        const Difference d = compare(pictures[0], pictures[1]);
        EXPECT_EQ(d.max, 0) << c.what << ": " << d.differ << " pixels differ";
    }
}

// A quad too big for the filler in one piece is cut into triangles that pick texels by their
// own rounding: copied whole only when one texel fills it, otherwise as the pieces the filler
// cuts it into (those off the target left out).
TEST(QuadCopies, QuadsTheFillerCutsGiveItsPixels) {
    eng::log::setConsole(false);
    eng::Renderer r({.headless = true, .width = 520, .height = 40});
    ASSERT_TRUE(r.ok());
    std::mt19937 rng(3);
    for (Texels kind : {Texels::Noise, Texels::Blocks, Texels::Flat}) {
        auto tex = texture(kind, 128, 64, rng);
        // Rows of one texel each (a panel's top edge, stretched along it): any column picked
        // shows the same, so only the rows picked tell copies from the cut triangles.
        if (kind == Texels::Blocks)
            for (int y = 0; y < 64; ++y)
                for (int x = 1; x < 128; ++x)
                    std::copy_n(&tex->pixels[std::size_t(y * 128) * 4], 4,
                                &tex->pixels[std::size_t(y * 128 + x) * 4]);
        eng::DrawBatch batch{tex, nullptr, {}};
        const eng::Color white = eng::Color::white();
        // 400 pixels over 60 texels, 25 pixels over 50.
        eng::addQuad(batch.vertices, {{10, 5}, white, {52 / 128.f, 52 / 64.f}},
                     {{410, 5}, white, {112 / 128.f, 52 / 64.f}},
                     {{410, 30}, white, {112 / 128.f, 2 / 64.f}},
                     {{10, 30}, white, {52 / 128.f, 2 / 64.f}});
        // 800 pixels over 100 texels, cut twice each way, a quarter of it left of the target.
        eng::addQuad(batch.vertices, {{-300, 31}, white, {10 / 128.f, 60 / 64.f}},
                     {{500, 31}, white, {110 / 128.f, 60 / 64.f}},
                     {{500, 39}, white, {110 / 128.f, 54 / 64.f}},
                     {{-300, 39}, white, {10 / 128.f, 54 / 64.f}});
        const auto both = eng::test::drawBothWays(r, batch, {0.1f, 0.3f, 0.5f, 1});
        const Difference d = compare(both.pictures[0], both.pictures[1]);
        EXPECT_EQ(d.max, 0) << int(kind) << ": " << d.differ << " pixels differ";
        EXPECT_EQ(both.copied[1], kind == Texels::Flat ? 2 : 4 + 12) << int(kind);
    }
}

// Triangles wholly off the target or wholly transparent change no pixel: they are not drawn.
TEST(QuadCopies, UnseenTrianglesAreNotDrawn) {
    eng::log::setConsole(false);
    eng::Renderer r({.headless = true, .width = 64, .height = 48});
    ASSERT_TRUE(r.ok());
    std::mt19937 rng(5);
    auto tex = texture(Texels::Noise, 16, 16, rng);
    const eng::Color clear{1, 1, 1, 0}, red{1, 0, 0, 1};
    struct {
        const char* what;
        eng::Vec2 at;
        eng::Color color;
        bool seen;
    } cases[] = {
        {"transparent", {10, 10}, clear, false},
        {"left of the target", {-30.5f, 10}, red, false},
        {"right of the target", {65, 10}, red, false},
        {"below the target", {10, -21.5f}, red, false},
        {"above the target", {10, 48}, red, false},
        {"one pixel column in", {-18.5f, 10}, red, true},
        {"one pixel row in", {10, 47.f}, red, true},
    };
    for (auto withTexture : {false, true})
        for (const auto& c : cases) {
            eng::DrawBatch batch{withTexture ? tex : nullptr, nullptr, {}};
            // Rotated a little, so that no copy takes it.
            const eng::Vec2 p = c.at;
            eng::addQuad(
                batch.vertices, {p, c.color, {0, 1}}, {p + eng::Vec2{20, 1}, c.color, {1, 1}},
                {p + eng::Vec2{19, 21}, c.color, {1, 0}}, {p + eng::Vec2{-1, 20}, c.color, {0, 0}});
            const auto [pictures, copied, drawn] =
                eng::test::drawBothWays(r, batch, {0.2f, 0.4f, 0.6f, 1});
            EXPECT_EQ(compare(pictures[0], pictures[1]).max, 0) << c.what;
            EXPECT_EQ(drawn[1] > 0, c.seen) << c.what << (withTexture ? " textured" : "");
        }
}

// What a later opaque colour quad covers wholly (the clear, a screen filled under another) is
// not drawn on the software rasteriser; anything less than that is.
TEST(QuadCopies, AScreenCoveredByALaterOpaqueQuadIsNotDrawn) {
    eng::log::setConsole(false);
    const float w = 64, h = 48;
    const eng::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, halfBlue{0, 0, 1, 0.5f};
    struct {
        const char* what;
        eng::Vec2 at, size;
        eng::Color color;
        bool additive;
        bool covers;
    } cases[] = {
        {"opaque over the whole target", {0, 0}, {w, h}, blue, false, true},
        {"reaching past the target", {-3.5f, -2}, {w + 9, h + 5}, blue, false, true},
        {"translucent", {0, 0}, {w, h}, halfBlue, false, false},
        {"added", {0, 0}, {w, h}, blue, true, false},
        {"a column short", {1, 0}, {w - 1, h}, blue, false, false},
        {"a row short", {0, 0}, {w, h - 1}, blue, false, false},
    };
    auto quad = [](eng::DrawBatch& b, eng::Vec2 p, eng::Vec2 s, eng::Color c) {
        eng::addQuad(b.vertices, {p, c, {0, 1}}, {{p.x + s.x, p.y}, c, {1, 1}}, {p + s, c, {1, 0}},
                     {{p.x, p.y + s.y}, c, {0, 0}});
    };
    for (const auto& c : cases) {
        eng::Renderer r({.headless = true,
                         .width = int(w),
                         .height = int(h),
                         .clearColor = {0.2f, 0.7f, 0.1f, 0.6f}});
        ASSERT_TRUE(r.ok());
        // Under it a full red screen and a rotated translucent triangle; over it a small quad.
        r.addSource([&](eng::RenderQueue& q) {
            auto& under = q.push({0, 0, 0, q.nextSequence()});
            quad(q.addBatch(under, nullptr, nullptr), {0, 0}, {w, h}, red);
            auto& tri = q.addBatch(under, nullptr, nullptr);
            tri.vertices = {{{3, 4}, halfBlue}, {{40, 9}, halfBlue}, {{20, 30}, halfBlue}};
            auto& cover = q.push({0, 0, 1, q.nextSequence()});
            auto material = c.additive ? eng::makeMaterial("additive") : nullptr;
            quad(q.addBatch(cover, nullptr, material), c.at, c.size, c.color);
            auto& top = q.push({0, 0, 2, q.nextSequence()});
            quad(q.addBatch(top, nullptr, nullptr), {10, 10}, {12, 7}, {1, 1, 0, 1});
        });
        std::vector<std::uint8_t> pictures[2];
        std::int64_t copied[2] = {};
        for (int copies = 0; copies < 2; ++copies) {
            r.setQuadCopies(copies == 1);
            r.invalidate();
            const auto before = r.copiedQuads();
            r.renderFrame(float(copies));
            pictures[copies] = r.readPixels();
            copied[copies] = r.copiedQuads() - before;
        }
        EXPECT_EQ(compare(pictures[0], pictures[1]).max, 0) << c.what;
        // The red screen is a filled rectangle unless it is left out, the cover one unless it
        // is translucent (its blending rounds otherwise: triangles), the top one always.
        const bool coverCopied = c.additive || c.color.a == 1;
        EXPECT_EQ(copied[1], (c.covers ? 0 : 1) + (coverCopied ? 1 : 0) + 1) << c.what;
    }
}

// Quads that are not plain rectangles on the target keep their triangles.
TEST(QuadCopies, RotatedFlippedShadedAndOtherDiagonalStayTriangles) {
    const eng::Color white = eng::Color::white();
    auto quad = [&](eng::Vec2 bl, eng::Vec2 br, eng::Vec2 tr, eng::Vec2 tl, eng::Vec2 uvMin,
                    eng::Vec2 uvMax, eng::Color top = eng::Color::white()) {
        std::vector<eng::Vertex> v;
        eng::addQuad(v, {bl, white, {uvMin.x, uvMax.y}}, {br, white, {uvMax.x, uvMax.y}},
                     {tr, top, {uvMax.x, uvMin.y}}, {tl, top, {uvMin.x, uvMin.y}});
        return v;
    };
    eng::QuadCopy q;
    auto plain = quad({1, 2}, {11, 2}, {11, 8}, {1, 8}, {0, 0}, {1, 1});
    ASSERT_TRUE(eng::quadCopy(plain.data(), 20, {}, q));
    EXPECT_EQ(q.x0, 1);
    EXPECT_EQ(q.x1, 11);
    EXPECT_EQ(q.y0, 12);  // y down: the top edge at 20 - 8
    EXPECT_EQ(q.y1, 18);
    struct {
        const char* what;
        std::vector<eng::Vertex> v;
    } kept[] = {
        {"rotated", quad({1, 2}, {11, 4}, {9, 12}, {-1, 10}, {0, 0}, {1, 1})},
        {"flipped in x", quad({1, 2}, {11, 2}, {11, 8}, {1, 8}, {1, 0}, {0, 1})},
        {"flipped in y", quad({1, 2}, {11, 2}, {11, 8}, {1, 8}, {0, 1}, {1, 0})},
        {"shaded", quad({1, 2}, {11, 2}, {11, 8}, {1, 8}, {0, 0}, {1, 1}, {1, 0, 0, 1})},
        {"empty", quad({1, 2}, {1, 2}, {1, 8}, {1, 8}, {0, 0}, {1, 1})},
    };
    for (auto& k : kept) EXPECT_FALSE(eng::quadCopy(k.v.data(), 20, {}, q)) << k.what;
    // The same rectangle cut along the other diagonal: the filler draws other edges.
    std::vector<eng::Vertex> other = {plain[4], plain[0], plain[1], plain[1], plain[2], plain[4]};
    EXPECT_FALSE(eng::quadCopy(other.data(), 20, {}, q));
}

}  // namespace
