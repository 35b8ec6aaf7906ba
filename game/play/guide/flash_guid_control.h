// FlashGuidControl: the flash hint: every remindComitCard seconds the top cards of the boxes
// ready for the cup light up for three seconds.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "framework/kernel/datamgr/control_base.h"

namespace eng {
class Object;
}

namespace game {

class FlashGuidControl : public gf::ControlBase<FlashGuidControl> {
public:
    void OnInit() override;
    void Updata(float, float) override {}
    void OnDispose() override;

    // Lights off and the wait restarted (one timer, however often it is called).
    void StartTimer();
    void StopTimer();
    // The end of the wait: ready, settled boxes light up for three seconds.
    void OnRemind();

    static constexpr float kLitSeconds = 3;
    int remindTimerId = -1;
    int flashTimerId = -1;
    std::vector<eng::Ref<eng::Object>> cards;
};

}  // namespace game
