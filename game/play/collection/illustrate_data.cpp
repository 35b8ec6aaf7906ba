#include "game/play/collection/illustrate_data.h"

#include "game/play/shared/record_json.h"

namespace game {

namespace {
// A run holds at most this many served milk teas.
constexpr std::size_t kMaxRunOrders = 8;
}  // namespace

std::string IllustrateData::ToJson() const {
    nlohmann::json j{{"hasUnLockMilkTea", hasUnLockMilkTea},
                     {"curGetTitleSequence", curGetTitleSequence},
                     {"canGetTitleSequence", canGetTitleSequence},
                     {"hasUnLockBrands", hasUnLockBrands},
                     {"curOrderId", curOrderId}};
    return j.dump();
}

IllustrateData IllustrateData::FromJson(const std::string& json) {
    IllustrateData d;
    auto j = record::Parse(json, "IllustrateManager");
    if (!j) return d;
    record::Read(*j, "hasUnLockMilkTea", d.hasUnLockMilkTea);
    record::Read(*j, "curGetTitleSequence", d.curGetTitleSequence);
    record::Read(*j, "canGetTitleSequence", d.canGetTitleSequence);
    record::Read(*j, "hasUnLockBrands", d.hasUnLockBrands);
    record::Read(*j, "curOrderId", d.curOrderId);
    // A longer saved run cannot come from play; keep the latest ones.
    if (d.curOrderId.size() > kMaxRunOrders)
        d.curOrderId.erase(d.curOrderId.begin(),
                           d.curOrderId.end() - std::ptrdiff_t(kMaxRunOrders));
    return d;
}

}  // namespace game
