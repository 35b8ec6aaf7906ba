// Font faces per size and style over SDL_ttf, and the glyph atlas pages they rasterise into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/assets/types.h"
#include "engine/core/math.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class Player;

// A glyph in an atlas page: its bitmap's placement from the pen on the baseline, in pixels
// (x right, y up), and its uv rectangle (v down from the top row).
struct Glyph {
    float advance = 0;
    bool present = false;  // the face has it (else the fallback face was asked)
    bool rasterised = false;
    Rect box;                     // bitmap rect relative to pen / baseline, y up
    int atlasX = -1, atlasY = 0;  // top-left texel in the atlas (-1: no ink)
};

class FontFace {
public:
    FontFace(std::shared_ptr<Font> font, int pixelSize, bool bold);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool ok() const { return ttf_ != nullptr; }
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative
    float lineSkip() const { return lineSkip_; }
    bool has(char32_t cp);
    // Metrics only (no bitmap) unless raster is set.
    const Glyph& glyph(char32_t cp, bool raster);
    float kerning(char32_t prev, char32_t cp);

private:
    friend class Fonts;
    std::shared_ptr<Font> font_;
    TTF_Font* ttf_ = nullptr;
    int size_;
    bool bold_;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    class Fonts* owner_ = nullptr;
};

// The player's fonts: faces by (font, size, bold), the default font, and the shared atlas.
class Fonts {
public:
    Fonts();
    ~Fonts();
    static Fonts& of(Player& player);

    FontFace& face(const std::shared_ptr<Font>& font, int pixelSize, bool bold);
    // The built-in font: a CJK-capable system font, used when a text has none and for
    // characters its font lacks.
    std::shared_ptr<Font> defaultFont();
    static std::shared_ptr<Font> loadFont(const std::filesystem::path& path);

    // The glyph atlas: one texture, 1024 wide, growing in height as glyphs arrive. A growth
    // changes every uv, so texts compare atlasGeneration() and rebuild when it moved.
    const std::shared_ptr<Texture>& atlas() const { return atlas_; }
    std::uint64_t atlasGeneration() const { return generation_; }
    // Places an alpha bitmap; false when the atlas is at its largest and full.
    bool pack(int w, int h, const std::vector<std::uint8_t>& alpha, int& x, int& y);
    // uvs of a texel position (v down from the top row).
    Vec2 uv(float x, float y) const;
    // A texel that is always transparent (inline image quads point at it).
    Vec2 emptyUv() const { return uv(kWidth - 0.5f, 0.5f); }
    static constexpr int kWidth = 1024, kMaxHeight = 4096;

private:
    std::map<std::tuple<const Font*, int, bool>, std::unique_ptr<FontFace>> faces_;
    std::vector<std::shared_ptr<Font>> held_;
    std::shared_ptr<Font> default_;
    std::shared_ptr<Texture> atlas_;
    std::uint64_t generation_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace eng
