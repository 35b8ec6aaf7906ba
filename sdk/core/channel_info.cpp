/*
 * Splits the raw channel string into a kind and a sub-channel number, and reads the native JSON
 * record into four texts. Neither function keeps state, and unusable input gives zeros or empty
 * texts.
 */
#include "sdk/core/channel_info.h"

#include <array>
#include <string_view>

#include "framework/data/clog.h"
#include "sdk/core/util.h"

namespace sdk {

std::pair<int, int> ParseAppChannel(const OptString& channel) {
    if (!channel || channel->empty()) {
        gf::CLog::Log(gf::LogTAG::SDK, "AppInfo:APPChannel为空");
        return {0, 0};
    }
    // A key's position plus one is the returned kind, so reordering this table renumbers the
    // channels.
    static constexpr std::array<std::string_view, 6> keys = {"oppo",   "vivo",   "xiaomi",
                                                             "huawei", "google", "toutiao"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (channel->find(keys[i]) == std::string::npos) continue;
        // One pass, left to right: pieces that join up after a removal stay.
        std::string rest;
        std::size_t from = 0;
        for (auto at = channel->find(keys[i]); at != std::string::npos;
             at = channel->find(keys[i], from)) {
            // For "opoppopo5" the key "oppo" is cut at 2, leaving "op" + "po5" = "oppo5", which is
            // no integer: (1, 0).
            rest.append(*channel, from, at - from);
            from = at + keys[i].size();
        }
        rest.append(*channel, from);
        return {static_cast<int>(i) + 1, Util::ParseInt32(rest).value_or(0)};
    }
    return {0, 0};
}

ChannelInfo ReadChannelInfo(const OptString& json) {
    AnswerData d = Util::DataParse(json.value_or(""));
    return {d.Text("chnlAzb"), d.Text("chnlAb"), d.Text("chnlFlag"), d.Text("chnlCountry")};
}

}  // namespace sdk
