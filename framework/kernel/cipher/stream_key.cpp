/*
 * Narrows the build setting to one byte after a compile-time check of its range.
 */
#include "framework/kernel/cipher/stream_key.h"

static_assert(GF_BUNDLE_STREAM_KEY >= 0 && GF_BUNDLE_STREAM_KEY <= 255, "the key is one byte");

namespace gf {

std::uint8_t BundleStreamKey() {
    return static_cast<std::uint8_t>(GF_BUNDLE_STREAM_KEY);
}

}  // namespace gf
