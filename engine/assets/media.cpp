/*
 * Turns PNG bytes, font glyphs and WAV headers into plain structs, and pictures back into PNG.
 * Pixels travel as tightly packed straight RGBA8, four bytes a pixel with no row padding, which
 * the index arithmetic here relies on. A glyph goes from an SDL surface through fromSurface and
 * crop, while PNG input is decoded by libpng directly into the image buffer. The two WAV functions
 * walk the same chunk list, one to extract playback facts and the other to check that claimed
 * sizes fit the bytes. No state is kept between calls except SDL_ttf's initialisation.
 */
#include "engine/assets/media.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace eng::media {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Copies the surface's pixels and leaves ownership with the caller. The direct conversion is tried
// first; if it is ruled out or fails, the code goes through a converted surface.
Image fromSurface(SDL_Surface* src) {
    Image img{src->w, src->h, {}};
    img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    // Converted straight into the image: a converted copy of a big picture beside the decoded
    // one and the image made three of it at once. A palette or a colour key needs the surface
    // conversion, which turns them into alpha.
    if (!SDL_ISPIXELFORMAT_INDEXED(src->format->format) && !SDL_HasColorKey(src) &&
        SDL_LockSurface(src) == 0) {
        const int done =
            SDL_ConvertPixels(img.width, img.height, src->format->format, src->pixels, src->pitch,
                              SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
        // Unlocked before the result is looked at, so the fallback below also starts with an
        // unlocked surface.
        SDL_UnlockSurface(src);
        if (done == 0) return img;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_LockSurface(rgba.get());
    // Copied row by row because a surface's pitch may exceed width * 4, while the image has no
    // padding between rows.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * img.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(img.width) * 4);
    SDL_UnlockSurface(rgba.get());
    return img;
}

// Finds the bounding box of pixels with nonzero alpha and copies it out. If the visible pixels
// span (2,3) to (5,3), the result is 4x1. A wholly transparent picture comes back at full size.
Image crop(const Image& img) {
    // The bounds start inverted, so the first visible pixel sets all four, and x1 stays -1 when
    // there is none.
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3] != 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return img;
    Image out{x1 - x0 + 1, y1 - y0 + 1, {}};
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4,
                    img.rgba.data() + (static_cast<std::size_t>(y + y0) * img.width + x0) * 4,
                    static_cast<std::size_t>(out.width) * 4);
    return out;
}

std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened to unsigned before its shift, as a value of 0x80 or more shifted by
    // 24 would not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string& error) {
    // The pixel buffer's size comes from the header: refuse a claim no content image makes
    // before the decoder allocates it.
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG has its width at byte 16 and its height at byte 20, hence the 24 bytes needed. Shorter
    // or unrecognised input skips this check and is left for libpng to reject with its own
    // message.
    if (bytes.size() >= 24 && std::memcmp(bytes.data(), kPng, 8) == 0) {
        auto be32 = [&](std::size_t at) {
            return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                   std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        };
        if (be32(16) > kMaxImageSide || be32(20) > kMaxImageSide) {
            error = "image does not decode: " + std::to_string(be32(16)) + "x" +
                    std::to_string(be32(20)) + " pixels exceeds " + std::to_string(kMaxImageSide);
            return std::nullopt;
        }
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Every content picture is a PNG: libpng turns each of its layouts (palette, grey,
    // 16-bit, transparency chunk) into straight RGBA8.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("image does not decode: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE, which depends on it: 100x50 in RGBA needs
    // 20000 bytes.
    png.format = PNG_FORMAT_RGBA;
    Image img{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    img.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
        error = std::string("image does not decode: ") + png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return img;
}

// The encoder hands its output to the callback, which appends it to the vector passed as context.
// The result stays empty if nothing is written.
std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
        },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

// Averages taps * taps bilinear samples spread evenly over each target pixel. Going from 192 to 96
// wide gives sx = 2 and taps = 2, so target column 0 samples source positions 0 and 1.
Image resize(const Image& img, int width, int height) {
    Image out{width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // An empty source has no edge pixel to clamp to, so the result is a transparent picture of the
    // requested size.
    if (img.width == 0 || img.height == 0) return out;
    // Premultiplied while filtering so transparent pixels do not bleed their colour.
    auto px = [&](int x, int y, int c) -> float {
        x = std::clamp(x, 0, img.width - 1), y = std::clamp(y, 0, img.height - 1);
        const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
        // Alpha stays in 0..255 and colour is scaled by it: 200 at alpha 51 becomes 40.
        return c == 3 ? p[3] : p[c] * (p[3] / 255.f);
    };
    // Box-filter when shrinking a lot, bilinear otherwise.
    float sx = static_cast<float>(img.width) / width, sy = static_cast<float>(img.height) / height;
    int taps = std::max(1, static_cast<int>(std::ceil(std::max(sx, sy))));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int ty = 0; ty < taps; ++ty)
                for (int tx = 0; tx < taps; ++tx) {
                    float fx = (x + (tx + 0.5f) / taps) * sx - 0.5f,
                          fy = (y + (ty + 0.5f) / taps) * sy - 0.5f;
                    // Floor, not truncation: doubling the width puts column 0 at -0.25, which must
                    // give ix = -1 and ax = 0.75 for the weights to stay within 0..1. px clamps
                    // the index to the edge.
                    int ix = static_cast<int>(std::floor(fx)),
                        iy = static_cast<int>(std::floor(fy));
                    float ax = fx - ix, ay = fy - iy;
                    for (int c = 0; c < 4; ++c)
                        acc[c] += (px(ix, iy, c) * (1 - ax) + px(ix + 1, iy, c) * ax) * (1 - ay) +
                                  (px(ix, iy + 1, c) * (1 - ax) + px(ix + 1, iy + 1, c) * ax) * ay;
                }
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            float n = static_cast<float>(taps * taps);
            float a = acc[3] / n;
            o[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 255.f)));
            // Undoes the premultiplication: 40 at alpha 51 returns to 200. Zero alpha writes black
            // rather than dividing by zero.
            for (int c = 0; c < 3; ++c)
                o[c] = a > 0 ? static_cast<std::uint8_t>(
                                   std::lround(std::clamp(acc[c] / n / (a / 255.f), 0.f, 255.f)))
                             : 0;
        }
    return out;
}

