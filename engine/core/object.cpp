/*
 * Keeps the object tree and drives the component hooks from it. A parent's children_ or a scene's
 * roots_ holds the shared pointer to an object, and scene_ is set at the top of a tree, not below
 * it. An object is live when it is active and its parent is live or, for a root, when it is in a
 * scene. setActive and setParent carry changes down through refresh, which runs the hooks. destroy
 * marks its target at once and leaves the removal to the World's queue.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/player.h"

namespace eng {

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {
    if (Player::hasCurrent()) id_ = world().nextObjectId();
}

Object::~Object() = default;

Ref<Object> Object::create(std::string name, Object* parent) {
    auto o = createDetached(std::move(name));
    if (parent)
        o->setParent(parent, false);
    else
        world().addRoot(o);
    return Ref<Object>(o);
}

std::shared_ptr<Object> Object::createDetached(std::string name) {
    return std::make_shared<Object>(std::move(name));
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (Player::hasCurrent()) world().touchDraw();
    refresh(parent_ ? parent_->live_ : scene_ != nullptr);
}

void Object::refresh(bool parentLive) {
    if (destroyed_) return;
    bool now = activeSelf_ && parentLive;
    if (now != live_) {
        live_ = now;
        auto comps = components_;  // hooks may add or remove components
        for (auto& c : comps) {
            if (c->destroyed_) continue;
            if (now) {
                if (!c->awoken_) {
                    // Set before the call, so a refresh caused by awake itself does not run awake
                    // again.
                    c->awoken_ = true;
                    c->awake();
                }
                // awake may have deactivated the object or enabled the component already, so the
                // state is read again.
                if (c->enabled_ && !c->enabledCalled_ && live_) c->runEnable();
            } else {
                if (c->enabledCalled_) c->runDisable();
                player().scheduler().stopAll(*c);
            }
        }
    }
    auto kids = children_;
    // A hook may have moved the child elsewhere; it then follows its new parent.
    for (auto& k : kids)
        if (k->parent_ == this) k->refresh(live_);
}

void Object::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (Player::hasCurrent()) world().touchDraw();
}

void Object::setLayerRecursively(int layer) {
    setLayer(layer);
    for (auto& c : children_) c->setLayerRecursively(layer);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Scene* Object::scene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Erasing from the list may drop the last shared pointer, so the caller must hold one, as
// setParent does with self.
void Object::detachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; }),
            list.end());
        parent_ = nullptr;
        transform_.markDirty();
        if (Player::hasCurrent()) world().touchTree();
    } else if (scene_) {
        auto& list = scene_->roots_;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; }),
            list.end());
        scene_ = nullptr;
        if (Player::hasCurrent()) world().touchTree();
    }
}

void Object::setParent(Object* parent, bool keepWorld) {
    // A null parent changes nothing for an object that is already a root; one that is in no scene
    // goes on to be added to one.
    if (parent == parent_ && (parent || scene_)) return;
    if (parent && (parent == this || parent->isChildOf(this))) {
        log::error("Cannot parent '", name_, "' under its own descendant '", parent->name_, "'");
        return;
    }
    // Read before the detach, which changes what the parent chain yields.
    Mat4 world = transform_.localToWorld();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    Scene* oldScene = scene();
    auto self = shared_from_this();
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(self);
        transform_.markDirty();
        if (Player::hasCurrent()) eng::world().touchTree();
    } else {
        Scene* target = oldScene ? oldScene : &eng::world().activeScene();
        eng::world().addRoot(self, target);
        return;  // addRoot refreshes
    }
    if (keepWorld) {
        // Solves for the local values that give the old world pose: under an unrotated parent at
        // (10, 0, 0) with scale 2, a child at (14, 0, 0) with scale 1 gets position (2, 0, 0) and
        // scale 0.5.
        Mat4 inv = parent->transform().localToWorld().inverse();
        transform_.setLocalPosition(inv.point(world.translation()));
        transform_.setLocalRotation(parent->transform().rotation().inverse() * worldRot);
        Vec3 ps = parent->transform().lossyScale();
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes last, so the hooks see the new parent and the final transform.
    refresh(parent->live_);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    if (!parent_ && !scene_) return 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::setSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    auto self = *it;
    list->erase(it);
    // The index counts positions after the removal: in A, B, C, giving A index 1 yields B, A, C. A
    // negative or too large index means the end.
    std::size_t at = index < 0 || static_cast<std::size_t>(index) > list->size()
                         ? list->size()
                         : static_cast<std::size_t>(index);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), self);
    if (Player::hasCurrent()) world().touchTree();
}

bool Object::isChildOf(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

Object* Object::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::find(std::string_view path) const {
    const Object* o = this;
    while (!path.empty() && o) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        // Empty parts are skipped, so "/a//b/" finds what "a/b" does, and an empty path gives the
        // object itself.
        if (!part.empty()) o = o->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(o);
}

// The result begins with the root's name, whereas find starts among the children, so passing it to
// the root's find need not lead back here.
std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Component& Object::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    c->id_ = Player::hasCurrent() ? world().nextObjectId() : 0;
    kinds_ |= c->kinds_;
    components_.push_back(c);
    if (Player::hasCurrent()) world().registerComponent(c);
    // On an object that is not live, awake waits for the refresh that makes it live.
    if (live_) {
        c->awoken_ = true;
        c->awake();
        if (c->enabled_ && !c->destroyed_ && live_ && !c->enabledCalled_) c->runEnable();
    }
    return *c;
}

Component* Object::getByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->typeName() == typeName) return c.get();
    return nullptr;
}

bool Object::sendMessage(std::string_view method, const std::string& arg) {
    bool any = false;
    // Copied because a handler may add or remove components; the loop goes on after one has
    // accepted the message.
    auto comps = components_;
    for (auto& c : comps)
        if (!c->destroyed_ && c->receive(method, arg)) any = true;
    return any;
}

// Flags the whole subtree, so findChild, sendMessage and refresh pass over it while the objects
// still exist.
void Object::markDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
    for (auto& k : children_) k->markDestroyed();
}

void Object::keepAcrossLoads() {
    if (parent_) {
        log::warning("keepAcrossLoads only works for top-level objects: '", name_, "'");
        return;
    }
    world().moveToScene(*this, world().persistentScene());
}

void destroy(Object* object) {
    if (!object || object->destroyed()) return;
    auto self = object->shared();
    object->markDestroyed();
    world().queueDestroy(std::move(self));
}

void destroy(Component* component) {
    if (!component || component->destroyed()) return;
    component->destroyed_ = true;
    world().queueDestroy(component->shared());
}

void destroyAfter(Object* object, float seconds) {
    if (!object || object->destroyed()) return;
    // Not marked yet: the object goes on as usual until the time comes.
    world().queueDestroyAfter(object->shared(), time().time + seconds);
}

void destroyNow(Object* object) {
    // destroyed is not tested here, so an object already queued by destroy is passed on as well.
    if (!object) return;
    world().destroyObjectNow(*object);
}

}  // namespace eng
