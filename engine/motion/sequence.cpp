/*
 * Places child tweens and callbacks on one timeline and shows a position of it by seeking the
 * children. place() takes a child over, after which Tween::advance() does nothing for it and the
 * player drops it. Items stay sorted by start time, and render() compares the new position with
 * shown_ to walk them forwards or backwards.
 */
#include "engine/motion/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

void Sequence::place(float at, TweenHandle tween) {
    if (!tween || tween->parent_ || tween.get() == this) {
        log::warning("A tween can belong to one sequence only; not added");
        return;
    }
    // An endless child has an infinite totalDuration(), which would push the end of this timeline
    // to infinity.
    if (tween->loops_ < 0) {
        log::warning("A tween that loops forever cannot sit in a sequence; it plays once there");
        tween->loops_ = 1;
    }
    tween->parent_ = this;
    // The child's own delay becomes its place on the timeline.
    at += tween->delay_;
    tween->delay_ = tween->delayLeft_ = 0;
    tween->fresh_ = false;
    // The child's length is read once, here. On a timeline of 0.4 s, an appended child with a
    // delay of 0.1 s and two loops of 0.3 s starts at 0.5 and ends at 1.1.
    duration_ = std::max(duration_, at + tween->totalDuration());
    items_.push_back({at, std::move(tween), {}, false});
    sortItems();
}

void Sequence::sortItems() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.at < b.at; });
}

Sequence& Sequence::append(TweenHandle tween) {
    // Taken before place() moves duration_, and without the child's own delay, so a joined child
    // does not inherit that delay.
    lastAt_ = duration_;
    place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::join(TweenHandle tween) {
    place(lastAt_, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float at, TweenHandle tween) {
    place(std::max(at, 0.f), std::move(tween));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    duration_ += std::max(seconds, 0.f);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    seconds = std::max(seconds, 0.f);
    // All starts move by the same amount, so the order holds without sorting.
    for (auto& item : items_) item.at += seconds;
    lastAt_ += seconds;
    duration_ += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(Callback fn) {
    items_.push_back({duration_, nullptr, std::move(fn), false});
    sortItems();
    return *this;
}

Sequence& Sequence::insertCallback(float at, Callback fn) {
    at = std::max(at, 0.f);
    duration_ = std::max(duration_, at);
    items_.push_back({at, nullptr, std::move(fn), false});
    sortItems();
    return *this;
}

void Sequence::rewindChildren() {
    // Last to first, so that children tweening the same value leave the earliest start shown.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        if (!it->tween || !it->tween->begun_ || !it->tween->isActive()) continue;
        Tween& t = *it->tween;
        // begun_ stays set, so the child keeps its captured start value and does not fire onStart
        // again.
        t.completed_ = false;
        t.completedLoops_ = 0;
        t.elapsed_ = 0;
        if (!t.linkDead()) t.rewind();
    }
    shown_ = 0;
}

void Sequence::rewind() {
    rewindChildren();
    shownLoop_ = 0;
}

void Sequence::render(float at, int loop) {
    if (loop != shownLoop_) {
        if (loopType_ != LoopType::Yoyo) rewindChildren();
        for (auto& item : items_) item.fired = false;
        shownLoop_ = loop;
    }
    // With a duration of 2, position 0.5 of loop 1 is shown as 1.5.
    const bool backwards = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
    const float p = backwards ? duration_ - at : at;
    auto self = shared_from_this();
    if (p >= shown_) {
        // Callbacks fire in timeline order with the children around them; a child first
        // reached here takes its start values now.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (p < item.at) continue;
            if (item.tween) {
                Tween& t = *item.tween;
                const float local = std::min(p - item.at, t.totalDuration());
                // A finished child is not sought to its end again, so it stops writing over later
                // children that tween the same value.
                if (t.isActive() && !(t.isComplete() && local >= t.totalDuration())) t.seek(local);
            } else if (!item.fired && !backwards) {
                item.fired = true;
                // Marked and copied before the call, since a callback that adds items can move
                // items_ and invalidate item.
                Callback fn = item.callback;
                if (fn) fn();
            }
            if (!isActive()) return;
        }
    } else {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (!it->tween || !it->tween->begun_ || !it->tween->isActive()) continue;
            Tween& t = *it->tween;
            const float local = std::clamp(p - it->at, 0.f, t.totalDuration());
            // Only children already past this point go back. One at 1.0 that has played 0.5 s gets
            // local 0 when p is 0.8, shows its start, and is then left alone.
            if (local < t.elapsed()) t.seek(local);
            if (!isActive()) return;
        }
    }
    shown_ = p;
}

}  // namespace eng
