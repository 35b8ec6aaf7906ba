#include "engine/core/files/keep_aside.h"

#include <chrono>

namespace eng {

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                               std::string* error) {
    namespace fs = std::filesystem;
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    fs::path base = file;
    base += ".corrupt-" + std::to_string(stamp);
    // Two bad reads within one millisecond (or a copy left by an earlier run) get a counter: a
    // rename must never replace the copy kept before.
    constexpr int kMaxTries = 1000;
    std::error_code ec;
    for (int n = 0; n < kMaxTries; ++n) {
        fs::path aside = base;
        if (n > 0) aside += "-" + std::to_string(n);
        if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
        fs::rename(file, aside, ec);
        if (!ec) return aside;
        if (error) *error = "cannot move " + file.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    if (error) *error = "cannot move " + file.string() + " aside: every name is taken";
    return std::nullopt;
}

}  // namespace eng
