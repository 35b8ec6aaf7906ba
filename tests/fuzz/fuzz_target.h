// One fuzz target per reader of outside data. Built with libFuzzer (the fuzz preset) each target
// is its own program; in every other build the targets register themselves here and the replay
// test feeds them the regression corpus (tests/fuzz/corpus/<target>/).
//
//   GF_FUZZ_TARGET(xxtea) {          // data, size: the input bytes
//       gf::xxtea::decrypt({data, size}, key);
//       return 0;
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace gf_fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

std::map<std::string, Entry>& targets();

struct Registrar {
    Registrar(const char* name, Entry entry) { targets()[name] = entry; }
};

// Quiet log (no console, no stack traces): the readers' error lines are expected here.
void quietLog();

// A folder of this process for targets that read files; emptied by clear().
const std::filesystem::path& scratch();
void clearScratch();
// Writes the bytes to a file in the scratch folder and returns its path.
std::filesystem::path scratchFile(std::string_view name, const std::uint8_t* data,
                                  std::size_t size);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace gf_fuzz

#ifdef GF_LIBFUZZER
#define GF_FUZZ_TARGET(name) \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define GF_FUZZ_TARGET(name)                                                     \
    static int fuzz_##name(const std::uint8_t* data, std::size_t size);          \
    static const ::gf_fuzz::Registrar fuzz_registrar_##name(#name, fuzz_##name); \
    static int fuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
