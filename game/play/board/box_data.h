// BoxData: the saved record of the boxes ("BoxManager"): one string per box. Every write also
// holds the level record of the same write under the same serial, so that this file alone
// gives a consistent board when the level file is damaged (see board_records.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/play/level/level_data.h"

namespace game {

struct BoxData {
    std::vector<std::string> boxStateInfo;
    std::int64_t settleSerial = 0;
    // The level record of the same write (without its own copy of the boxes); absent in records
    // of earlier builds.
    std::optional<LevelData> pairLevel;
    // Earlier builds kept the boxes of the write before (settleSerial - 1) instead; read only.
    std::vector<std::string> prevBoxStateInfo;

    std::string ToJson() const;
    static BoxData FromJson(const std::string& json);
};

}  // namespace game
