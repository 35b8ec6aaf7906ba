/*
 * Turns the ad counters into JSON text and back.
 */
#include "game/play/ads/ad_manager.h"

#include <nlohmann/json.hpp>

#include "game/play/shared/record_json.h"

namespace game {

std::string AdData::ToJson() const {
    // FromJson looks up these exact key names, so a key renamed on one side only would lose the
    // counts already saved.
    return nlohmann::json{{"allCompleteOrderNum", allCompleteOrderNum},
                          {"curComplteOrderNum", curComplteOrderNum}}
        .dump();
}

AdData AdData::FromJson(const std::string& json) {
    AdData d;
    auto j = record::Parse(json, "AdManager");
    if (!j) return d;
    record::Read(*j, "allCompleteOrderNum", d.allCompleteOrderNum);
    record::Read(*j, "curComplteOrderNum", d.curComplteOrderNum);
    return d;
}

}  // namespace game
