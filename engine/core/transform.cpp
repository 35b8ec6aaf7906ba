#include "engine/core/transform.h"

#include "engine/core/object.h"

namespace eng {

Mat4 Transform::localToWorld() const {
    Mat4 m = localMatrix();
    for (const Object* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

void Transform::setPosition(Vec3 world) {
    const Object* p = owner_.parent();
    position_ = p ? p->transform().worldToLocal().point(world) : world;
}

Quat Transform::rotation() const {
    Quat q = rotation_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) q = p->transform().localRotation() * q;
    return q;
}

void Transform::setRotation(Quat world) {
    const Object* p = owner_.parent();
    rotation_ = p ? p->transform().rotation().inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (const Object* p = owner_.parent(); p; p = p->parent()) s = Vec3::scale(p->transform().localScale(), s);
    return s;
}

}  // namespace eng
