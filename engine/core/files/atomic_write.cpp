#include "engine/core/files/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return fail("cannot open " + tmp.string() + ": " + std::strerror(errno));
    // The first failing step's reason is the one reported.
    int reason = 0;
    auto step = [&](bool ok) {
        if (!ok && reason == 0) reason = errno ? errno : EIO;
    };
    step(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    step(std::fflush(f) == 0);
    step(::fsync(fileno(f)) == 0);
    step(std::fclose(f) == 0);
    if (reason != 0) {
        fs::remove(tmp, ec);
        return fail("cannot write " + tmp.string() + ": " + std::strerror(reason));
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        // The rename's reason is the one reported, not the clean-up's.
        const std::string why = ec.message();
        fs::remove(tmp, ec);
        return fail("cannot replace " + path.string() + ": " + why);
    }
    // The rename lives in the folder: sync it too, so a power loss keeps the new file.
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail("cannot sync folder " + dir.string() + ": " + std::strerror(errno));
    int synced = ::fsync(fd);
    int syncError = errno;
    ::close(fd);
    if (synced != 0)
        return fail("cannot sync folder " + dir.string() + ": " + std::strerror(syncError));
    return true;
}

}  // namespace eng
