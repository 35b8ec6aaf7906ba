// Pictures at build time: SVG through rsvg-convert, PNG as it is, colour emoji from the emoji
// font; rendered pictures are cached by their input. Sprites are packed into atlas pages.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/media.h"

namespace packer {

namespace fs = std::filesystem;

struct ArtTools {
    fs::path cacheDir;
    std::string rsvgConvert = "rsvg-convert";
    fs::path emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

struct Size {
    int width = 0, height = 0;
};

// A picture from an .svg, .png or .emoji file (the emoji text inside); size 0 keeps the
// picture's own size (an emoji is fitted into the size, centred).
std::optional<eng::media::Image> renderArt(const ArtTools& tools, const fs::path& source, Size size,
                                           std::string& error);

struct PackedAtlas {
    std::vector<eng::media::Image> pages;
    nlohmann::json sprites = nlohmann::json::array();  // the atlas description's "sprites"
};

// Packs the sprite pictures of an atlas folder; atlas.json may set "size" (default sprite size),
// "padding", "maxPage" and per sprite "size", "border", "pivot", "ppu".
std::optional<PackedAtlas> packAtlas(const ArtTools& tools, const fs::path& folder,
                                     const std::vector<std::string>& sprites, std::string& error);

}  // namespace packer
