// BoxManager: keeps the BoxData record; it is saved and read as one pair with the level record
// (see board_records.h).
#pragma once

#include <string>

#include "game/play/board/box_data.h"
#include "game/play/shared/record_json.h"

namespace game {

class BoxManager : public RecordManager {
public:
    std::string DataKey() const override { return "BoxManager"; }
    void OnInit() override;
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override;
    void OnRelease() override {}

    BoxData data;
    // The pair's content at the current serial (a change takes the next serial).
    std::string pairDigest;
};

}  // namespace game
