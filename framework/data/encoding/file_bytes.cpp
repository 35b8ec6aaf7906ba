#include "framework/data/encoding/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/core/files/atomic_write.h"

namespace gf::fileio {
namespace {

std::mutex noticeMutex;
WriteFailureNotice& notice() {
    static WriteFailureNotice n;
    return n;
}

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

}  // namespace

bool exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<Bytes> readBytes(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot open " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        fail(error, "cannot read " + path.string());
        return std::nullopt;
    }
    return bytes;
}

bool writeText(const std::filesystem::path& path, std::string_view text, std::string* error) {
    std::string why;
    if (eng::writeFileAtomic(path, text, &why)) return true;
    WriteFailureNotice copy;
    {
        std::lock_guard lock(noticeMutex);
        copy = notice();
    }
    if (copy) copy(path, why);
    return fail(error, why);
}

bool writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                std::string* error) {
    return writeText(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

void setWriteFailureNotice(WriteFailureNotice n) {
    std::lock_guard lock(noticeMutex);
    notice() = std::move(n);
}

bool deleteInside(const std::filesystem::path& folder, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return true;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        fs::remove_all(it->path(), ec);
        if (ec) break;
    }
    return ec ? fail(error, folder.string() + ": " + ec.message()) : true;
}

}  // namespace gf::fileio
