/*
 * Plays the stock fade and scale animations on a window's object. ObjectAnim starts the tweens and
 * then waits for the given time. A fade prefers one CanvasGroup on the target and otherwise runs a
 * tween for each graphic found below it.
 */
#include "framework/ui/window/ui_utils.h"

#include <fmt/format.h>

#include "engine/motion/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/data/clog.h"

namespace gf {

namespace {

void FadeGroup(eng::CanvasGroup& group, bool in, float time) {
    // The tween callbacks hold a Ref and test it, because the group may be destroyed while the
    // tween is still running.
    eng::Ref<eng::CanvasGroup> ref(&group);
    auto t = eng::tween<float>([ref] { return ref ? ref->alpha : 0.f; },
                               [ref](const float& a) {
                                   if (ref) ref->alpha = a;
                               },
                               in ? 1.f : 0.f, time);
    // The start is fixed whatever the alpha was: a group at 0.4 still fades in from 0 to 1, or out
    // from 1 to 0.
    t->startAt(in ? 0.f : 1.f);
    group.alpha = in ? 0.f : 1.f;  // the fixed start shows at once
    t->linkTo(group).setTarget(&group);
}

void FadeGraphic(eng::Graphic& graphic, bool in, float time) {
    eng::Ref<eng::Graphic> ref(&graphic);
    auto get = [ref] { return ref ? ref->color().a : 0.f; };
    auto set = [ref](const float& a) {
        if (!ref) return;
        eng::Color c = ref->color();
        c.a = a;
        ref->setColor(c);
    };
    // Unlike a group, a graphic keeps its own alpha as the end of a fade-in: one at 0.6 goes from
    // 0 to 0.6. A fade-out runs from the current alpha to 0.
    auto t = eng::tween<float>(get, set, in ? graphic.color().a : 0.f, time);
    if (in) t->from(0.f);
    t->linkTo(graphic).setTarget(&graphic);
}

}  // namespace

eng::Routine UIUtils::ObjectAnim(eng::Ref<eng::Object> target, EUIAnim anim, float time) {
    if (anim == EUIAnim::None || anim == EUIAnim::Customize || !target) co_return;
    // Used only before the co_await, so the object may disappear during the wait.
    eng::Object& o = *target;
    switch (anim) {
        case EUIAnim::FadeIn:
        case EUIAnim::FadeOut: {
            bool in = anim == EUIAnim::FadeIn;
            if (auto* group = o.get<eng::CanvasGroup>()) {
                CLog::UILog(fmt::format(
                    "target[{0}]找到了CanvasGroup，优先使用CanvasGroup控制UI渐隐", o.name()));
                FadeGroup(*group, in, time);
                break;
            }
            auto graphics = o.getAllInChildren<eng::Graphic>(false);
            for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
                FadeGraphic(**it, in, time);
            break;
        }
        case EUIAnim::ScaleIn:
            // The scale at the call is the end value, so the object must already have its visible
            // scale.
            eng::tweenScale(o, o.transform().localScale(), time)
                ->from(eng::Vec3{})
                .setEase(eng::Ease::OutBack);
            break;
        case EUIAnim::ScaleOut:
            eng::tweenScale(o, eng::Vec3{}, time)->setEase(eng::Ease::InBack);
            break;
        default:
            break;
    }
    // The wait does not watch the tweens: a fade that finds no graphic still takes the full time.
    co_await eng::wait::seconds(time);
}

}  // namespace gf
