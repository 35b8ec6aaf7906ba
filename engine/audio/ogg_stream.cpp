/*
 * Decodes OGG Vorbis bytes held in memory to 16-bit frames on demand. open validates the stream
 * and records its format, and read then serves any frame range, with next_ remembering where the
 * decoder stands so that consecutive reads need no seek. The vorbisfile library fetches its input
 * through the callbacks in File, which views the bytes without owning them.
 */
#include "engine/audio/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace eng {

// The decoder reads from memory through these callbacks.
struct OggStream::File {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    OggVorbis_File vf{};
    bool opened = false;
    ~File() {
        // Only an opened decoder is cleared, because vorbisfile cleans up after a failed open
        // itself.
        if (opened) ov_clear(&vf);
    }

    static std::size_t readFn(void* out, std::size_t size, std::size_t count, void* self) {
        auto* f = static_cast<File*>(self);
        const std::size_t want = size * count;
        // Limited to the bytes left, so at the end it returns 0, which vorbisfile takes as end of
        // file.
        const std::size_t n = std::min(want, f->bytes.size() - f->at);
        if (n) std::memcpy(out, f->bytes.data() + f->at, n);
        f->at += n;
        return size ? n / size : 0;
    }
    static int seekFn(void* self, ogg_int64_t offset, int whence) {
        auto* f = static_cast<File*>(self);
        const auto size = static_cast<ogg_int64_t>(f->bytes.size());
        ogg_int64_t to = whence == SEEK_SET   ? offset
                         : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->at) + offset
                                              : size + offset;
        // The position just past the last byte is valid, since vorbisfile seeks to the end to
        // learn the size. A refused seek leaves the position as it was.
        if (to < 0 || to > size) return -1;
        f->at = static_cast<std::size_t>(to);
        return 0;
    }
    static long tellFn(void* self) { return static_cast<long>(static_cast<File*>(self)->at); }

    bool open(std::span<const std::uint8_t> b) {
        bytes = b;
        // The null entry is the close callback: there is nothing to close, as the bytes belong to
        // the caller.
        static constexpr ov_callbacks kCallbacks{&File::readFn, &File::seekFn, nullptr,
                                                 &File::tellFn};
        opened = ov_open_callbacks(this, &vf, nullptr, 0, kCallbacks) == 0;
        return opened;
    }
};

OggStream::OggStream() : file_(std::make_unique<File>()) {}
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::open(std::span<const std::uint8_t> bytes) {
    // Turns away other formats, and input too short for the comparison, before a decoder is set
    // up.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
    std::unique_ptr<OggStream> s(new OggStream());
    if (!s->file_->open(bytes)) return nullptr;
    vorbis_info* vi = ov_info(&s->file_->vf, -1);
    const ogg_int64_t total = ov_pcm_total(&s->file_->vf, -1);
    if (!vi || vi->channels < 1 || vi->rate <= 0 || total < 0) return nullptr;
    s->info_ = {vi->channels, static_cast<int>(vi->rate), total};
    return s;
}

std::optional<OggInfo> OggStream::info(std::span<const std::uint8_t> bytes) {
    auto s = open(bytes);
    if (!s) return std::nullopt;
    return s->format();
}

std::int64_t OggStream::read(std::int64_t frame, std::int16_t* out, std::int64_t frames) {
    if (frame < 0 || frame >= info_.frames || frames <= 0) return 0;
    if (frame != next_) {
        if (ov_pcm_seek(&file_->vf, frame) != 0) return 0;
        next_ = frame;
    }
    const int channels = info_.channels;
    const std::int64_t bytesWanted = frames * channels * 2;
    std::int64_t got = 0;  // bytes
    auto* to = reinterpret_cast<char*>(out);
    // ov_read may return far less than asked, so it is called until the request is filled: 4096
    // stereo frames take 16384 bytes.
    while (got < bytesWanted) {
        int section = 0;
        // The cap of 65536 bytes per call keeps the value within an int however many frames are
        // wanted.
        const int ask = static_cast<int>(std::min<std::int64_t>(bytesWanted - got, 1 << 16));
        const long n = ov_read(&file_->vf, to + got, ask, 0, 2, 1, &section);  // 16-bit LE
        if (n <= 0) break;  // end, or a damaged page: what was read stands
        got += n;
    }
    // A stereo frame is 4 bytes, so 10000 bytes read make 2500 frames. next_ moves by what was
    // really read, keeping it in step after a short read.
    const std::int64_t read = got / (channels * 2);
    next_ += read;
    return read;
}

}  // namespace eng
