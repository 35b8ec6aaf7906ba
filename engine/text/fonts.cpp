/*
 * Opens fonts through SDL_ttf and packs the glyphs they draw into one shared atlas texture. Fonts
 * hands out one FontFace per font, size and weight; a face measures a glyph on first request and,
 * when asked to raster it, crops the picture and calls back into Fonts::pack() for a place. The
 * atlas can double in height on the way, after which uvs must be taken again.
 */
#include "engine/text/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>

#include "engine/assets/bundle.h"
#include "engine/assets/live_assets.h"
#include "engine/core/log.h"
#include "engine/core/player.h"

namespace eng {

namespace {
// SDL_ttf is initialised once per process and counts its users.
struct TtfUser {
    TtfUser() { TTF_Init(); }
    ~TtfUser() { TTF_Quit(); }
};

const char* const kDefaultFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                     "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}  // namespace

FontFace::FontFace(std::shared_ptr<Font> font, int pixelSize, bool bold)
    : font_(std::move(font)), size_(std::max(1, pixelSize)), bold_(bold) {
    // Without font bytes ttf_ stays null, and the other methods then answer with no glyph and no
    // kerning.
    if (!font_ || font_->bytes.empty()) return;
    // The stream reads the font's bytes in place, so font_ must keep them alive until
    // TTF_CloseFont; the destructor closes before the members go.
    SDL_RWops* rw = SDL_RWFromConstMem(font_->bytes.data(), static_cast<int>(font_->bytes.size()));
    ttf_ = TTF_OpenFontRW(rw, 1, size_);
    if (!ttf_) {
        log::error("Font ", font_->name, " could not be opened: ", TTF_GetError());
        return;
    }
    // Style and hinting are set before any glyph is measured, since both can change the metrics
    // that glyph() caches.
    if (bold_) TTF_SetFontStyle(ttf_, TTF_STYLE_BOLD);
    TTF_SetFontHinting(ttf_, TTF_HINTING_LIGHT);
    ascent_ = static_cast<float>(TTF_FontAscent(ttf_));
    descent_ = static_cast<float>(TTF_FontDescent(ttf_));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(ttf_));
}

FontFace::~FontFace() {
    if (ttf_) TTF_CloseFont(ttf_);
}

bool FontFace::has(char32_t cp) {
    return ttf_ && TTF_GlyphIsProvided32(ttf_, cp);
}

float FontFace::kerning(char32_t prev, char32_t cp) {
    if (!ttf_ || !prev) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(ttf_, prev, cp));
}

const Glyph& FontFace::glyph(char32_t cp, bool raster) {
    Glyph& g = glyphs_[cp];
    if (!ttf_) return g;
    if (g.advance == 0 && !g.present) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        g.present = TTF_GlyphIsProvided32(ttf_, cp) &&
                    TTF_GlyphMetrics32(ttf_, cp, &minx, &maxx, &miny, &maxy, &adv) == 0;
        g.advance = static_cast<float>(adv);
        g.box = {static_cast<float>(minx), static_cast<float>(miny),
                 static_cast<float>(maxx - minx), static_cast<float>(maxy - miny)};
    }
    if (!raster || g.rasterised || !g.present) return g;
    // Set before the work, so a glyph that fails to render or does not fit is not tried again at
    // each request.
    g.rasterised = true;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf_, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // Crop to the inked pixels; the surface's left edge is the pen (less a negative bearing)
    // and its top row is the ascent above the baseline.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    // Pitch is in bytes and may exceed four times the width, so rows are found by pitch; ARGB8888
    // keeps alpha in the top 8 bits.
    auto alphaAt = [&](int x, int y) {
        auto* row = static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y))
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                alpha[static_cast<std::size_t>(y * w + x)] = alphaAt(x0 + x, y0 + y);
        // box.x still holds minx here. With minx -2 and first ink in column 0, left is -2; with
        // minx 3 and first ink in column 3, it is 3.
        float left = static_cast<float>(std::min(0, static_cast<int>(g.box.x)) + x0);
        // Surface rows count down, the box counts up from the baseline: ascent 20, y0 5 and h 15
        // give top 15 and a box bottom of 0.
        float top = ascent_ - static_cast<float>(y0);
        g.box = {left, top - static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)};
        if (!owner_->pack(w, h, alpha, g.atlasX, g.atlasY)) {
            g.atlasX = -1;
            log::warning("Glyph atlas full: a character of ", font_->name, " is not drawn");
        }
    } else {
        // A blank such as a space takes no atlas room but keeps its advance.
        g.box = {};
    }
    SDL_FreeSurface(argb);
    return g;
}

