/*
 * Moves one scene object between its place in the scene and the pool root as the pool parks and
 * spawns it.
 */
#include "framework/kernel/pool/normal_object.h"

#include "framework/kernel/pool/ui_form_helper.h"

namespace gf {

NormalObject::NormalObject(std::string name, eng::Object* target, std::any userData,
                           eng::Object* poolRoot)
    : ObjectBase(std::move(name), target, false, 0),
      target_(target),
      userData_(std::move(userData)),
      poolRoot_(poolRoot) {}

void NormalObject::OnSpawn() {
    eng::Object* o = target_.get();
    if (!o) return;
    // If the remembered parent is gone, the object is activated where it stands, under the pool
    // root.
    if (eng::Object* parent = savedParent_.get()) o->setParent(parent, false);
    o->setActive(true);
}

void NormalObject::OnUnspawn() {
    eng::Object* o = target_.get();
    if (!o) return;
    // The parent must be read before the move below replaces it with the pool root.
    savedParent_ = eng::Ref<eng::Object>(o->parent());
    o->setActive(false);
    o->setParent(poolRoot_.get(), false);
}

void NormalObject::Release() {
    UIFormHelper::ReleaseUIForm(nullptr, target_.get());
}

}  // namespace gf
