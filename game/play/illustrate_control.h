// IllustrateControl: the collection of milk teas and brands and the player's titles.
#pragma once

#include <vector>

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class IllustrateControl : public gf::ControlBase<IllustrateControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    int curGetTitleSequence = 0;
    // The milk teas of the order in play, cleared when a level restarts.
    std::vector<int>& curOrderId() { return curOrderId_; }

private:
    std::vector<int> curOrderId_;
};

}  // namespace game
