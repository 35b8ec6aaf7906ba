// FlashGuidControl: the flash hint that lights a card worth playing after a pause.
#pragma once

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class FlashGuidControl : public gf::ControlBase<FlashGuidControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    // Restarts the hint's pause.
    void StartTimer() { ++restarts; }
    int restarts = 0;
};

}  // namespace game
