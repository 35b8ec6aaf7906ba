// A local file read into memory, served on the worker without curl: the start reads its
// configuration and bundle lists this way, so the process never loads the library for them.
// Anything else about a local URL (a body to a file, pieces as they arrive, an upload, a
// percent-escaped path, something that is not a regular file) goes through curl as before.
#pragma once

#include <optional>
#include <string>

#include "engine/web/web.h"

namespace eng::web {

// The file a plain GET of a "file://" URL or a bare absolute path reads; none when the
// request needs curl.
std::optional<std::string> plainLocalRead(const Request& request);

// What curl answers for the read: the bytes with code 0 and the file's headers, "Couldn't open
// file" for a file that cannot be opened, tooLarge past maxBody. None when the path is not a
// regular file (curl's answer for that stands).
std::optional<Response> readLocal(const std::string& path, std::uint64_t maxBody,
                                  Progress& progress);

}  // namespace eng::web
