// Whole-file byte access shared by the file cipher and the file manager.
//
//   std::string why;
//   if (!gf::fileio::writeBytes(path, bytes, &why)) ...   // folders made, written atomically
//   auto bytes = gf::fileio::readBytes(path);              // nullopt: missing or unreadable
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gf::fileio {

using Bytes = std::vector<std::uint8_t>;

bool exists(const std::filesystem::path& path);

// The file's bytes; nullopt when it is missing or cannot be read (error says which).
std::optional<Bytes> readBytes(const std::filesystem::path& path, std::string* error = nullptr);

// Creates the missing folders, then writes through a temporary file that is renamed over the
// old one, so a failure at any point leaves the old file whole. A failure also reaches the
// write-failure notice (the file manager shows the player a message through it).
bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                std::string* error = nullptr);
bool writeText(const std::filesystem::path& path, std::string_view text,
               std::string* error = nullptr);

using WriteFailureNotice = std::function<void(const std::filesystem::path&, const std::string&)>;
void setWriteFailureNotice(WriteFailureNotice notice);

// Deletes every file and subfolder inside an existing folder; the folder itself stays.
bool deleteInside(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace gf::fileio
