// The area ranking's records: one area's numbers, the saved record ("RankManager": the
// player's area and the day of the last counted completion), and the query's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RankInfoData {
    int areaID = 0;
    int passNum = 0;
    int rankIndex = 0;
};

struct RankData {
    int playerSelectAreaID = 0;
    int curChallNum = 0;
    std::vector<std::string> rankSaveDataList;
    std::int64_t pauseTimeSpan = 0;
    std::int64_t playerComDayChalTimeSpan = 0;

    std::string ToJson() const;
    static RankData FromJson(const std::string& json);
};

struct RankRequestData {
    int areaId = 0;
    double dailyChallenge = 0;
    double dailySuccess = 0;
};

struct RankRequestDataArray {
    std::vector<RankRequestData> list;
};

// The query's answer; none for a text that is not a JSON object with a "list" array. Entries
// that are not objects with a numeric "areaId" are dropped; missing or non-numeric counts read 0;
// at most maxEntries entries are read.
std::optional<RankRequestDataArray> ParseRankResponse(const std::string& text,
                                                      std::size_t maxEntries = 1024);

}  // namespace game
