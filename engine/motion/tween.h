// One tween: a timeline of `duration` seconds, optionally delayed and looped, that drives a
// value (Tweener<T>) or other tweens (Sequence). Made by the functions of motion.h and run by
// the player's TweenPlayer in the Animation phase.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/motion/ease.h"

namespace eng {

class Object;
class Component;
class Sequence;

enum class LoopType {
    Restart,      // every loop plays from the start value
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop goes on from where the last one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Settings; each returns the tween for chaining.
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // count < 0 loops forever; 0 and 1 both mean one pass.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // Unscaled tweens run on unscaled time and go on while the time scale is 0.
    Tween& setUnscaled(bool unscaled = true);
    // A tween with auto-kill off stays alive when complete, ready for restart().
    Tween& setAutoKill(bool autoKill);
    // The key killTweens/pauseTweens match; helpers set it to the tweened object.
    Tween& setTarget(const void* target);
    // The tween dies, without touching its target, once the object or component is destroyed.
    Tween& linkTo(Object& object);
    Tween& linkTo(Component& component);

    Tween& onStart(Callback fn);         // once, when the first frame after the delay plays
    Tween& onUpdate(Callback fn);        // after every step that moved the value
    Tween& onStepComplete(Callback fn);  // after each loop
    Tween& onComplete(Callback fn);      // after the last loop
    Tween& onKill(Callback fn);          // when killed, by any path (completion included)

    // Control. All are safe from inside the tween's own callbacks.
    void play();
    void pause();
    void restart();
    // Jumps to the end (forever-looping tweens end their current loop), firing its callbacks.
    void complete();
    void kill(bool completeFirst = false);

    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && playing_ && !completed_; }
    bool isComplete() const { return completed_; }
    bool unscaled() const { return unscaled_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    // Seconds played since the delay ended, over all loops.
    float elapsed() const { return elapsed_; }
    int completedLoops() const { return completedLoops_; }
    const void* target() const { return target_; }
    bool inSequence() const { return parent_ != nullptr; }
    // Delay excluded; infinite for forever-looping tweens.
    float totalDuration() const;

    // Plays dt seconds (delay first). The tween player calls this.
    void advance(float dt);

protected:
    explicit Tween(float duration);

    // The first time the tween plays: capture start values.
    virtual void begin() {}
    // Shows position `at` (0..duration) of loop `loop`.
    virtual void render(float at, int loop) = 0;
    // Back to the start values, for restart().
    virtual void rewind();
    // Whether the linked object or component is gone.
    bool linkDead() const;

    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    float duration_;

private:
    friend class Sequence;

    // Shows time t (seconds since the delay ended), firing callbacks on the way.
    void seek(float t);
    void fire(const Callback& fn);
    void finishKill();

    float delay_ = 0;
    float delayLeft_ = 0;
    float elapsed_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    bool unscaled_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool fresh_ = true;
    bool begun_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool linked_ = false;
    const void* target_ = nullptr;
    Ref<Object> linkObject_;
    Ref<Component> linkComponent_;
    Sequence* parent_ = nullptr;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenHandle = std::shared_ptr<Tween>;

}  // namespace eng
