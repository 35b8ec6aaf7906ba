// WeakGuideControl: the idle hint that points a finger at a card to move or to submit.
#pragma once

#include "engine/core/ref.h"
#include "framework/kernel/datamgr/control_base.h"

namespace game {

class Card;

enum class FingerState { PutOn = 0, PutDown = 1 };

class WeakGuideControl : public gf::ControlBase<WeakGuideControl> {
public:
    void OnInit() override {}
    void Updata(float, float) override {}
    void OnDispose() override {}

    // The card the finger points at to lift, and the card to submit.
    eng::Ref<Card> FirstCard;
    eng::Ref<Card> ComitCard;
    void ChangeFinger(FingerState) {}
    void ResetTimer() { timerRunning = false; }
    void StarTimer() { timerRunning = true; }
    bool timerRunning = false;
};

}  // namespace game
