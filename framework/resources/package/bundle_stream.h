// The reading stream of stream-form bundles: a read-only file whose every byte was combined
// with the one-byte KEY by XOR; reads undo it.
//
//   gf::BundleStream s(path, gf::BundleStream::FileMode::Open);
//   std::size_t n = s.Read(buffer, 0, 1024);        // 0 at the end
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/assets/package.h"

namespace gf {

class BundleStream : public eng::pkg::ReadStream {
public:
    enum class FileMode { Open };
    enum class FileAccess { Read };
    enum class FileShare { Read };
    static std::uint8_t KEY();

    BundleStream(const std::filesystem::path& path, FileMode mode);
    BundleStream(const std::filesystem::path& path, FileMode mode, FileAccess access,
                 FileShare share);
    bool IsOpen() const { return in_.is_open(); }

    // Up to count bytes into buffer at offset, deciphered; 0 at the end of the file.
    std::size_t Read(std::uint8_t* buffer, std::size_t offset, std::size_t count);
    std::size_t read(std::uint8_t* buffer, std::size_t offset, std::size_t count) override {
        return Read(buffer, offset, count);
    }

private:
    std::ifstream in_;
};

}  // namespace gf
