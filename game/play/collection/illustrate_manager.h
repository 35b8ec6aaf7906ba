// IllustrateManager: keeps the IllustrateData record of the collection.
#pragma once

#include <string>

#include "game/play/collection/illustrate_data.h"
#include "game/play/shared/record_json.h"

namespace game {

// Replaces the whole collection record with the one parsed from the text given to
// UpdateDataCallBack, and writes the same record out as JSON in OnSave; changes made to data stay
// in memory until OnSave runs.
class IllustrateManager : public RecordManager {
public:
    std::string DataKey() const override { return "IllustrateManager"; }
    void OnInit() override { UpdataData(true); }
    void UpdateDataCallBack(const std::string& json) override {
        data = IllustrateData::FromJson(json);
    }
    void OnSave() override { SaveLocalData(data.ToJson()); }
    void OnRelease() override {}

    IllustrateData data;
};

}  // namespace game
