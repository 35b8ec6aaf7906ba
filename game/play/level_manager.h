// LevelManager: keeps the LevelData record; its save writes the parsed orders back first.
#pragma once

#include <string>

#include "framework/kernel/datamgr/data_manager_base.h"
#include "game/play/level_data.h"

namespace game {

class LevelManager : public gf::DataManagerBase {
public:
    std::string DataKey() const override { return "LevelManager"; }
    void OnInit() override { UpdataData(true); }
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override;
    void OnRelease() override {}

    LevelData data;
};

}  // namespace game
