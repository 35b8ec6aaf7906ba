// Compressed music clips from content bundles, read a window at a time as a voice plays.
#include <vector>

#include "engine/audio/ogg_stream.h"
#include "tests/fuzz/fuzz_target.h"

GF_FUZZ_TARGET(ogg_stream) {
    std::span<const std::uint8_t> bytes(data, size);
    auto info = eng::OggStream::info(bytes);
    auto reader = eng::OggStream::open(bytes);
    if (static_cast<bool>(info) != static_cast<bool>(reader)) __builtin_trap();
    if (!reader) return 0;
    const eng::OggInfo f = reader->format();
    if (f.channels < 1 || f.rate <= 0 || f.frames < 0) __builtin_trap();
    if (f.channels > 8) return 0;  // the mixer refuses these before reading
    std::vector<std::int16_t> window(static_cast<std::size_t>(1024 * f.channels));
    // From the start, from the middle (a seek), then past the end; a bounded number of windows.
    for (std::int64_t start : {std::int64_t{0}, f.frames / 2, f.frames, f.frames + 5}) {
        std::int64_t at = start;
        for (int k = 0; k < 16; ++k) {
            const std::int64_t n = reader->read(at, window.data(), 1024);
            if (n < 0 || n > 1024) __builtin_trap();
            if (n == 0) break;
            at += n;
        }
    }
    return 0;
}
