// LevelManager: keeps the LevelData record; it is saved and read as one pair with the box
// record (see board_records.h).
#pragma once

#include <string>

#include "game/play/level/level_data.h"
#include "game/play/shared/record_json.h"

namespace game {

class LevelManager : public RecordManager {
public:
    std::string DataKey() const override { return "LevelManager"; }
    void OnInit() override;
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override;
    void OnRelease() override {}

    LevelData data;
};

}  // namespace game
