// RankManager: keeps the RankData record; on a record without the player's area it asks the
// device for its country once and takes the area of that country.
#pragma once

#include <string>

#include "game/play/ranking/rank_data.h"
#include "game/play/shared/record_json.h"

namespace game {

class RankManager : public RecordManager {
public:
    std::string DataKey() const override { return "RankManager"; }
    void OnInit() override { UpdataData(true); }
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override { SaveLocalData(data.ToJson()); }
    void OnRelease() override {}
    void AfterGetPlayerCountry(const std::string& code);

    RankData data;
};

// The area id of a device country code (tw, hk and mo count as cn); 0 when no area matches.
int AreaOfCountry(const std::string& code);

}  // namespace game
