/*
 * Keeps the clock and state of a tween. advance() uses up the delay and hands the rest to seek(),
 * which turns a total time into a loop and a position, has render() show it, and then fires the
 * callbacks. complete() and a parent sequence use the same seek(). killed_ is final, so seek()
 * checks it after each callback before going on.
 */
#include "engine/motion/tween.h"

#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {

Tween::Tween(float duration) : duration_(duration > 0 ? duration : 0) {}

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    // Before the tween begins this starts the whole delay over; afterwards the new delay counts
    // only from restart().
    if (!begun_) delayLeft_ = delay_;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType_ = type;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::setAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::setTarget(const void* target) {
    target_ = target;
    return *this;
}

Tween& Tween::linkTo(Object& object) {
    linkObject_ = Ref<Object>(&object);
    // Only one link is kept, so linkDead() has a single reference to judge by.
    linkComponent_.reset();
    linked_ = true;
    if (!target_) target_ = &object;
    return *this;
}

Tween& Tween::linkTo(Component& component) {
    linkComponent_ = Ref<Component>(&component);
    linkObject_.reset();
    linked_ = true;
    if (!target_) target_ = &component;
    return *this;
}

Tween& Tween::onStart(Callback fn) {
    onStart_ = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(Callback fn) {
    onUpdate_ = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(Callback fn) {
    onStepComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    onComplete_ = std::move(fn);
    return *this;
}
Tween& Tween::onKill(Callback fn) {
    onKill_ = std::move(fn);
    return *this;
}

float Tween::totalDuration() const {
    // Zero length wins over endless loops, so seek() ends such a tween on its first step and never
    // divides by zero.
    if (duration_ <= 0) return 0;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

bool Tween::linkDead() const {
    if (!linked_) return false;
    return linkComponent_.rawUnchecked() ? !linkComponent_ : !linkObject_;
}

void Tween::play() {
    // This does not revive a completed tween; advance() ignores it until restart().
    if (!killed_) playing_ = true;
}

void Tween::pause() {
    playing_ = false;
}

void Tween::restart() {
    if (killed_) return;
    delayLeft_ = delay_;
    elapsed_ = 0;
    completed_ = false;
    completedLoops_ = 0;
    playing_ = true;
    // begun_ stays set, so the start value is not read again and onStart does not fire a second
    // time.
    if (begun_ && !linkDead()) rewind();
}

void Tween::rewind() {
    render(0, 0);
}

void Tween::complete() {
    if (killed_ || completed_) return;
    // Gives an endless tween a finite total, and it stays finite afterwards: with two loops done,
    // loops_ becomes 3.
    if (loops_ < 0) loops_ = completedLoops_ + 1;
    delayLeft_ = 0;
    fresh_ = false;
    seek(totalDuration());
}

void Tween::kill(bool completeFirst) {
    if (killed_) return;
    if (completeFirst) complete();
    // complete() may already have killed the tween through auto-kill, and onKill must not fire
    // twice.
    if (killed_) return;
    finishKill();
}

void Tween::finishKill() {
    killed_ = true;
    playing_ = false;
    fire(onKill_);
}

void Tween::fire(const Callback& fn) {
    if (!fn) return;
    // A copy: the callback may replace itself or drop the last handle to this tween.
    Callback call = fn;
    call();
}

void Tween::advance(float dt) {
    if (killed_ || !playing_ || completed_ || parent_) return;
    // The frame that made the tween shows its start; time runs from the next frame.
    if (fresh_) {
        fresh_ = false;
        dt = 0;
    }
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // Time beyond the delay is played, not lost: with 0.1 s left and a dt of 0.25, the tween
        // moves by 0.15.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    seek(elapsed_ + dt);
}

void Tween::seek(float t) {
    if (killed_) return;
    // Keeps the tween alive to the end of this call, even if a callback drops the last other
    // handle.
    auto self = shared_from_this();
    // Checked before begin() and render(), which may reach into the linked object.
    if (linkDead()) {
        finishKill();
        return;
    }
    if (!begun_) {
        begun_ = true;
        begin();
        fire(onStart_);
        if (killed_) return;
    }
    const float total = totalDuration();
    const bool done = (loops_ >= 0 || duration_ <= 0) && t >= total;
    int loop = 0;
    float at = 0;
    if (done) {
        t = total;
        // The end is the last position of the last loop, not the first of the next. With three
        // loops of 0.5 s, t = 1.6 gives loop 2 at 0.5, while t = 1.2 gives loop 2 at 0.2.
        loop = std::max(loops_, 1) - 1;
        at = duration_;
    } else {
        loop = static_cast<int>(std::floor(t / duration_));
        at = t - static_cast<float>(loop) * duration_;
    }
    render(at, loop);
    if (killed_) return;
    elapsed_ = t;
    fire(onUpdate_);
    if (killed_) return;

    const int nowCompleted = done ? std::max(loops_, 1) : loop;
    // Seeking back lowers the count, so replayed loops fire onStepComplete again. A long step
    // forward fires it once for each loop passed.
    if (nowCompleted < completedLoops_) completedLoops_ = nowCompleted;
    while (completedLoops_ < nowCompleted) {
        ++completedLoops_;
        fire(onStepComplete_);
        if (killed_) return;
    }
    if (!done) {
        completed_ = false;
        return;
    }
    if (completed_) return;
    completed_ = true;
    fire(onComplete_);
    // A child in a sequence stays alive, because a later loop may play it again.
    if (!killed_ && autoKill_ && !parent_) finishKill();
}

}  // namespace eng
