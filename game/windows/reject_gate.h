// RejectGate: the decline button of an offer. Opened by the player it is usable at once; opened
// by the game it stays faded out for a while (unscaled time, so a paused game still counts) and
// then fades in, so that a hurried tap does not throw the offer away. The button counts as usable
// from 0.9 opacity on.
//
//   gate.Open(rejectBtn->get<eng::CanvasGroup>(), isPlayerRequest, 2.0);
//   if (gate.IsUsable()) CloseSelf();
//   gate.Stop();  // the window goes away: no timer or fade outlives it
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/motion/motion.h"
#include "engine/ui/canvas.h"

namespace game::MainMenu {

class RejectGate {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float UsableAlpha = 0.9f;

    RejectGate() = default;
    RejectGate(const RejectGate&) = delete;
    RejectGate& operator=(const RejectGate&) = delete;
    ~RejectGate() { Stop(); }

    // atOnce: opacity 1 now. Otherwise the group keeps its authored opacity for delaySeconds,
    // then fades to 1 over FadeSeconds.
    void Open(eng::CanvasGroup* group, bool atOnce, double delaySeconds);
    bool IsUsable() const;
    // Removes the waiting timer and stops the fade.
    void Stop();
    // The frame timer that starts the fade, -1 when none waits.
    int TimerId() const { return state_ ? state_->timerId : -1; }
    bool IsFading() const { return state_ && state_->fade && state_->fade->isActive(); }

private:
    struct State {
        eng::Ref<eng::CanvasGroup> group;
        int timerId = -1;
        eng::TweenHandle fade;
    };
    static void ShowRejectButton(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace game::MainMenu
