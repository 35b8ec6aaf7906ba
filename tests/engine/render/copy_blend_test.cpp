// The renderer's own copy into the software target gives, byte for byte, the pixels the
// software renderer's copy gives for the same texels, rectangles, colour and blending.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/copy_blend.h"

namespace {

constexpr int kTexW = 24, kTexH = 20, kW = 64, kH = 48;

// Texel alphas: every one 255, every one 0, or any (0 and 255 among them).
enum class Alpha { Opaque, Clear, Any };

struct Box {
    int x0, y0, x1, y1;
};

struct Case {
    const char* what;
    Box texels;  // the source rectangle, texels [x0, x1) x [y0, y1)
    Box pixels;  // target pixels, before cutting to the target
    std::uint8_t rgba[4];
    eng::CopyBlend blend;
    Alpha alpha = Alpha::Any;
    Box clip = {0, 0, kW, kH};  // what a part redraw lets it change
};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

SDL_BlendMode sdlBlend(eng::CopyBlend b) {
    return b == eng::CopyBlend::Replace ? SDL_BLENDMODE_NONE
           : b == eng::CopyBlend::Add   ? SDL_BLENDMODE_ADD
                                        : SDL_BLENDMODE_BLEND;
}

TEST(CopyBlend, GivesTheSoftwareRenderersCopyPixels) {
    using B = eng::CopyBlend;
    const Case cases[] = {
        {"unscaled, tinted", {2, 3, 14, 12}, {5, 7, 17, 16}, {200, 90, 30, 255}, B::Blend},
        {"unscaled, translucent", {0, 0, 24, 20}, {30, 20, 54, 40}, {255, 255, 255, 130}, B::Blend},
        {"enlarged", {3, 2, 10, 7}, {4, 3, 41, 40}, {255, 255, 255, 255}, B::Blend},
        {"reduced", {0, 0, 24, 20}, {10, 9, 21, 17}, {255, 255, 255, 255}, B::Blend},
        {"reduced, tinted, translucent",
         {1, 1, 23, 19},
         {2, 30, 15, 44},
         {74, 58, 42, 240},
         B::Blend},
        {"stretched one way, reduced the other",
         {5, 0, 8, 20},
         {0, 0, 60, 13},
         {245, 210, 180, 255},
         B::Blend},
        {"cut at the left and top",
         {0, 0, 24, 20},
         {-9, -5, 30, 25},
         {250, 250, 250, 200},
         B::Blend},
        {"cut at the right and bottom",
         {0, 0, 24, 20},
         {40, 30, 77, 61},
         {255, 255, 255, 255},
         B::Blend},
        {"cut on every side", {2, 2, 22, 18}, {-20, -17, 90, 70}, {128, 255, 64, 255}, B::Blend},
        {"alpha mod zero", {0, 0, 24, 20}, {3, 3, 40, 30}, {255, 255, 255, 0}, B::Blend},
        {"clear texels",
         {0, 0, 24, 20},
         {3, 3, 40, 30},
         {90, 255, 255, 255},
         B::Blend,
         Alpha::Clear},
        {"opaque texels blended",
         {4, 4, 14, 14},
         {8, 8, 23, 19},
         {255, 255, 255, 255},
         B::Blend,
         Alpha::Opaque},
        {"opaque texels, opaque colour, replaced",
         {0, 0, 24, 20},
         {1, 2, 48, 33},
         {240, 200, 255, 255},
         B::Replace,
         Alpha::Opaque},
        {"replaced unscaled",
         {0, 0, 24, 20},
         {1, 2, 25, 22},
         {255, 255, 255, 255},
         B::Replace,
         Alpha::Opaque},
        {"added", {0, 0, 24, 20}, {6, 5, 40, 31}, {255, 255, 255, 255}, B::Add},
        {"added, tinted, translucent, cut",
         {0, 0, 24, 20},
         {-7, 20, 33, 55},
         {120, 200, 255, 77},
         B::Add},
        {"added unscaled", {3, 3, 19, 15}, {6, 5, 22, 17}, {255, 255, 255, 255}, B::Add},
        {"enlarged, clipped inside",
         {3, 2, 10, 7},
         {4, 3, 41, 40},
         {255, 255, 255, 255},
         B::Blend,
         Alpha::Any,
         {9, 11, 30, 27}},
        {"reduced, tinted, clipped across its edges",
         {0, 0, 24, 20},
         {10, 9, 31, 27},
         {200, 180, 90, 230},
         B::Blend,
         Alpha::Any,
         {0, 14, 20, 48}},
        {"stretched, added, clipped at its corner",
         {5, 0, 8, 20},
         {0, 0, 60, 13},
         {120, 200, 255, 77},
         B::Add,
         Alpha::Any,
         {33, 6, 64, 48}},
        {"clipped off",
         {0, 0, 24, 20},
         {3, 3, 40, 30},
         {255, 255, 255, 255},
         B::Blend,
         Alpha::Any,
         {41, 31, 64, 48}},
    };
    // The headless target's byte order and a window surface's (blue first, no alpha).
    struct Format {
        Uint32 sdl;
        bool blueFirst;
    };
    for (const Format format :
         {Format{SDL_PIXELFORMAT_RGBA32, false}, Format{SDL_PIXELFORMAT_RGB888, true}}) {
        std::mt19937 rng(7);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(SDL_GetPixelFormatName(format.sdl));
            std::vector<std::uint8_t> texels(std::size_t{kTexW} * kTexH * 4);
            for (std::size_t i = 0; i < texels.size(); ++i) {
                const auto v = static_cast<std::uint8_t>(rng());
                const bool alphaByte = i % 4 == 3;
                texels[i] = !alphaByte                 ? v
                            : c.alpha == Alpha::Opaque ? 255
                            : c.alpha == Alpha::Clear  ? 0
                            : v < 40                   ? 0
                            : v > 215                  ? 255
                                                       : v;
            }
            std::vector<std::uint8_t> under(std::size_t{kW} * kH * 4);
            for (auto& b : under) b = static_cast<std::uint8_t>(rng());

            // The software renderer's copy of the same rectangles.
            std::unique_ptr<SDL_Surface, SurfaceFree> target(
                SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format.sdl));
            ASSERT_TRUE(target);
            std::unique_ptr<SDL_Renderer, RendererFree> r(SDL_CreateSoftwareRenderer(target.get()));
            ASSERT_TRUE(r);
            std::unique_ptr<SDL_Texture, TextureFree> tex(SDL_CreateTexture(
                r.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH));
            ASSERT_TRUE(tex);
            SDL_UpdateTexture(tex.get(), nullptr, texels.data(), kTexW * 4);
            SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(tex.get(), sdlBlend(c.blend));
            SDL_SetTextureColorMod(tex.get(), c.rgba[0], c.rgba[1], c.rgba[2]);
            SDL_SetTextureAlphaMod(tex.get(), c.rgba[3]);
            for (int y = 0; y < kH; ++y)
                std::copy_n(&under[std::size_t(y * kW) * 4], kW * 4,
                            static_cast<std::uint8_t*>(target->pixels) + y * target->pitch);

            eng::CopyAxis x, y;
            const Box& t = c.texels;
            ASSERT_TRUE(eng::copyAxis(c.pixels.x0, c.pixels.x1, t.x0, t.x1 - t.x0, kW, x));
            ASSERT_TRUE(eng::copyAxis(c.pixels.y0, c.pixels.y1, t.y0, t.y1 - t.y0, kH, y));
            const SDL_Rect src{x.src, y.src, x.span, y.span}, dst{x.dst, y.dst, x.pixels, y.pixels};
            ASSERT_EQ(SDL_RenderCopy(r.get(), tex.get(), &src, &dst), 0) << SDL_GetError();
            SDL_RenderFlush(r.get());
            // Clipped, the copy's pixels inside the clip as they are in the whole copy.
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px)
                    if (px < c.clip.x0 || px >= c.clip.x1 || py < c.clip.y0 || py >= c.clip.y1)
                        std::copy_n(&under[std::size_t(py * kW + px) * 4], 4,
                                    static_cast<std::uint8_t*>(target->pixels) +
                                        py * target->pitch + px * 4);

            std::vector<std::uint8_t> own = under;
            eng::CopyBlender blender;
            eng::PixelTarget to{own.data(), kW * 4, kW, kH, format.blueFirst};
            to.clip = {c.clip.x0, c.clip.y0, c.clip.x1, c.clip.y1};
            blender.copy(to, {texels.data(), kTexW * 4, kTexW, kTexH},
                         {x.dst, y.dst, x.stretch, y.stretch}, c.rgba, c.blend);

            int worst = 0, differ = 0;
            for (int py = 0; py < kH; ++py)
                for (int px = 0; px < kW; ++px) {
                    const auto* a = static_cast<const std::uint8_t*>(target->pixels) +
                                    py * target->pitch + px * 4;
                    const auto* b = &own[std::size_t(py * kW + px) * 4];
                    int m = 0;
                    // Without alpha the fourth byte shows nothing.
                    for (int k = 0; k < (format.blueFirst ? 3 : 4); ++k)
                        m = std::max(m, std::abs(int(a[k]) - int(b[k])));
                    worst = std::max(worst, m);
                    differ += m > 0;
                }
            EXPECT_EQ(worst, 0) << differ << " pixels differ";
        }
    }
}

}  // namespace
