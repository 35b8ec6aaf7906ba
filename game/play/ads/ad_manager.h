// AdManager: keeps the ad counters' record ("AdManager"): orders completed since installation
// (rating prompt) and since the last level completion or restart (settlement interstitial).
#pragma once

#include <string>

#include "game/play/shared/record_json.h"

namespace game {

struct AdData {
    int allCompleteOrderNum = 0;
    int curComplteOrderNum = 0;

    std::string ToJson() const;
    // The zero record for a text that gives nothing.
    static AdData FromJson(const std::string& json);
};

class AdManager : public RecordManager {
public:
    std::string DataKey() const override { return "AdManager"; }
    void OnInit() override { UpdataData(true); }
    void UpdateDataCallBack(const std::string& json) override { data = AdData::FromJson(json); }
    void OnSave() override { SaveLocalData(data.ToJson()); }
    void OnRelease() override {}

    AdData data;
};

}  // namespace game
