// One file replaced whole or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes bytes to path through a temporary file in the same folder, flushed and renamed,
// then the folder synced, so a crash or power loss leaves either the old file or the new one.
// The error names the failing step and the system's reason.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error = nullptr);

}  // namespace eng
