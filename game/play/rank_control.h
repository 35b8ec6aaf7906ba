// RankControl: the simulated area ranking and the day's challenge counts.
#pragma once

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class RankControl : public gf::ControlBase<RankControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    int curChallNum = 0;
    int curTotalPassNum = 0;
    // The day's completed level, counted for the ranking.
    void RecordPlayerComChallage() { ++curTotalPassNum; }
};

}  // namespace game
