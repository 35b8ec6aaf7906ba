// BoxManager: keeps the BoxData record; its save writes the parsed boxes back first and keeps
// the previous write's boxes under the serial before it.
#pragma once

#include <string>

#include "framework/kernel/datamgr/data_manager_base.h"
#include "game/play/box_data.h"

namespace game {

class BoxManager : public gf::DataManagerBase {
public:
    std::string DataKey() const override { return "BoxManager"; }
    void OnInit() override { UpdataData(true); }
    void UpdateDataCallBack(const std::string& json) override;
    void OnSave() override;
    void OnRelease() override {}

    BoxData data;
};

}  // namespace game
