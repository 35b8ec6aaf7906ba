// A compressed OGG clip read a piece at a time: one reader per playing voice, over bytes the
// clip's Pcm keeps, so a long clip never sits in memory decoded whole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace eng {

struct OggInfo {
    int channels = 0;
    int rate = 0;
    std::int64_t frames = 0;
};

class OggStream {
public:
    // Null when the bytes are not an OGG Vorbis stream. The bytes must outlive the reader.
    static std::unique_ptr<OggStream> open(std::span<const std::uint8_t> bytes);
    // The stream's format and length, without decoding it.
    static std::optional<OggInfo> info(std::span<const std::uint8_t> bytes);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    const OggInfo& format() const { return info_; }
    // Up to `frames` interleaved 16-bit frames starting at `frame` (seeking when it is not the
    // next one); the count read, 0 past the end or on a decoding error.
    std::int64_t read(std::int64_t frame, std::int16_t* out, std::int64_t frames);

private:
    struct File;
    OggStream();
    std::unique_ptr<File> file_;
    OggInfo info_;
    std::int64_t next_ = 0;  // the frame the decoder stands at
};

}  // namespace eng
