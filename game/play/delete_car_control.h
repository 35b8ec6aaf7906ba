// DeleteCarControl: the clear popup's queue of popups it waits for and its cool-down.
#pragma once

#include <vector>

#include "framework/kernel/datamgr/control_base.h"

namespace game {

enum class POPUIType {
    settingUI = 0,
    IllustrateUI = 1,
    foodRemindUI = 2,
    propRemindUI = 3,
    clearRemindUI = 4
};

class DeleteCarControl : public gf::ControlBase<DeleteCarControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    std::vector<POPUIType> uiQuen;
    bool isInCd = false;
};

}  // namespace game
