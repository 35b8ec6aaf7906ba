// Names from outside (a user id, a game name from the device, a downloaded file name) that
// become one folder or file name must never lead the path out of the folder they join.
#pragma once

#include <string_view>

namespace gf {

// One plain path segment: not empty, not "." or "..", no separator ("/", "\"), no drive
// colon and no control character. An absolute path always fails.
bool IsSafeFolderName(std::string_view name);

// A user id used as a folder: letters, digits, "_" and "-" only.
bool IsPlainUserId(std::string_view id);

}  // namespace gf
