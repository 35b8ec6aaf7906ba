// AdControl: the game's ad and level-report hooks.
#pragma once

#include <string>

#include "framework/kernel/datamgr/control_base.h"

namespace game {

class AdControl : public gf::ControlBase<AdControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    static constexpr const char* MainLevelModel = "MainLevelModel";
    bool isTestPack = false;
    bool isShowTimedAd = false;

    // Moves between timed interstitials in tiers 2 and 3 (the online parameters' defaults).
    int TimedAdStep1() const { return 30; }
    int TimedAdStep2() const { return 20; }
    // Moves without a timed interstitial after a rewarded action.
    int TimedNoAdSteps() const { return 30; }
    // One more move counted towards the timed interstitial of that step length.
    void AddStep(int target);
    void ReportStartLeve(int index);
    void ReportLevelSucceed(int index);
    int stepCount = 0;
};

}  // namespace game
