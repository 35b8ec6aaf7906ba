/*
 * Writes the level record as JSON text and reads it back, using the same fixed key for each member
 * in both directions.
 */
#include "game/play/level_data.h"

#include "game/play/record_json.h"

namespace game {

// Every member is written, defaults included, so the text does not depend on which values were
// changed.
std::string LevelData::ToJson() const {
    nlohmann::json j{{"isComLevel", isComLevel},
                     {"waitCardNum", waitCardNum},
                     {"curOrderIndex", curOrderIndex},
                     {"orderStartTim", orderStartTim},
                     {"milkteaProInfo", milkteaProInfo},
                     {"isComFirstLevle", isComFirstLevle},
                     {"firstLevelFirstOder", firstLevelFirstOder},
                     {"curLevelSetp", curLevelSetp},
                     {"settleSerial", settleSerial}};
    return j.dump();
}

LevelData LevelData::FromJson(const std::string& json) {
    LevelData d;
    auto j = record::Parse(json, "LevelManager");
    // A text that Parse rejects returns the untouched defaults. Past this point each member is
    // read on its own, starting from the default it holds in d.
    if (!j) return d;
    record::Read(*j, "isComLevel", d.isComLevel);
    record::Read(*j, "waitCardNum", d.waitCardNum);
    record::Read(*j, "curOrderIndex", d.curOrderIndex);
    record::Read(*j, "orderStartTim", d.orderStartTim);
    record::Read(*j, "milkteaProInfo", d.milkteaProInfo);
    record::Read(*j, "isComFirstLevle", d.isComFirstLevle);
    record::Read(*j, "firstLevelFirstOder", d.firstLevelFirstOder);
    record::Read(*j, "curLevelSetp", d.curLevelSetp);
    record::Read(*j, "settleSerial", d.settleSerial);
    return d;
}

}  // namespace game
