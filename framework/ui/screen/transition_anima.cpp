#include "framework/ui/screen/transition_anima.h"

#include "engine/core/object.h"
#include "engine/motion/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/image.h"

namespace gf {
namespace {

struct Curtain {
    eng::Ref<TransitionAnima> instance;
    TransitionAnimaType state = TransitionAnimaType::None;
};
Curtain& curtain() {
    static Curtain c;
    return c;
}

}  // namespace

TransitionAnima& TransitionAnima::I() {
    auto& c = curtain();
    if (c.instance) return *c.instance;
    auto root = eng::Object::create("TransitionAnimaView");
    root->keepAcrossLoads();
    auto& anima = root->add<TransitionAnima>();
    root->setActive(true);
    c.instance = eng::Ref<TransitionAnima>(&anima);
    root->add<eng::RectTransform>();
    auto& canvas = root->add<eng::Canvas>();
    canvas.renderMode = eng::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kSortingOrder;
    // Our canvases take hits through a raycaster on the canvas object itself.
    root->add<eng::GraphicRaycaster>();
    auto img = eng::Object::create("imgObj", root.get());
    // Kept off while its components are added, and switched on once the image is complete and
    // fully transparent.
    img->setActive(false);
    img->transform().setLocalScale({1, 1, 1});
    auto& rect = img->add<eng::RectTransform>();
    rect.setAnchoredPosition({0, 0});
    // A fixed size, not taken from the screen: it covers a canvas of up to 4000 units a side.
    rect.setSizeDelta({4000, 4000});
    img->add<eng::Image>().setColor({0, 0, 0, 0});
    img->setActive(true);
    c.state = TransitionAnimaType::None;
    return anima;
}

TransitionAnimaType TransitionAnima::State() {
    return curtain().state;
}

void TransitionAnima::Show(std::function<void()> callback) {
    // The state is already Show while that fade still runs, so a second call gets its callback at
    // once, before the curtain is clear. In the state None, a fade is played.
    if (curtain().state == TransitionAnimaType::Show) {
        if (callback) callback();
        return;
    }
    curtain().state = TransitionAnimaType::Show;
    Play(true, std::move(callback));
}

void TransitionAnima::Hide(std::function<void()> callback) {
    if (curtain().state == TransitionAnimaType::Hide) {
        if (callback) callback();
        return;
    }
    curtain().state = TransitionAnimaType::Hide;
    Play(false, std::move(callback));
}

// A fade in the other direction while one runs starts alongside it; both completions run.
void TransitionAnima::Play(bool isShow, std::function<void()> callback) {
    auto* raycaster = object().getInChildren<eng::GraphicRaycaster>(true);
    auto* image = object().getInChildren<eng::Image>(true);
    if (!image) return;
    if (raycaster) raycaster->setEnabled(true);
    image->setEnabled(true);
    // Each fade begins from its full starting value, black for Show and clear for Hide, whatever
    // the image showed before.
    image->setColor({0, 0, 0, isShow ? 1.f : 0.f});
    // The tween's functions hold references and not raw pointers, because the curtain may be
    // destroyed before they run; each checks its reference first.
    eng::Ref<eng::Image> img(image);
    eng::Ref<eng::GraphicRaycaster> ray(raycaster);
    eng::tween([img] { return img ? img->color().a : 0.f; },
               [img](const float& a) {
                   if (img) img->setColor({0, 0, 0, a});
               },
               isShow ? 0.f : 1.f, kFadeSeconds)
        ->linkTo(*image)
        .setUnscaled()
        .onComplete([img, ray, isShow, callback = std::move(callback)] {
            // The callback runs while input is still caught. After a Show the raycaster and image
            // are then switched off, so the clear curtain stops taking input; after a Hide both
            // stay on.
            if (callback) callback();
            if (!isShow) return;
            if (ray) ray->setEnabled(false);
            if (img) img->setEnabled(false);
        });
}

}  // namespace gf
