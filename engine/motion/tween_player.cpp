/*
 * Holds the tweens of one player and advances them once per Animation phase. Tweens added during
 * the pass wait in added_, so the calls that search by target look through both lists. Killing
 * only marks a tween; update() removes it after its pass.
 */
#include "engine/motion/tween_player.h"

#include <algorithm>
#include <memory>

#include "engine/core/player.h"

namespace eng {

TweenPlayer::TweenPlayer(Player& player) {
    // The system keeps a plain this and a reference to the player, so both must outlive its last
    // run.
    player.addSystem(Phase::Animation, [this, &player] {
        update(player.time().deltaTime, player.time().unscaledDeltaTime);
    });
}

TweenPlayer& TweenPlayer::of(Player& player) {
    if (auto* existing = player.get<TweenPlayer>()) return *existing;
    return player.set(std::make_shared<TweenPlayer>(player));
}

TweenPlayer& TweenPlayer::current() {
    return of(Player::current());
}

void TweenPlayer::add(TweenHandle tween) {
    if (!tween) return;
    (updating_ ? added_ : tweens_).push_back(std::move(tween));
}

void TweenPlayer::update(float scaledDt, float unscaledDt) {
    updating_ = true;
    // By index: callbacks may add tweens (they wait in added_) but never reorder this list.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        t.advance(t.unscaled() ? unscaledDt : scaledDt);
    }
    updating_ = false;
    // Tweens taken over by a sequence leave here too, since their parent drives them now.
    std::erase_if(tweens_, [](const TweenHandle& t) { return !t->isActive() || t->inSequence(); });
    if (!added_.empty()) {
        tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()),
                       std::make_move_iterator(added_.end()));
        // The moved-from handles are still in the vector and must go before the next pass.
        added_.clear();
    }
}

// The conditions are tested at each tween's turn, so one killed by an earlier callback is neither
// touched nor counted. Children of a sequence are left to their parent.
template <class Fn>
int TweenPlayer::forTarget(const void* target, Fn&& fn) {
    int count = 0;
    // A copy: a kill callback may make or kill other tweens.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all)
        if (t->isActive() && !t->inSequence() && t->target() == target) {
            fn(*t);
            ++count;
        }
    return count;
}

int TweenPlayer::kill(const void* target, bool complete) {
    // Null would match every tween that has no target.
    if (!target) return 0;
    return forTarget(target, [&](Tween& t) { t.kill(complete); });
}

int TweenPlayer::pause(const void* target) {
    return forTarget(target, [](Tween& t) { t.pause(); });
}

int TweenPlayer::play(const void* target) {
    return forTarget(target, [](Tween& t) { t.play(); });
}

int TweenPlayer::complete(const void* target) {
    return forTarget(target, [](Tween& t) { t.complete(); });
}

void TweenPlayer::killAll(bool complete) {
    // Working on a copy means that tweens made by the kill callbacks survive.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) t->kill(complete);
}

std::size_t TweenPlayer::activeCount() const {
    // Paused tweens count, and so do completed ones with auto-kill off.
    auto alive = [](const TweenHandle& t) { return t->isActive() && !t->inSequence(); };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), alive) +
                                    std::count_if(added_.begin(), added_.end(), alive));
}

}  // namespace eng
