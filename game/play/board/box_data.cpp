/*
 * Turns the box record into JSON text and back; reading starts from default values, so a text that
 * cannot be parsed gives an empty record.
 */
#include "game/play/board/box_data.h"

#include "game/play/shared/record_json.h"

namespace game {

std::string BoxData::ToJson() const {
    nlohmann::json j{{"boxStateInfo", boxStateInfo}, {"settleSerial", settleSerial}};
    if (pairLevel) j["pairLevel"] = pairLevel->ToObject();
    return j.dump();
}

BoxData BoxData::FromJson(const std::string& json) {
    BoxData d;
    auto j = record::Parse(json, "BoxManager");
    if (!j) return d;
    record::Read(*j, "boxStateInfo", d.boxStateInfo);
    record::Read(*j, "settleSerial", d.settleSerial);
    record::Read(*j, "prevBoxStateInfo", d.prevBoxStateInfo);
    if (auto it = j->find("pairLevel"); it != j->end() && it->is_object()) {
        d.pairLevel = LevelData::FromObject(*it);
        // The boxes are taken from the outer boxStateInfo, so a copy inside the level record is
        // dropped.
        d.pairLevel->pairBoxStateInfo.reset();
    }
    return d;
}

}  // namespace game
