/*
 * Maps a category mask to its display name: single flags come straight from a constant table, and
 * other values from a mutex-guarded cache filled on demand.
 */
#include "framework/data/log_tag.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

namespace gf {
namespace {

// The position is the bit number in LogTAG, so both must keep the same order: "UI" at index 10
// belongs to 1u << 10.
constexpr std::array<std::string_view, 25> kNames = {
    "AssetBundles", "Audio",    "Config",    "GameModel", "Download",
    "Effect",       "Fsm",      "Lang",      "NetWork",   "Time",
    "UI",           "Report",   "IAP",       "Login",     "Patch",
    "SDK",          "Ads",      "GFDefault", "GameTAG1",  "GameTAG2",
    "GameTAG3",     "GameTAG4", "GameTAG5",  "GameTAG6",  "AssetBundlesDetailed"};

}  // namespace

std::string_view logTagName(LogTAG tag) {
    auto bits = std::uint32_t(tag);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (bits == (1u << i)) return kNames[i];
    // Masks of several flags are rare (only passed by hand); their names are built once each.
    static std::mutex mutex;
    // Entries are never erased and map nodes do not move, so the returned view stays valid after
    // the lock is released.
    static std::map<std::uint32_t, std::string> combined;
    std::lock_guard lock(mutex);
    auto it = combined.find(bits);
    if (it == combined.end()) {
        std::string name;
        for (std::size_t i = 0; i < 32; ++i) {
            if (!(bits & (1u << i))) continue;
            if (!name.empty()) name += ", ";
            // Bits without a name appear as their decimal value: bit 25 gives "33554432". An empty
            // mask ends up as "0".
            name += i < kNames.size() ? std::string(kNames[i]) : std::to_string(1u << i);
        }
        it = combined.emplace(bits, name.empty() ? std::string(1, '0') : std::move(name)).first;
    }
    return it->second;
}

}  // namespace gf
