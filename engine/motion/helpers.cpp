/*
 * Builds ready-made tweens for plain values and object transforms, each from a getter, a setter,
 * an end value and a duration. The transform helpers go through linked, which also ties the tween
 * to its object. Sequences and delayed calls are handed to the current TweenPlayer, and the kill,
 * pause and play calls go to that same player.
 */
#include <memory>

#include "engine/core/object.h"
#include "engine/motion/motion.h"

namespace eng {

namespace {

// A duration-only tween: the timeline of a delayed call.
class Timer : public Tween {
public:
    explicit Timer(float duration) : Tween(duration) {}

protected:
    // Has nothing to draw: only the base class's running time counts, and the completion callback
    // does the work.
    void render(float, int) override {}
};

// The getters and setters passed in capture the transform by reference, so they are valid only
// while it exists; linkTo tells the tween which object that is.
template <class T, class Get, class Set>
TweenerHandle<T> linked(Object& object, Get get, Set set, T end, float duration) {
    auto t = tween<T>(std::move(get), std::move(set), end, duration);
    t->linkTo(object);
    return t;
}

}  // namespace

TweenerHandle<float> tweenValue(float from, float to, float duration,
                                std::function<void(float)> set) {
    // No object owns this number, so getter and setter share it on the heap, and their captures
    // keep it alive.
    auto value = std::make_shared<float>(from);
    auto t = tween<float>([value] { return *value; },
                          [value, set = std::move(set)](const float& v) {
                              *value = v;
                              // Calling an empty std::function throws, so a missing callback is
                              // skipped while the value still advances.
                              if (set) set(v);
                          },
                          to, duration);
    t->startAt(from);
    return t;
}

TweenerHandle<Vec3> tweenPosition(Object& o, Vec3 to, float duration) {
    Transform& tr = o.transform();
    return linked<Vec3>(
        o, [&tr] { return tr.position(); }, [&tr](const Vec3& v) { tr.setPosition(v); }, to,
        duration);
}

TweenerHandle<float> tweenPositionX(Object& o, float x, float duration) {
    Transform& tr = o.transform();
    return linked<float>(
        o, [&tr] { return tr.position().x; },
        [&tr](const float& v) {
            // Reads the position afresh at each step and replaces x alone, so a tween of y can run
            // at the same time without either undoing the other.
            Vec3 p = tr.position();
            tr.setPosition({v, p.y, p.z});
        },
        x, duration);
}

TweenerHandle<float> tweenPositionY(Object& o, float y, float duration) {
    Transform& tr = o.transform();
    return linked<float>(
        o, [&tr] { return tr.position().y; },
        [&tr](const float& v) {
            Vec3 p = tr.position();
            tr.setPosition({p.x, v, p.z});
        },
        y, duration);
}

TweenerHandle<Vec3> tweenLocalPosition(Object& o, Vec3 to, float duration) {
    Transform& tr = o.transform();
    return linked<Vec3>(
        o, [&tr] { return tr.localPosition(); }, [&tr](const Vec3& v) { tr.setLocalPosition(v); },
        to, duration);
}

TweenerHandle<float> tweenLocalPositionY(Object& o, float y, float duration) {
    Transform& tr = o.transform();
    return linked<float>(
        o, [&tr] { return tr.localPosition().y; },
        [&tr](const float& v) {
            Vec3 p = tr.localPosition();
            tr.setLocalPosition({p.x, v, p.z});
        },
        y, duration);
}

TweenerHandle<Vec3> tweenScale(Object& o, Vec3 to, float duration) {
    Transform& tr = o.transform();
    return linked<Vec3>(
        o, [&tr] { return tr.localScale(); }, [&tr](const Vec3& v) { tr.setLocalScale(v); }, to,
        duration);
}

// Starts from the x scale and writes all three axes: an object at (1, 2, 1) becomes uniform at the
// first value set.
TweenerHandle<float> tweenScale(Object& o, float uniform, float duration) {
    Transform& tr = o.transform();
    return linked<float>(
        o, [&tr] { return tr.localScale().x; },
        [&tr](const float& s) {
            tr.setLocalScale({s, s, s});
        },
        uniform, duration);
}

// The angles are not wrapped here: going from 350 to 10 hands over 10 as the end, not 370.
TweenerHandle<Vec3> tweenRotation(Object& o, Vec3 eulerTo, float duration) {
    Transform& tr = o.transform();
    return linked<Vec3>(
        o, [&tr] { return tr.localAngles(); }, [&tr](const Vec3& e) { tr.setLocalAngles(e); },
        eulerTo, duration);
}

// The sequence joins the player while still empty; the caller fills it through the returned
// pointer.
std::shared_ptr<Sequence> sequence() {
    auto s = std::make_shared<Sequence>();
    TweenPlayer::current().add(s);
    return s;
}

TweenHandle delayedCall(float seconds, Tween::Callback fn) {
    auto t = std::make_shared<Timer>(seconds);
    // Set before the timer joins the player, so the callback is in place from the start. No object
    // is linked, so whatever fn captures must stay valid until it runs.
    t->onComplete(std::move(fn));
    TweenPlayer::current().add(t);
    return t;
}

// Reaches only the current player's tweens and passes its result back, as do the two calls below.
int killTweens(const void* target, bool complete) {
    return TweenPlayer::current().kill(target, complete);
}

int pauseTweens(const void* target) {
    return TweenPlayer::current().pause(target);
}

int playTweens(const void* target) {
    return TweenPlayer::current().play(target);
}

}  // namespace eng
