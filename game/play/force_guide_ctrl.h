// ForceGuideCtrl: the forced steps of the first-time guide window.
#pragma once

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class ForceGuideCtrl : public gf::ControlBase<ForceGuideCtrl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    // Closes the forced-guide window when it is open.
    void CloseForceGuideUI() {}
};

}  // namespace game
