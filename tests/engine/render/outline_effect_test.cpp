#include <gtest/gtest.h>

#include "engine/core/player.h"
#include "engine/render/render.h"

namespace {

// An atlas of two 32x32 cells: a white glyph square (8 texels of margin) on the left and a
// solid red neighbour on the right.
std::shared_ptr<eng::Texture> twoGlyphAtlas() {
    auto t = std::make_shared<eng::Texture>();
    t->width = 64, t->height = 32;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            bool glyph = x >= 8 && x < 24 && y >= 8 && y < 24;
            std::uint8_t a = x >= 32 ? 255 : glyph ? 255 : 0;
            std::uint8_t g = x >= 32 ? 0 : 255;
            t->pixels.insert(t->pixels.end(), {255, g, g, a});
        }
    return t;
}

TEST(OutlineEffect, RingAroundTheGlyphAndNothingOfItsNeighbour) {
    eng::Player player({.headless = true, .logToFile = false});
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 120, .height = 120});
    auto atlas = twoGlyphAtlas();
    auto m = eng::makeMaterial("Tool/MyOutline");
    m->setColor("_OutlineColor", {0, 0, 1, 1});
    m->setFloat("_OutlineWidth", 6);
    // The cell drawn over 20..100 (the glyph over 40..80), widened by a quarter on every side:
    // its uvs reach into the red neighbour, but the bounds keep it to the left cell.
    eng::Vec4 bounds{0, 0, 0.5f, 1};
    auto v = [&](float x, float y, float u, float vv) {
        return eng::Vertex{{x, y}, eng::Color::white(), {u, vv}, bounds, false};
    };
    eng::DrawBatch b{atlas, m, {}};
    eng::addQuad(b.vertices, v(0, 0, -0.125f, 1.25f), v(120, 0, 0.625f, 1.25f),
                 v(120, 120, 0.625f, -0.25f), v(0, 120, -0.125f, -0.25f));
    struct Probe {
        int x, y;  // from the top-left
        const char* what;
        float r, g, b;
        bool shadowOnly = false;
    } probes[] = {
        {60, 60, "glyph centre", 1, 1, 1},
        {60, 37, "ring above the glyph", 0, 0, 1},
        {60, 83, "ring below the glyph", 0, 0, 1},
        {37, 60, "ring left of the glyph", 0, 0, 1},
        {110, 60, "where the neighbour would show", 0, 0, 0},
        {5, 5, "outside everything", 0, 0, 0},
        {89, 60, "shadow beyond the ring", 0, 1, 0, true},
    };
    for (int shadow = 0; shadow < 2; ++shadow) {
        r.clear(eng::Color::black());
        if (shadow) {
            // A shadow copy moved 12 to the right draws first, in its own colour.
            eng::DrawBatch s = b;
            s.vertices.clear();
            for (auto vert : b.vertices) {
                vert.pos.x += 12;
                vert.color = {0, 1, 0, 1};
                vert.shadow = true;
                s.vertices.push_back(vert);
            }
            s.vertices.insert(s.vertices.end(), b.vertices.begin(), b.vertices.end());
            r.drawBatch(s);
        } else {
            r.drawBatch(b);
        }
        for (auto& p : probes) {
            if (p.shadowOnly && !shadow) continue;
            eng::Color c = r.pixel(p.x, p.y);
            EXPECT_NEAR(c.r, p.r, 0.15f) << p.what;
            EXPECT_NEAR(c.g, p.g, 0.15f) << p.what;
            EXPECT_NEAR(c.b, p.b, 0.15f) << p.what;
        }
    }
}

// A glyph quad widened past its atlas cell is clipped back to the cell; where the cell touches
// the atlas's edge the clipped coordinates land a hair outside 0..1. The glyph still draws
// (once, the whole batch was refused and the text vanished).
TEST(OutlineEffect, AGlyphAtTheAtlasEdgeStillDraws) {
    eng::Player player({.headless = true, .logToFile = false});
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 120, .height = 120});
    auto atlas = twoGlyphAtlas();
    auto m = eng::makeMaterial("Tool/MyOutline");
    m->setColor("_OutlineColor", {0, 0, 1, 1});
    m->setFloat("_OutlineWidth", 2);
    // The left cell touches the atlas's top, bottom and left edges.
    const eng::Vec4 bounds{0, 0, 0.5f, 1};
    for (float widen : {0.1f, 0.13f, 0.17f, 0.21f, 0.3f, 0.37f}) {
        SCOPED_TRACE(widen);
        auto v = [&](float x, float y, float u, float vv) {
            return eng::Vertex{{x, y}, eng::Color::white(), {u, vv}, bounds, false};
        };
        float du = 0.5f * widen, dv = widen;
        eng::DrawBatch b{atlas, m, {}};
        eng::addQuad(b.vertices, v(7.3f, 9.1f, -du, 1 + dv), v(113.9f, 9.1f, 0.5f + du, 1 + dv),
                     v(113.9f, 111.7f, 0.5f + du, -dv), v(7.3f, 111.7f, -du, -dv));
        r.clear(eng::Color::black());
        r.drawBatch(b);
        eng::Color c = r.pixel(60, 60);
        EXPECT_GT(c.r, 0.85f);
        EXPECT_GT(c.g, 0.85f);
    }
}

// The outline's width is in the text's own units: a batch drawn at two pixels per unit rings
// its glyphs twice as wide.
TEST(OutlineEffect, RingWidthFollowsTheUnitScale) {
    eng::Player player({.headless = true, .logToFile = false});
    eng::Renderer& r = eng::startRenderer(player, {.headless = true, .width = 120, .height = 120});
    auto atlas = twoGlyphAtlas();
    auto m = eng::makeMaterial("Tool/MyOutline");
    m->setColor("_OutlineColor", {0, 0, 1, 1});
    m->setFloat("_OutlineWidth", 3);
    const eng::Vec4 bounds{0, 0, 0.5f, 1};
    auto v = [&](float x, float y, float u, float vv) {
        return eng::Vertex{{x, y}, eng::Color::white(), {u, vv}, bounds, false};
    };
    // The glyph over 40..80 as in the first case.
    for (float scale : {1.f, 2.f}) {
        SCOPED_TRACE(scale);
        eng::DrawBatch b{atlas, m, {}};
        b.unitScale = scale;
        eng::addQuad(b.vertices, v(0, 0, -0.125f, 1.25f), v(120, 0, 0.625f, 1.25f),
                     v(120, 120, 0.625f, -0.25f), v(0, 120, -0.125f, -0.25f));
        r.clear(eng::Color::black());
        r.drawBatch(b);
        // Two pixels out: ringed either way; five out: only six pixels wide.
        EXPECT_GT(r.pixel(60, 38).b, 0.8f);
        if (scale == 1)
            EXPECT_LT(r.pixel(60, 35).b, 0.2f);
        else
            EXPECT_GT(r.pixel(60, 35).b, 0.8f);
    }
}

}  // namespace
