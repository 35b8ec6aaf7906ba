/*
 * Works out world-space values from parent-relative ones. The matrix is cached behind dirty_ and
 * rebuilt when read, pulling the parent's first; rotation and scale are multiplied up the parent
 * chain on each call. World setters convert to local values and go through the local setters,
 * which mark the subtree dirty.
 */
#include "engine/core/transform.h"

#include "engine/core/object.h"
#include "engine/core/player.h"

namespace eng {

const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        const Object* p = owner_.parent();
        world_ = p ? p->transform().localToWorld() * localMatrix() : localMatrix();
        dirty_ = false;
        ++worldVersion_;
    }
    return world_;
}

void Transform::markDirty() {
    // Ahead of the early return, so moving an already dirty transform still raises drawVersion.
    if (Player::hasCurrent()) world().touchDraw();
    if (dirty_) return;
    dirty_ = true;
    for (auto& child : owner_.children()) child->transform().markDirty();
}

void Transform::setPosition(Vec3 world) {
    const Object* p = owner_.parent();
    setLocalPosition(p ? p->transform().worldToLocal().point(world) : world);
}

Quat Transform::rotation() const {
    Quat q = rotation_;
    for (const Object* p = owner_.parent(); p; p = p->parent())
        q = p->transform().localRotation() * q;
    return q;
}

void Transform::setRotation(Quat world) {
    const Object* p = owner_.parent();
    setLocalRotation(p ? p->transform().rotation().inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (const Object* p = owner_.parent(); p; p = p->parent())
        s = Vec3::scale(p->transform().localScale(), s);
    return s;
}

}  // namespace eng
