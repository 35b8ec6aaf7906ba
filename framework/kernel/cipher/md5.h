// MD5 digests as 32 lowercase hexadecimal characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gf::digest {

std::string md5Hex(std::span<const std::uint8_t> bytes);
std::string md5Hex(std::string_view text);

struct FileDigest {
    std::string md5;
    std::uintmax_t size = 0;
};
// Streams an open file from where it stands to its end; nullopt when a read fails.
std::optional<FileDigest> md5Stream(std::FILE* file);
// Streams the file; nullopt when it cannot be read (error names the file).
std::optional<FileDigest> md5File(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace gf::digest
