// The software rasteriser's quads drawn as texture copies and filled rectangles give the
// pixels the triangle filler gives, and what is not such a quad stays triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/log.h"
#include "engine/render/quad_copy.h"
#include "engine/render/render.h"

namespace {

std::shared_ptr<eng::Texture> noise(int w, int h, std::mt19937& rng, bool opaque) {
    auto t = std::make_shared<eng::Texture>();
    t->width = w, t->height = h;
    t->pixels.resize(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < t->pixels.size(); ++i)
        t->pixels[i] = (opaque && i % 4 == 3) ? 255 : static_cast<std::uint8_t>(rng() % 256);
    return t;
}

struct Case {
    const char* what;
    bool textured;
    bool opaque;
    bool tinted;
    float scale;  // pixels per texel
    bool additive;
    bool copied;    // whether any of its quads can be a copy
    int tolerance;  // grey levels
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
        {"plain colour", false, true, false, 1, false, true, 0},
        // SDL blends a translucent filled rectangle by other roundings: kept as triangles.
        {"translucent colour", false, false, false, 1, false, false, 0},
        {"additive colour", false, false, false, 1, true, true, 0},
        {"opaque texels at their size", true, true, false, 1, false, true, 0},
        {"opaque texels tinted", true, true, true, 1, false, true, 0},
        {"translucent texels tinted", true, false, true, 1, false, true, 0},
        // Untinted, SDL's copy blends translucent texels by its own rounding.
        {"translucent texels untinted", true, false, false, 1, false, true, 2},
        {"opaque texels enlarged", true, true, false, 2.37f, false, true, 0},
        {"opaque texels reduced", true, true, true, 0.61f, false, true, 0},
        {"translucent texels additive", true, false, true, 1.5f, true, true, 0},
    };
    eng::Renderer r({.headless = true, .width = 160, .height = 120});
    ASSERT_TRUE(r.ok());
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        auto tex = c.textured ? noise(24, 20, rng, c.opaque) : nullptr;
        auto material = c.additive ? eng::makeMaterial("additive") : nullptr;
        eng::DrawBatch batch{tex, material, {}};
        for (int q = 0; q < 12; ++q) {
            std::uniform_real_distribution<float> at(-8, 140), frac(0, 1);
            const int sx = static_cast<int>(rng() % 12), sy = static_cast<int>(rng() % 10);
            const int sw = 1 + static_cast<int>(rng() % 12), sh = 1 + static_cast<int>(rng() % 10);
            const float w = static_cast<float>(sw) * c.scale + frac(rng),
                        h = static_cast<float>(sh) * c.scale + frac(rng);
            const float x = at(rng), y = at(rng) * 0.8f;
            eng::Color col = c.tinted
                                 ? eng::Color{frac(rng), frac(rng), frac(rng), frac(rng)}
                                 : eng::Color{1, 1, 1, c.opaque || c.textured ? 1.f : frac(rng)};
            const float u0 = c.textured ? float(sx) / 24 : 0,
                        u1 = c.textured ? float(sx + sw) / 24 : 0;
            const float v0 = c.textured ? float(sy) / 20 : 0,
                        v1 = c.textured ? float(sy + sh) / 20 : 0;
            eng::addQuad(batch.vertices, {{x, y}, col, {u0, v1}}, {{x + w, y}, col, {u1, v1}},
                         {{x + w, y + h}, col, {u1, v0}}, {{x, y + h}, col, {u0, v0}});
        }
        std::vector<std::uint8_t> pictures[2];
        std::int64_t copied[2] = {};
        for (int copies = 0; copies < 2; ++copies) {
            r.setQuadCopies(copies == 1);
            r.clear({0.1f, 0.3f, 0.5f, 0.8f});
            const auto before = r.copiedQuads();
            r.drawBatch(batch);
            copied[copies] = r.copiedQuads() - before;
            pictures[copies] = r.readPixels();
        }
        EXPECT_EQ(copied[0], 0) << c.what;
        EXPECT_EQ(copied[1] > 0, c.copied) << c.what << ": " << copied[1] << " of 12 copied";
        const Difference d = compare(pictures[0], pictures[1]);
        EXPECT_LE(d.max, c.tolerance) << c.what << ": " << d.differ << " pixels differ";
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
