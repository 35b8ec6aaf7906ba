// LevelData: the saved record of the level in play ("LevelManager"), and its JSON form. A text
// that is not a JSON object, or a member of the wrong type, reads as the default (with a
// warning for a broken text). The settle serial and the copy of the boxes pair it with the box
// record of the same write (see board_records.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct LevelData {
    bool isComLevel = true;
    int waitCardNum = 0;
    int curOrderIndex = 0;
    std::int64_t orderStartTim = 0;
    std::vector<std::string> milkteaProInfo;
    bool isComFirstLevle = false;
    int firstLevelFirstOder = 1;
    int curLevelSetp = 0;
    // Which write of the board's pair this record belongs to.
    std::int64_t settleSerial = 0;
    // The box record's boxStateInfo of the same write; absent in records of earlier builds.
    std::optional<std::vector<std::string>> pairBoxStateInfo;

    std::string ToJson() const;
    nlohmann::json ToObject() const;
    // nullopt for an empty text; a broken one gives the defaults and a warning.
    static LevelData FromJson(const std::string& json);
    static LevelData FromObject(const nlohmann::json& j);
};

}  // namespace game
