/*
 * Open either shows the group at once or starts a frame timer; when that fires, ShowRejectButton
 * swaps the timer for a fade, and IsUsable reads the resulting opacity. Both stages keep their
 * handles in a shared State that the timer callback holds only weakly. Stop ends whichever stage
 * is under way.
 */
#include "game/windows/reject_gate.h"

#include "framework/kernel/core/game_frame_entry.h"
#include "framework/media/time/time_module.h"

namespace game::MainMenu {

void RejectGate::Open(eng::CanvasGroup* group, bool atOnce, double delaySeconds) {
    Stop();
    // A new State for each opening: a callback left from an earlier one can lock only its own,
    // already released state.
    state_ = std::make_shared<State>();
    state_->group = eng::Ref<eng::CanvasGroup>(group);
    if (!group) return;
    if (atOnce) {
        group->alpha = 1;
        return;
    }
    std::weak_ptr<State> weak = state_;
    state_->timerId = gf::GameFrameEntry::GetModule<gf::TimeModule>().AddFrameTimer(
        float(delaySeconds), false, [weak] {
            if (auto s = weak.lock()) ShowRejectButton(s);
        });
}

void RejectGate::ShowRejectButton(const std::shared_ptr<State>& state) {
    if (state->timerId != -1) {
        if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>())
            time->RemoveFrameTimer(state->timerId);
        state->timerId = -1;
    }
    eng::CanvasGroup* group = state->group.get();
    if (!group) return;
    // The tween copies the ref, not the pointer: once the group is gone it reads the target 1 and
    // writes nothing.
    eng::Ref<eng::CanvasGroup> ref = state->group;
    auto fade = eng::tween([ref] { return ref ? ref->alpha : 1.0f; },
                           [ref](const float& a) {
                               if (ref) ref->alpha = a;
                           },
                           1.0f, FadeSeconds);
    fade->linkTo(*group).setUnscaled();
    state->fade = fade;
}

bool RejectGate::IsUsable() const {
    eng::CanvasGroup* group = state_ ? state_->group.get() : nullptr;
    return group && group->alpha >= UsableAlpha;
}

void RejectGate::Stop() {
    if (!state_) return;
    if (state_->timerId != -1) {
        if (auto* time = gf::GameFrameEntry::HaveModule<gf::TimeModule>())
            time->RemoveFrameTimer(state_->timerId);
        state_->timerId = -1;
    }
    if (state_->fade && state_->fade->isActive()) state_->fade->kill();
    state_->fade.reset();
}

}  // namespace game::MainMenu
