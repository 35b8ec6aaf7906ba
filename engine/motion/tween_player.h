// Runs every live tween of one player, once per frame in the Animation phase. Made on first
// use by TweenPlayer::of(player) and owned by the player as a service.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/motion/tween.h"

namespace eng {

class Player;

class TweenPlayer {
public:
    explicit TweenPlayer(Player& player);
    TweenPlayer(const TweenPlayer&) = delete;
    TweenPlayer& operator=(const TweenPlayer&) = delete;

    static TweenPlayer& of(Player& player);
    // The current player's.
    static TweenPlayer& current();

    void add(TweenHandle tween);
    // Plays every tween by the frame's scaled or unscaled delta; drops dead ones.
    void update(float scaledDt, float unscaledDt);

    // By target key (see Tween::setTarget); the count of tweens affected.
    int kill(const void* target, bool complete = false);
    int pause(const void* target);
    int play(const void* target);
    int complete(const void* target);
    void killAll(bool complete = false);

    // Tweens that are alive (killed ones leave at the end of the frame's update).
    std::size_t activeCount() const;

private:
    template <class Fn>
    int forTarget(const void* target, Fn&& fn);

    std::vector<TweenHandle> tweens_;
    std::vector<TweenHandle> added_;  // made while updating; join after the pass
    bool updating_ = false;
};

}  // namespace eng
