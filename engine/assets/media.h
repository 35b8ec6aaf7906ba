// Pixels and sounds at the edges of the asset layer: PNG decoding and encoding, glyph pictures
// from a font (colour emoji included), resampling, and what a WAV header tells.
//
//   std::string error;
//   auto img = eng::media::decodeImage(pngBytes, error);            // RGBA8, rows top to bottom
//   auto cup = eng::media::renderGlyph(emojiFont, "🧋", 109, error); // then resize to the art
//   size auto png = eng::media::encodePng(eng::media::resize(*cup, 96, 96));
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng::media {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
};

// Images wider or taller than this are refused before decoding.
inline constexpr std::uint32_t kMaxImageSide = 8192;
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string& error);
std::vector<std::uint8_t> encodePng(const Image& image);
// Bilinear, straight alpha.
Image resize(const Image& image, int width, int height);
// The text drawn with the font at pointSize, blended (colour fonts keep their colours),
// cropped to its visible pixels.
std::optional<Image> renderGlyph(const std::filesystem::path& font, const std::string& utf8,
                                 int pointSize, std::string& error);

struct WavInfo {
    int frequency = 0;
    int channels = 0;
    int bitsPerSample = 0;
    float length = 0;                          // seconds
    std::size_t dataOffset = 0, dataSize = 0;  // the samples, within the file
};
// PCM RIFF/WAVE files only.
std::optional<WavInfo> wavInfo(std::span<const std::uint8_t> bytes);
// Whether the bytes are a RIFF/WAVE file whose chunks a reader loads whole (format, fact, data)
// lie within them: a reader allocates what such a chunk claims before it finds the file shorter.
bool wavChunksInside(std::span<const std::uint8_t> bytes);

}  // namespace eng::media
