/*
 * Converts the saved ranking record to and from JSON, and reads the server's answer into structs.
 * ToJson and FromJson must use the same keys, or a field is lost between saving and loading.
 * ParseRankResponse drops unusable entries one by one instead of rejecting the whole answer.
 */
#include "game/play/ranking/rank_data.h"

#include <cmath>
#include <limits>

#include "game/play/shared/record_json.h"

namespace game {

std::string RankData::ToJson() const {
    nlohmann::json j{{"playerSelectAreaID", playerSelectAreaID},
                     {"curChallNum", curChallNum},
                     {"rankSaveDataList", rankSaveDataList},
                     {"pauseTimeSpan", pauseTimeSpan},
                     {"playerComDayChalTimeSpan", playerComDayChalTimeSpan}};
    return j.dump();
}

RankData RankData::FromJson(const std::string& json) {
    RankData d;
    auto j = record::Parse(json, "RankManager");
    // An unreadable text gives the defaults, with area 0, which RankManager takes as no area yet.
    if (!j) return d;
    record::Read(*j, "playerSelectAreaID", d.playerSelectAreaID);
    record::Read(*j, "curChallNum", d.curChallNum);
    record::Read(*j, "rankSaveDataList", d.rankSaveDataList);
    record::Read(*j, "pauseTimeSpan", d.pauseTimeSpan);
    record::Read(*j, "playerComDayChalTimeSpan", d.playerComDayChalTimeSpan);
    return d;
}

namespace {
double Number(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    return std::isfinite(v) ? v : 0;
}
}  // namespace

std::optional<RankRequestDataArray> ParseRankResponse(const std::string& text,
                                                      std::size_t maxEntries) {
    // With exceptions turned off, bad JSON comes back as a discarded value, checked on the next
    // line.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto list = j.find("list");
    if (list == j.end() || !list->is_array()) return std::nullopt;
    RankRequestDataArray out;
    for (const auto& e : *list) {
        // The limit counts kept entries, not dropped ones.
        if (out.list.size() >= maxEntries) break;
        if (!e.is_object()) continue;
        auto id = e.find("areaId");
        // An id written as 3.0 is a float to the parser and is dropped.
        if (id == e.end() || !id->is_number_integer()) continue;
        auto v = id->get<std::int64_t>();
        // Checked in 64 bits before narrowing; otherwise 4294967297 would become area 1.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) continue;
        out.list.push_back({int(v), Number(e, "dailyChallenge"), Number(e, "dailySuccess")});
    }
    return out;
}

}  // namespace game