Fonts::Fonts() {
    static TtfUser ttf;  // process-wide library init, kept until exit
    atlas_ = std::make_shared<Texture>();
    atlas_->name = "GlyphAtlas";
    atlas_->width = kWidth;
    atlas_->height = 256;
    // White texels: vertex colours tint glyphs; the atlas only carries coverage.
    atlas_->pixels.assign(static_cast<std::size_t>(kWidth * atlas_->height * 4), 255);
    for (std::size_t i = 3; i < atlas_->pixels.size(); i += 4) atlas_->pixels[i] = 0;
    live::note(atlas_);  // the memory windows list it with the textures
}
Fonts::~Fonts() = default;

Fonts& Fonts::of(Player& player) {
    if (auto* f = player.get<Fonts>()) return *f;
    return player.set(std::make_shared<Fonts>());
}

std::shared_ptr<Font> Fonts::loadFont(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return nullptr;
    const auto size = in.tellg();
    if (size < 0) return nullptr;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return nullptr;
    auto f = std::make_shared<Font>();
    f->bytes = shareFontBytes(std::move(bytes));  // the bundles' copy of the same font, if any
    f->name = path.stem().string();
    return f;
}

std::shared_ptr<Font> Fonts::defaultFont() {
    if (default_) return default_;
    for (const char* p : kDefaultFonts)
        if ((default_ = loadFont(p))) {
            live::note(default_);
            return default_;
        }
    log::error("No default font found (looked for ", kDefaultFonts[0], ")");
    // An empty font is kept so that the search and the error happen once; faces made from it have
    // no glyphs.
    default_ = std::make_shared<Font>();
    return default_;
}

FontFace& Fonts::face(const std::shared_ptr<Font>& font, int pixelSize, bool bold) {
    auto key = std::make_tuple(font.get(), pixelSize, bold);
    auto it = faces_.find(key);
    if (it != faces_.end()) return *it->second;
    auto f = std::make_unique<FontFace>(font, pixelSize, bold);
    f->owner_ = this;
    // The key holds a bare address, so the font is kept alive to stop a later font from reusing
    // that address and matching this face.
    held_.push_back(font);
    return *faces_.emplace(key, std::move(f)).first->second;
}

bool Fonts::pack(int w, int h, const std::vector<std::uint8_t>& alpha, int& outX, int& outY) {
    const int pad = 1;
    if (w + pad > kWidth - 1 || h + pad > kMaxHeight) return false;
    // Glyphs fill shelves from left to right. A 10 by 12 glyph moves shelfX_ by 11 and makes the
    // shelf at least 13 high; the next shelf starts below the tallest.
    if (shelfX_ + w + pad > kWidth - 1) {  // the last column stays empty
        shelfX_ = 0;
        shelfY_ += shelfH_;
        shelfH_ = 0;
    }
    while (shelfY_ + h + pad > atlas_->height) {
        if (atlas_->height >= kMaxHeight) return false;
        // Grow: rows keep their texels, uvs change with the height.
        atlas_->height *= 2;
        atlas_->pixels.resize(static_cast<std::size_t>(kWidth * atlas_->height * 4), 0);
        // Starts at the old end: growing from 256 to 512 rows, kWidth * 512 * 2 equals the old
        // kWidth * 256 * 4 bytes. The new texels become white with alpha 0.
        for (std::size_t i = static_cast<std::size_t>(kWidth * atlas_->height * 2);
             i < atlas_->pixels.size(); i += 4)
            atlas_->pixels[i] = atlas_->pixels[i + 1] = atlas_->pixels[i + 2] = 255;
        // A texel row at 128 had v 0.5 at height 256 and has 0.25 at 512, so uvs worked out
        // earlier no longer fit.
        ++generation_;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            atlas_
                ->pixels[static_cast<std::size_t>(((shelfY_ + y) * kWidth + shelfX_ + x) * 4 + 3)] =
                alpha[static_cast<std::size_t>(y * w + x)];
    atlas_->apply();
    outX = shelfX_, outY = shelfY_;
    shelfX_ += w + pad;
    shelfH_ = std::max(shelfH_, h + pad);
    return true;
}

Vec2 Fonts::uv(float x, float y) const {
    return {x / static_cast<float>(kWidth), y / static_cast<float>(atlas_->height)};
}

}  // namespace eng
