// IllustrateManager: keeps the IllustrateData record of the collection.
#pragma once

#include <string>

#include "framework/kernel/datamgr/data_manager_base.h"
#include "game/play/illustrate_data.h"

namespace game {

// Holds the collection in memory as one data object: text from an update replaces it whole, and a
// save writes it out again as JSON, so changes belong in that object.
class IllustrateManager : public gf::DataManagerBase {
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
