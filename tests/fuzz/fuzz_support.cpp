/*
 * Keeps what the fuzz targets share: their registry by name, a log switch and a scratch folder.
 * Writing a scratch file empties the folder first, so a target sees one input at a time.
 */
#include <unistd.h>
#include <fstream>

#include "engine/core/log.h"
#include "tests/fuzz/fuzz_target.h"

namespace gf_fuzz {

std::map<std::string, Entry>& targets() {
    // Built on first use, because registrars in other source files may run before this file's own
    // statics are ready.
    static std::map<std::string, Entry> all;
    return all;
}

void quietLog() {
    static const bool once = [] {
        eng::log::setConsole(false);
        eng::log::setTraceLevel(eng::LogLevel::Exception);
        return true;
    }();
    (void)once;
}

namespace {
struct Scratch {
    Scratch() {
        auto base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                        : std::filesystem::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's folder.
        dir = base / ("gf-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};
Scratch& scratchDir() {
    static Scratch s;
    return s;
}
}  // namespace

const std::filesystem::path& scratch() {
    return scratchDir().dir;
}

void clearScratch() {
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(e.path(), ec);
}

std::filesystem::path scratchFile(std::string_view name, const std::uint8_t* data,
                                  std::size_t size) {
    clearScratch();
    auto path = scratch() / name;
    // The stream is a temporary, so the file is closed before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace gf_fuzz
