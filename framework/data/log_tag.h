// Log categories: one bit each, so a set of them is a mask.
#pragma once

#include <cstdint>
#include <string_view>

namespace gf {

enum class LogTAG : std::uint32_t {
    AssetBundles = 1u << 0,
    Audio = 1u << 1,
    Config = 1u << 2,
    GameModel = 1u << 3,
    Download = 1u << 4,
    Effect = 1u << 5,
    Fsm = 1u << 6,
    Lang = 1u << 7,
    NetWork = 1u << 8,
    Time = 1u << 9,
    UI = 1u << 10,
    Report = 1u << 11,
    IAP = 1u << 12,
    Login = 1u << 13,
    Patch = 1u << 14,
    SDK = 1u << 15,
    Ads = 1u << 16,
    GFDefault = 1u << 17,
    GameTAG1 = 1u << 18,
    GameTAG2 = 1u << 19,
    GameTAG3 = 1u << 20,
    GameTAG4 = 1u << 21,
    GameTAG5 = 1u << 22,
    GameTAG6 = 1u << 23,
    AssetBundlesDetailed = 1u << 24,
};

constexpr LogTAG operator|(LogTAG a, LogTAG b) {
    return LogTAG(std::uint32_t(a) | std::uint32_t(b));
}
constexpr LogTAG operator&(LogTAG a, LogTAG b) {
    return LogTAG(std::uint32_t(a) & std::uint32_t(b));
}

// Every category from AssetBundles to GameTAG6 (AssetBundlesDetailed is left out).
constexpr LogTAG kDefaultLogTags = LogTAG(0xFFFFFFu);

// The category's name ("UI", "GameTAG1"); for a mask of several bits, the names joined by ", ".
std::string_view logTagName(LogTAG tag);

}  // namespace gf
