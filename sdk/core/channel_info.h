// The publishing channel: the raw channel string's kind and sub-channel number, and the
// native channel record.
#pragma once

#include <string>
#include <utility>

#include "sdk/core/value_text.h"

namespace sdk {

// Kind 0 none, 1 oppo, 2 vivo, 3 xiaomi, 4 huawei, 5 google, 6 toutiao; then the number left
// once every occurrence of the key is removed (0 when that rest is not a decimal integer).
// Keys are tested in that order, case-sensitively: "googleoppo" is (1, 0).
// An empty or null channel logs "AppInfo:APPChannel为空".
std::pair<int, int> ParseAppChannel(const OptString& channel);

struct ChannelInfo {
    std::string chnlAzb;
    std::string chnlAb;
    std::string chnlFlag;
    std::string chnlCountry;
};

// The record from the native JSON text; a missing key (or a text that is not an object)
// gives "".
ChannelInfo ReadChannelInfo(const OptString& json);

}  // namespace sdk
