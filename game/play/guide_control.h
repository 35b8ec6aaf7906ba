// GuideControl: the first-time guide's progress and its steps' targets.
#pragma once

#include "framework/kernel/datamgr/control_base.h"

namespace game {

enum class GuideTargetType {
    Box = 0,
    MilkCup = 101,
    Garbage = 102,
    PutCardBtn = 103,
    ItemBtn = 104
};

class GuideControl : public gf::ControlBase<GuideControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    // Until the guide's own record is kept, the guide counts as over: levels are drawn from the
    // tables rather than the guide's preset layout.
    bool GuideIsOver() const { return guideIsOver; }
    void SetGuideIsOver(bool over) { guideIsOver = over; }
    // A target was activated; true when it ended the step on screen.
    bool GuideOver(GuideTargetType, int) { return false; }
    // Shows the current step of a guide that is not over (the level-play window asks on opening).
    void CheckGuide() {}

    // The current step waits for a tap on the cup.
    bool isMilkCupGuide = false;

    bool guideIsOver = true;
};

}  // namespace game
