/*
 * Converts the level record to JSON and back, with ToJson and FromJson as text wrappers around the
 * object forms, so a key must be spelled alike in ToObject and FromObject to survive a round trip.
 */
#include "game/play/level/level_data.h"

#include "game/play/shared/record_json.h"

namespace game {

nlohmann::json LevelData::ToObject() const {
    nlohmann::json j{{"isComLevel", isComLevel},
                     {"waitCardNum", waitCardNum},
                     {"curOrderIndex", curOrderIndex},
                     {"orderStartTim", orderStartTim},
                     {"milkteaProInfo", milkteaProInfo},
                     {"isComFirstLevle", isComFirstLevle},
                     {"firstLevelFirstOder", firstLevelFirstOder},
                     {"curLevelSetp", curLevelSetp},
                     {"settleSerial", settleSerial}};
    // Written only when the optional is engaged, which keeps "no copy" distinct from a copy that
    // is an empty list.
    if (pairBoxStateInfo) j["pairBoxStateInfo"] = *pairBoxStateInfo;
    return j;
}

std::string LevelData::ToJson() const {
    return ToObject().dump();
}

LevelData LevelData::FromObject(const nlohmann::json& j) {
    LevelData d;
    record::Read(j, "isComLevel", d.isComLevel);
    record::Read(j, "waitCardNum", d.waitCardNum);
    record::Read(j, "curOrderIndex", d.curOrderIndex);
    record::Read(j, "orderStartTim", d.orderStartTim);
    record::Read(j, "milkteaProInfo", d.milkteaProInfo);
    record::Read(j, "isComFirstLevle", d.isComFirstLevle);
    record::Read(j, "firstLevelFirstOder", d.firstLevelFirstOder);
    record::Read(j, "curLevelSetp", d.curLevelSetp);
    record::Read(j, "settleSerial", d.settleSerial);
    // Only an array engages the optional; a missing key or another type leaves it nullopt. The
    // emplace comes first because Read needs an existing vector to fill.
    if (auto it = j.find("pairBoxStateInfo"); it != j.end() && it->is_array()) {
        d.pairBoxStateInfo.emplace();
        record::Read(j, "pairBoxStateInfo", *d.pairBoxStateInfo);
    }
    return d;
}

LevelData LevelData::FromJson(const std::string& json) {
    auto j = record::Parse(json, "LevelManager");
    // A text that Parse rejects ends as a default-built record.
    return j ? FromObject(*j) : LevelData{};
}

}  // namespace game
