// Tweens: values that move over time with an ease, played by the player's TweenPlayer in the
// Animation phase (after late update, before layout and rendering).
//
//   // A window pops in: scale from zero to its current scale with an overshoot.
//   eng::tweenScale(panel, Vec3{}, 0.3f)->from(Vec3{}).setEase(eng::Ease::OutBack);
//
//   // Any value through a getter and a setter; it dies with the object it is linked to.
//   auto t = eng::tween(
//       [&] { return hand.transform().localScale().x; },
//       [&](const float& s) { hand.transform().setLocalScale({s, s, s}); }, 0.8f, 0.4f);
//   t->linkTo(hand).setEase(eng::Ease::Linear).setLoops(-1, eng::LoopType::Yoyo);
//
//   // Runs while the game is paused with time scale 0.
//   eng::delayedCall(0.5f, [] { ... })->setUnscaled();
//
//   eng::killTweens(&panel);           // every tween whose target is the panel
//   if (t->isActive()) t->kill();      // safe from inside t's own callbacks too
//
// Rules: a tween shows its start in the frame that made it and moves from the next frame on;
// it reads its start value when it begins (after its delay) unless from()/startAt() fixed one;
// killed and completed tweens leave the player at the end of its pass. The default ease is
// OutQuad (kDefaultEase). Tweens keep their own handles alive: hold the returned handle only
// to control the tween later.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/motion/ease.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tween.h"
#include "engine/motion/tween_player.h"
#include "engine/motion/tweener.h"

namespace eng {

class Object;

// A tween of any value, registered with the current player. T follows from `end`.
template <class T, class Get, class Set>
requires std::is_invocable_r_v<T, Get> && std::is_invocable_v<Set, const T&> TweenerHandle<T> tween(
    Get get, Set set, T end, float duration) {
    auto t =
        std::make_shared<Tweener<T>>(std::function<T()>(std::move(get)),
                                     std::function<void(const T&)>(std::move(set)), end, duration);
    TweenPlayer::current().add(t);
    return t;
}

// A value with no owner: from `from` to `to`, handed to `set` each step.
TweenerHandle<float> tweenValue(float from, float to, float duration,
                                std::function<void(float)> set);

// Transform helpers: linked to the object, with the object as target.
TweenerHandle<Vec3> tweenPosition(Object& object, Vec3 to, float duration);
TweenerHandle<float> tweenPositionX(Object& object, float x, float duration);
TweenerHandle<float> tweenPositionY(Object& object, float y, float duration);
TweenerHandle<Vec3> tweenLocalPosition(Object& object, Vec3 to, float duration);
TweenerHandle<float> tweenLocalPositionY(Object& object, float y, float duration);
TweenerHandle<Vec3> tweenScale(Object& object, Vec3 to, float duration);
TweenerHandle<float> tweenScale(Object& object, float uniform, float duration);
// Local Euler angles in degrees, interpolated as given (no shortest-path wrap).
TweenerHandle<Vec3> tweenRotation(Object& object, Vec3 eulerTo, float duration);

// An empty sequence, registered with the current player.
std::shared_ptr<Sequence> sequence();
// Calls fn after `seconds`; kill the handle to cancel.
TweenHandle delayedCall(float seconds, Tween::Callback fn);

// Every live tween of the current player whose target is `target`; the count.
int killTweens(const void* target, bool complete = false);
int pauseTweens(const void* target);
int playTweens(const void* target);

}  // namespace eng
