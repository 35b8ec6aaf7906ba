// The pool wrapper of one scene object: parking hides it under the pool root and remembers its
// parent; spawning puts it back there and shows it.
#pragma once

#include <any>
#include <string>

#include "engine/core/object.h"
#include "framework/kernel/pool/object_base.h"

namespace gf {

class NormalObject final : public ObjectBase {
public:
    // A null target raises "Target '{0}' is invalid." with the name.
    NormalObject(std::string name, eng::Object* target, std::any userData, eng::Object* poolRoot);

    eng::Object* Object() const { return target_.get(); }
    eng::Object* SavedParent() const { return savedParent_.get(); }

    void OnSpawn() override;
    void OnUnspawn() override;
    void Release() override;

private:
    eng::Ref<eng::Object> target_;
    std::any userData_;
    eng::Ref<eng::Object> savedParent_;
    eng::Ref<eng::Object> poolRoot_;
};

}  // namespace gf
