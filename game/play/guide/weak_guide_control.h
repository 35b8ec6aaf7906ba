// WeakGuideControl: the idle hint: after a pause in the player's moves during the first orders
// it points a finger at a box ready for the cup, or at two boxes whose top cards match.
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
    void OnDispose() override;

    // A one-shot pause of guideRemindCardMoveTimer seconds; callers reset first.
    void StarTimer();
    // Puts the fingers away (while the hint works) and stops the pause.
    void ResetTimer();
    void StopTimer();
    // The lifted hinted card moves the finger to the card to drop it on, and back.
    void ChangeFinger(FingerState state);
    // The end of the pause.
    void OnIdle();
    // The level limit and the guide allow the hint.
    static bool HintAllowed();

    int idleTimerId = -1;
    eng::Ref<Card> FirstCard;
    eng::Ref<Card> LastCard;
    eng::Ref<Card> ComitCard;
};

}  // namespace game
