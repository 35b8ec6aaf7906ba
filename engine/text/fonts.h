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
    Rect box;  // bitmap rect relative to pen / baseline, y up
    std::shared_ptr<Texture> page;
    Vec2 uvMin, uvMax;  // uvMin: left/top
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

    // Places a bitmap (alpha only) in the atlas; returns the page and uvs.
    std::shared_ptr<Texture> pack(int w, int h, const std::vector<std::uint8_t>& alpha, Vec2& uvMin,
                                  Vec2& uvMax);
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    static constexpr int kPageSize = 1024;

private:
    std::map<std::tuple<const Font*, int, bool>, std::unique_ptr<FontFace>> faces_;
    std::vector<std::shared_ptr<Font>> held_;
    std::shared_ptr<Font> default_;
    std::vector<std::shared_ptr<Texture>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

}  // namespace eng
