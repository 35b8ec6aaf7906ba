// A saved file that does not read is kept beside itself under a name no other copy has, so
// nothing of it is lost and the next save writes a new file in its place.
//
//   std::string why;
//   if (auto aside = eng::keepAside(path, &why)) ...   // path + ".corrupt-<ms since 1970>[-n]"
//
// A folder standing where the file should be is moved aside the same way.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The new name, or nullopt (error says why) when the file could not be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                               std::string* error = nullptr);

}  // namespace eng