std::optional<Image> renderGlyph(const std::filesystem::path& font, const std::string& utf8,
                                 int pointSize, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("font rendering unavailable: ") + TTF_GetError();
        return std::nullopt;
    }
    TTF_Font* f = TTF_OpenFont(font.c_str(), pointSize);
    if (!f) {
        error = "cannot open font " + font.string() + " at size " + std::to_string(pointSize) +
                ": " + TTF_GetError();
        return std::nullopt;
    }
    Surface s(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    // The rendered surface does not depend on the font, so the font is closed here once for both
    // outcomes.
    TTF_CloseFont(f);
    if (!s) {
        error = "cannot render '" + utf8 + "' with " + font.string() + ": " + TTF_GetError();
        return std::nullopt;
    }
    return crop(fromSurface(s.get()));
}

std::optional<WavInfo> wavInfo(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavInfo info;
    std::uint32_t blockAlign = 0, dataSize = 0;
    bool fmt = false, data = false;
    // Chunks follow the 12-byte RIFF header, each with an 8-byte header of its own. Odd bodies are
    // padded to even length, so a 5-byte body puts the next chunk at at + 14.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = le32(b.data() + at + 4);
        const std::uint8_t* body = b.data() + at + 8;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
            if (le16(body) != 1) return std::nullopt;  // PCM only
            info.channels = le16(body + 2);
            info.frequency = static_cast<int>(le32(body + 4));
            blockAlign = le16(body + 12);
            info.bitsPerSample = le16(body + 14);
            fmt = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // A data chunk claiming more than the file holds is cut to what is there: a claim of
            // 5000 at offset 36 of a 1044-byte file gives 1000.
            dataSize = static_cast<std::uint32_t>(std::min<std::size_t>(size, b.size() - at - 8));
            info.dataOffset = at + 8;
            data = true;
        }
        // 64-bit sum: a size near 4 GB must not wrap the position back into the file.
        std::uint64_t next = std::uint64_t(at) + 8 + size + (size & 1);
        if (next > b.size()) break;
        at = static_cast<std::size_t>(next);
    }
    // Checked after the walk, so the two chunks may come in either order.
    if (!fmt || !data || blockAlign == 0 || info.frequency <= 0) return std::nullopt;
    // The integer division drops a partial last frame. 176400 bytes with a block of 4 at 44100 Hz
    // give 1 second.
    info.length = static_cast<float>(dataSize / blockAlign) / static_cast<float>(info.frequency);
    info.dataSize = dataSize;
    return info;
}

bool wavChunksInside(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint64_t size = le32(b.data() + at + 4);
        const std::uint64_t next = std::uint64_t(at) + 8 + size + (size & 1);
        const bool loaded = std::memcmp(b.data() + at, "fmt ", 4) == 0 ||
                            std::memcmp(b.data() + at, "fact", 4) == 0 ||
                            std::memcmp(b.data() + at, "data", 4) == 0;
        // The pad byte is not counted, so an odd last chunk without one still passes. Other chunk
        // types may overrun the end; they just stop the walk.
        if (loaded && at + 8 + size > b.size()) return false;
        if (next > b.size()) break;
        at = static_cast<std::size_t>(next);
    }
    return true;
}

}  // namespace eng::media
