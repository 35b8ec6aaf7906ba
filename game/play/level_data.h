// LevelData: the saved record of the level in play ("LevelManager"), and its JSON form. A text
// that is not a JSON object, or a member of the wrong type, reads as the default (with a
// warning for a broken text); the settle serial pairs it with the box record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Which write of the box record this record belongs to (see BoxData).
    std::int64_t settleSerial = 0;

    std::string ToJson() const;
    // nullopt for an empty text; a broken one gives the defaults and a warning.
    static LevelData FromJson(const std::string& json);
};

}  // namespace game
