// The one-byte key of stream-form bundles (a build setting shared by the writer and the reader).
#pragma once

#include <cstdint>

namespace gf {
std::uint8_t BundleStreamKey();
}
