/*
 * Keeps a list of raw pointers to animated components and steps them from one callback in the
 * player's Animation phase. Components join and leave through add and remove, and may do so from
 * inside a pass. The updating_ flag makes such a removal leave a null slot, which update compacts
 * once the pass is over.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/player.h"

namespace eng {

AnimationSystem::AnimationSystem(Player& player) {
    player.addSystem(
        Phase::Animation,
        [this, &player] { update(player.time().deltaTime, player.time().unscaledDeltaTime); }, 10);
}

AnimationSystem& AnimationSystem::of(Player& player) {
    if (auto* existing = player.get<AnimationSystem>()) return *existing;
    return player.set(std::make_shared<AnimationSystem>(player));
}

AnimationSystem& AnimationSystem::current() {
    return of(Player::current());
}

void AnimationSystem::add(Animated& a) {
    // Adding twice has no effect, so a component is never stepped twice in a frame.
    if (std::find(items_.begin(), items_.end(), &a) == items_.end()) items_.push_back(&a);
}

void AnimationSystem::remove(Animated& a) {
    auto it = std::find(items_.begin(), items_.end(), &a);
    if (it == items_.end()) return;
    // During a pass the slot is only cleared, so the pass's indices stay valid.
    if (updating_)
        *it = nullptr;
    else
        items_.erase(it);
}

void AnimationSystem::leave(Animated& a) {
    // Looks the system up with get, not of, so disabling a component never creates a system just
    // to leave it.
    if (Player::hasCurrent())
        if (auto* sys = player().get<AnimationSystem>()) sys->remove(a);
}

void AnimationSystem::update(float dt, float unscaledDt) {
    updating_ = true;
    // Indexing and rereading the size allow animate to add components: the vector may reallocate,
    // and the newcomers are stepped in this same pass.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]) items_[i]->animate(dt, unscaledDt);
    updating_ = false;
    std::erase(items_, nullptr);
}

// Skips the null slots, so the count is also right in the middle of a pass.
std::size_t AnimationSystem::count() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](Animated* a) { return a != nullptr; }));
}

}  // namespace eng
