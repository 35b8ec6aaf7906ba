#include "framework/resources/package/bundle_stream.h"

#include "framework/kernel/cipher/stream_key.h"

namespace gf {

std::uint8_t BundleStream::KEY() {
    return BundleStreamKey();
}

BundleStream::BundleStream(const std::filesystem::path& path, FileMode mode)
    : BundleStream(path, mode, FileAccess::Read, FileShare::Read) {}

BundleStream::BundleStream(const std::filesystem::path& path, FileMode, FileAccess, FileShare)
    : in_(path, std::ios::binary) {}

std::size_t BundleStream::Read(std::uint8_t* buffer, std::size_t offset, std::size_t count) {
    if (!in_.is_open() || !buffer || count == 0) return 0;
    in_.read(reinterpret_cast<char*>(buffer + offset), static_cast<std::streamsize>(count));
    auto n = static_cast<std::size_t>(in_.gcount());
    const std::uint8_t key = KEY();
    for (std::size_t i = 0; i < n; ++i) buffer[offset + i] ^= key;
    return n;
}

}  // namespace gf
