// Pictures in each pixel layout a content PNG comes in decode to the same straight RGBA8,
// rows top to bottom.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/media.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The surface written as a PNG by the image library, as a file's bytes.
Pixels png(SDL_Surface* s) {
    Pixels buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    return buffer;
}

Pixels decoded(const Pixels& file) {
    std::string error;
    auto img = eng::media::decodeImage(file, error);
    EXPECT_TRUE(img) << error;
    if (!img) return {};
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->height, 2);
    return img->rgba;
}

// Six pixels, row by row: opaque primaries, half and fully transparent ones.
const Pixels kRgba = {255, 0,  0,  255, 0,  255, 0,  255, 0,   0,   255, 255,
                      10,  20, 30, 128, 40, 50,  60, 0,   255, 255, 255, 255};

TEST(ImageDecode, EveryPixelLayoutGivesStraightRgbaTopDown) {
    {
        SCOPED_TRACE("RGBA");
        Pixels px = kRgba;
        Surface s(
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32));
        EXPECT_EQ(decoded(png(s.get())), kRgba);
    }
    {
        SCOPED_TRACE("RGB: opaque");
        Pixels px;
        Pixels want = kRgba;
        for (std::size_t i = 0; i < kRgba.size(); i += 4) {
            px.insert(px.end(), {kRgba[i], kRgba[i + 1], kRgba[i + 2]});
            want[i + 3] = 255;
        }
        Surface s(
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 3, 2, 24, 9, SDL_PIXELFORMAT_RGB24));
        EXPECT_EQ(decoded(png(s.get())), want);
    }
    {
        SCOPED_TRACE("palette");
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8));
        const SDL_Color colours[3] = {{0, 0, 0, 255}, {200, 100, 50, 255}, {5, 6, 7, 255}};
        SDL_SetPaletteColors(s->format->palette, colours, 0, 3);
        const std::uint8_t index[6] = {1, 2, 0, 2, 1, 0};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                static_cast<std::uint8_t*>(s->pixels)[y * s->pitch + x] = index[y * 3 + x];
        const Pixels want = {200, 100, 50, 255, 5,   6,   7,  255, 0, 0, 0, 255,
                             5,   6,   7,  255, 200, 100, 50, 255, 0, 0, 0, 255};
        EXPECT_EQ(decoded(png(s.get())), want);
    }
}

// Bytes that are no whole picture are refused with the reason, never half decoded: a file cut
// short, one that is not a PNG, a header claiming more pixels than any content picture holds.
TEST(ImageDecode, DamagedOrOversizedPicturesAreRefused) {
    Pixels px = kRgba;
    Surface s(SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32));
    const Pixels whole = png(s.get());
    Pixels huge = whole;
    huge[16] = 0, huge[17] = 1, huge[18] = 0, huge[19] = 0;  // 65,536 pixels wide
    const std::pair<const char*, Pixels> cases[] = {
        {"cut short", {whole.begin(), whole.end() - 20}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0}},
        {"too wide", huge},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(eng::media::decodeImage(bytes, error)) << name;
        EXPECT_EQ(error.rfind("image does not decode: ", 0), 0u) << name << ": " << error;
    }
}

}  // namespace
