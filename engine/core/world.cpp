#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/player.h"

namespace eng {

World::World() {
    persistent_ = &createScene("Persistent");
    active_ = &createScene("Untitled");
}

World::~World() = default;

Scene& World::createScene(std::string name, std::string path) {
    auto s = std::make_unique<Scene>(std::move(name));
    s->path_ = std::move(path);
    s->handle_ = ++sceneHandles_;
    scenes_.push_back(std::move(s));
    return *scenes_.back();
}

void World::setActiveScene(Scene& scene) {
    active_ = &scene;
}

Scene* World::findScene(std::string_view name) {
    for (auto& s : scenes_)
        if (s->name_ == name && s.get() != persistent_) return s.get();
    return nullptr;
}

void World::unloadScene(Scene& scene) {
    if (&scene == persistent_) return;
    auto roots = scene.roots_;
    for (auto& r : roots) destroyObjectNow(*r);
    scene.loaded_ = false;
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    bool wasActive = active_ == &scene;
    if (it != scenes_.end()) scenes_.erase(it);
    if (wasActive) {
        active_ = nullptr;
        for (auto& s : scenes_)
            if (s.get() != persistent_) active_ = s.get();
        if (!active_) active_ = &createScene("Untitled");
    }
}

void World::addRoot(std::shared_ptr<Object> object, Scene* scene) {
    if (!scene) scene = active_;
    if (object->parent_ || object->scene_) object->detachFromParent();
    object->scene_ = scene;
    scene->roots_.push_back(object);
    object->refresh(true);
}

void World::moveToScene(Object& object, Scene& scene) {
    if (object.parent_ || object.scene_ == &scene) return;
    auto self = object.shared();
    auto& list = object.scene_->roots_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    object.scene_ = &scene;
    scene.roots_.push_back(self);
}

void World::forEachRoot(const std::function<void(Object&)>& fn) {
    for (auto& s : scenes_) {
        auto roots = s->roots_;
        for (auto& r : roots)
            if (!r->destroyed_) fn(*r);
    }
}

Object* World::find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        auto trimmed = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        auto slash = trimmed.find('/');
        auto rootName = trimmed.substr(0, slash);
        Object* found = nullptr;
        forEachRoot([&](Object& r) {
            if (found || r.name_ != rootName) return;
            Object* o = r.find(trimmed.substr(slash + 1));
            if (o && o->activeInHierarchy()) found = o;
        });
        return found;
    }
    Object* found = nullptr;
    forEachRoot([&](Object& r) {
        if (found) return;
        r.visit(false, [&](const Object& o) {
            if (o.name_ == nameOrPath) found = const_cast<Object*>(&o);
            return found == nullptr;
        });
    });
    return found;
}

Object* World::findWithTag(std::string_view tag) {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) {
    std::vector<Object*> out;
    forEachRoot([&](Object& r) {
        r.visit(false, [&](const Object& o) {
            if (o.tag_ == tag) out.push_back(const_cast<Object*>(&o));
            return true;
        });
    });
    return out;
}

std::size_t World::objectCount() {
    std::size_t n = 0;
    forEachRoot([&](Object& r) {
        r.visit(true, [&](const Object&) {
            ++n;
            return true;
        });
    });
    return n;
}

void World::registerComponent(const std::shared_ptr<Component>& c) {
    components_.push_back(c);
}

template <class Fn>
void World::forEachComponent(Fn&& fn) {
    // Components added during the pass wait for the next one.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = components_[i].lock();
        if (!c) {
            ++deadComponents_;
            continue;
        }
        if (c->isActiveAndEnabled()) fn(*c);
    }
}

void World::fixedUpdate() {
    forEachComponent([](Component& c) {
        if (c.started_) c.fixedUpdate();
    });
}

void World::update() {
    // Start every component that has not started, in creation order, before any update.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i].lock();
        if (c && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
    }
    deadComponents_ = 0;
    forEachComponent([](Component& c) {
        if (c.started_) c.update();
    });
}

void World::lateUpdate() {
    forEachComponent([](Component& c) {
        if (c.started_) c.lateUpdate();
    });
}

void World::broadcastFocus(bool focused) {
    forEachComponent([&](Component& c) { c.onFocus(focused); });
}

void World::broadcastPause(bool paused) {
    forEachComponent([&](Component& c) { c.onPause(paused); });
}

void World::broadcastQuit() {
    forEachComponent([](Component& c) { c.onQuit(); });
}

void World::queueDestroy(std::shared_ptr<Object> o) {
    destroyObjects_.push_back(std::move(o));
}
void World::queueDestroy(std::shared_ptr<Component> c) {
    destroyComponents_.push_back(std::move(c));
}
void World::queueDestroyAfter(std::shared_ptr<Object> o, double at) {
    timedDestroys_.push_back({o, at});
}

void World::teardown(Object& o) {
    auto comps = o.components_;
    for (auto& c : comps) {
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (auto& c : comps) {
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
        if (Player::hasCurrent()) player().scheduler().stopAll(*c);
    }
    o.live_ = false;
    auto kids = o.children_;
    for (auto& k : kids) teardown(*k);
}

void World::destroyObjectNow(Object& o) {
    auto keep = o.shared();
    o.markDestroyed();
    teardown(o);
    o.detachFromParent();
}

void World::destroyComponentNow(Component& c) {
    auto keep = c.shared();
    c.destroyed_ = true;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    if (Player::hasCurrent()) player().scheduler().stopAll(c);
    if (c.object_) {
        auto& list = c.object_->components_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
}

void World::flushDestroys() {
    if (!timedDestroys_.empty()) {
        double now = Player::hasCurrent() ? time().time : 0;
        for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
            auto o = it->object.lock();
            if (!o || o->destroyed_) {
                it = timedDestroys_.erase(it);
            } else if (it->at <= now) {
                o->markDestroyed();
                destroyObjects_.push_back(o);
                it = timedDestroys_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Hooks may destroy more; run until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& c : comps) destroyComponentNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& o : objs) destroyObjectNow(*o);
    }
    if (deadComponents_ > 64 && deadComponents_ * 2 > components_.size()) {
        std::erase_if(components_, [](auto& w) { return w.expired(); });
        deadComponents_ = 0;
    }
}

void World::clear() {
    for (auto& s : scenes_) {
        auto roots = s->roots_;
        for (auto& r : roots) destroyObjectNow(*r);
    }
    destroyObjects_.clear();
    destroyComponents_.clear();
    timedDestroys_.clear();
    components_.clear();
}

}  // namespace eng
