// Position, rotation and scale of a scene object relative to its parent.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 localPosition() const { return position_; }
    Quat localRotation() const { return rotation_; }
    Vec3 localScale() const { return scale_; }
    Vec3 localAngles() const { return rotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p) {
        if (position_ == p) return;  // layout writes every frame; a still tree stays cached
        position_ = p;
        markDirty();
    }
    void setLocalRotation(Quat q) {
        if (rotation_ == q) return;  // layout writes every frame; a still tree stays cached
        rotation_ = q;
        markDirty();
    }
    void setLocalScale(Vec3 s) {
        if (scale_ == s) return;  // layout writes every frame; a still tree stays cached
        scale_ = s;
        markDirty();
    }
    void setLocalAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Mat4 localMatrix() const { return Mat4::trs(position_, rotation_, scale_); }
    // Cached until this transform or an ancestor changes, or the object changes parent.
    const Mat4& localToWorld() const;
    // Counts the times localToWorld() was worked out again: an equal count, the same matrix
    // (what is cached from it stays good).
    std::uint32_t worldVersion() const { return worldVersion_; }
    Mat4 worldToLocal() const { return localToWorld().inverse(); }

    Vec3 position() const { return localToWorld().translation(); }
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const;

    Vec3 transformPoint(Vec3 p) const { return localToWorld().point(p); }
    Vec3 inverseTransformPoint(Vec3 p) const { return worldToLocal().point(p); }

    Object& object() const { return owner_; }
    // Raises the dirty flag of this transform and every one below it.
    void markDirty();
    bool worldDirty() const { return dirty_; }

private:
    Object& owner_;
    // A dirty transform has only dirty ones below it, so marking stops at the first dirty one.
    mutable Mat4 world_;
    mutable bool dirty_ = true;
    mutable std::uint32_t worldVersion_ = 0;
    Vec3 position_{};
    Quat rotation_{};
    Vec3 scale_{1, 1, 1};
};

}  // namespace eng
