// Steps every playing animation component once per frame in the Animation phase (after late
// update, with the tweens, before layout and rendering). Made on first use; owned by the player.
#pragma once

#include <vector>

namespace eng {

class Player;

// A component the animation system steps while it is enabled.
class Animated {
public:
    virtual ~Animated() = default;
    // The frame's scaled and unscaled delta; each component picks the one it runs on.
    virtual void animate(float dt, float unscaledDt) = 0;
};

class AnimationSystem {
public:
    explicit AnimationSystem(Player& player);
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& of(Player& player);
    static AnimationSystem& current();

    void add(Animated& a);
    void remove(Animated& a);
    // Removes `a` from the current player's system, if there is one (for disable hooks).
    static void leave(Animated& a);
    void update(float dt, float unscaledDt);
    std::size_t count() const;

private:
    std::vector<Animated*> items_;  // nulls are removed entries, compacted after a pass
    bool updating_ = false;
};

}  // namespace eng
